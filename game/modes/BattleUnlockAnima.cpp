/*
 * Plays a two-step tween on the picture, then hides this object and shows the battle entry;
 * without a picture it does the last step at once.
 */
#include "game/modes/BattleUnlockAnima.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void BattleUnlockAnima::OnEnable() {
    engine::GameObject* picture = battleImage.Get();
    const engine::GameObject* landing = battleTrans.Get();
    engine::Handle<BattleUnlockAnima> self(this);
    auto done = [self] {
        BattleUnlockAnima* a = self.Get();
        if (!a) return;
        a->GetGameObject()->SetActive(false);
        if (engine::GameObject* entry = a->battle.Get()) entry->SetActive(true);
    };
    if (!picture) {
        done();
        return;
    }
    // Read before the picture is moved to the centre; without a landing point it flies back to
    // where it stood.
    const glm::vec3 to = landing ? landing->GetTransform()->GetLocalPosition() : picture->GetTransform()->GetLocalPosition();
    engine::Transform* t = picture->GetTransform();
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    engine::Handle<engine::GameObject> image(picture);
    engine::Tweens::DoScale(t, 3.0f, 0.4f).SetUpdate(true).OnComplete([image, to, done] {
        engine::GameObject* p = image.Get();
        if (!p) return;
        // Shrinking and moving run together for 0.4 s; only the move carries the completion, so
        // the final step runs once.
        engine::Tweens::DoScale(p->GetTransform(), 1.0f, 0.4f).SetUpdate(true);
        engine::Tweens::DoLocalMove(p->GetTransform(), to, 0.4f).SetUpdate(true).OnComplete(done);
    });
}

}  // namespace bulwark
