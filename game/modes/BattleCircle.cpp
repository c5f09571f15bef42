/*
 * Plays a tap mark once each time the object is enabled: it scales to 1.2 and fades out, then a
 * delayed call resets it and returns it to the pool.
 */
#include "game/modes/BattleCircle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/combat/Pool.h"

#include <algorithm>

namespace bulwark {

void BattleCircle::OnEnable() {
    engine::Tweens::DoScale(GetTransform(), 1.2f, 0.4f);
    if (engine::Image* picture = image.Get())
        engine::Tweens::DoValue(picture, [](engine::Image& i) { return i.color.a; },
                                [](engine::Image& i, const float& a) { i.color.a = std::clamp(a, 0.0f, 1.0f); }, 0.0f, 0.5f);
    engine::Handle<BattleCircle> self(this);
    Invoke("Back", 0.5f, [self] {
        BattleCircle* c = self.Get();
        if (!c) return;
        // OnEnable sets no start values, so size and alpha are restored before the mark is reused.
        c->GetTransform()->SetLocalScale(glm::vec3(0.6f));
        if (engine::Image* picture = c->image.Get()) picture->color.a = 1.0f;
        Pool::Give(c->GetGameObject());
    });
}

}  // namespace bulwark
