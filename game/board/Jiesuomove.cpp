#include "game/board/Jiesuomove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void Jiesuomove::Update() {
    if (!isloop) return;
    isloop = false;
    engine::Transform* t = GetTransform();
    const float y = t->GetPosition().y;
    engine::Handle<Jiesuomove> self(this);
    engine::Tweens::DoMoveY(t, y + kRise, kSeconds).SetEase(engine::Ease::Linear).SetUpdate(true).OnComplete([self, t, y] {
        if (!self.Get()) return;
        // The way down and the rest between cycles both take 0.6 s of real time from here.
        engine::Tweens::DoMoveY(t, y, kSeconds).SetEase(engine::Ease::Linear).SetUpdate(true).OnComplete([self] {
            if (Jiesuomove* m = self.Get()) m->isloop = true;
        });
    });
}

}  // namespace bulwark
