/*
 * Looks up the animator on its own object at each call, so one added after this component is found
 * too.
 */
#include "game/foundation/utility/TarkoAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/foundation/utility/TarkoLog.h"

namespace bulwark {

void TarkoAnimator::PlayAnim() {
    auto* animator = GetGameObject()->GetComponent<engine::Animator>();
    if (!animator) {
        TarkoLog::Error("找不到动画控制器");
        return;
    }
    animator->Play(anim, time);
}

}  // namespace bulwark
