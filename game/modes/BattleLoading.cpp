/*
 * Spins its object for as long as it is enabled: each finished turn starts the next one.
 */
#include "game/modes/BattleLoading.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void BattleLoading::OnEnable() {
    GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Turn();
}

void BattleLoading::OnDisable() { engine::Tweens::Kill(GetTransform()); }

void BattleLoading::Turn() {
    engine::Handle<BattleLoading> self(this);
    engine::Tweens::DoLocalRotate(GetTransform(), glm::vec3(0.0f, 0.0f, -45.0f), 0.2f)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self] {
            // The callback holds a handle, so a completion that arrives after the spinner is
            // destroyed or disabled ends the chain here.
            if (BattleLoading* l = self.Get(); l && l->IsActiveAndEnabled()) l->Turn();
        });
}

}  // namespace bulwark
