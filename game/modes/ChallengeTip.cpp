/*
 * Runs a routine that wobbles the badge for as long as it is enabled, and kills its tweens on
 * disable.
 */
#include "game/modes/ChallengeTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void ChallengeTip::OnEnable() { StartRoutine(Wobble(), "Wobble"); }

void ChallengeTip::OnDisable() { engine::Tweens::Kill(GetTransform()); }

engine::Routine ChallengeTip::Wobble() {
    for (;;) {
        // The two 1 s punches fill the next 2 s wait, so a new pair starts about when the last one
        // ends.
        co_await engine::WaitSeconds{2.0f};
        engine::Handle<engine::GameObject> self(GetGameObject());
        engine::Tweens::DoPunchRotation(GetTransform(), {0.0f, 0.0f, 40.0f}, 1.0f, 4, 1.0f).SetEase(engine::Ease::Linear).OnComplete([self] {
            if (engine::GameObject* go = self.Get())
                engine::Tweens::DoPunchRotation(go->GetTransform(), {0.0f, 0.0f, 40.0f}, 1.0f, 4, 1.0f).SetEase(engine::Ease::Linear);
        });
    }
}

}  // namespace bulwark
