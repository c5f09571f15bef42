/*
 * Plays a chain in which each step starts when the one before completes: a 1 s shake, a 0.3 s
 * slide, then the swap for "Mid", about 1.3 s after the first enable. Handles guard the callbacks,
 * since either object may be gone by then.
 */
#include "game/board/MergePunch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void MergePunch::OnEnable() {
    // Enabling the object again must not start a second chain on the same transform.
    if (started_) return;
    started_ = true;
    engine::Transform* self = GetTransform();
    engine::Transform* parent = self->GetParent();
    engine::Transform* mid = parent ? parent->Find("Mid") : nullptr;
    engine::Handle<engine::GameObject> me(GetGameObject());
    engine::Handle<engine::GameObject> midObject(mid ? mid->GetGameObject() : nullptr);
    const int vibrato = engine::Engine::Current()->GetRandom().Range(5, 10);
    engine::Tweens::DoPunchRotation(self, {0.0f, 0.0f, 10.0f}, kPunchSeconds, vibrato, 1.0f)
        .SetUpdate(true)
        .OnComplete([me, midObject] {
            engine::GameObject* go = me.Get();
            if (!go) return;
            const engine::GameObject* target = midObject.Get();
            // Without "Mid" the target is the fort's own x: it stays in place for 0.3 s and is
            // then destroyed.
            const float x = target ? target->GetTransform()->GetLocalPosition().x : go->GetTransform()->GetLocalPosition().x;
            engine::Tweens::DoLocalMoveX(go->GetTransform(), x, kSlideSeconds)
                .SetEase(engine::Ease::InBack)
                .SetUpdate(true)
                .OnComplete([me, midObject] {
                    if (engine::GameObject* m = midObject.Get()) m->SetActive(true);
                    if (engine::GameObject* go = me.Get()) engine::Engine::Current()->Destroy(go);
                });
        });
}

}  // namespace bulwark
