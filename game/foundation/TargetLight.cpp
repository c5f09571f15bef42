/*
 * Runs an endless scale tween while enabled and restores the resting scale when disabled.
 */
#include "game/foundation/TargetLight.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void TargetLight::OnEnable() {
    engine::Transform* t = GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, kPulseTo, kPulseSeconds).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
}

void TargetLight::OnDisable() {
    engine::Transform* t = GetTransform();
    engine::Tweens::Kill(t);
    // Killing the tween leaves the scale mid-pulse, say at 3.0, and the next pulse would then
    // start from there.
    t->SetLocalScale(glm::vec3(kRestScale));
}

}  // namespace bulwark
