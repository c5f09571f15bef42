/*
 * Enabling starts an endless coroutine that looks the wall up afresh each cycle, so an empty
 * handle only skips that push.
 */
#include "game/modes/Move_Challenge.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void Move_Challenge::OnEnable() { StartRoutine(Step(), "Step"); }

engine::Routine Move_Challenge::Step() {
    for (;;) {
        if (engine::GameObject* wall = brick.Get()) {
            engine::Transform* t = wall->GetTransform();
            engine::Tweens::DoMove(t, t->GetPosition() + glm::vec3(0.0f, 0.0f, speed), 0.5f).SetEase(engine::Ease::Linear);
        }
        // Matches the tween's duration; the next target is computed from the position it reaches.
        co_await engine::WaitSeconds{0.5f};
        co_await engine::WaitSeconds{0.5f};
    }
}

}  // namespace bulwark
