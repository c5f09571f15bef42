/*
 * Runs an endless yoyo scale tween between enabling and disabling, around a remembered rest scale.
 */
#include "game/foundation/VorlUnTimeScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void VorlUnTimeScale::OnEnable() {
    engine::Transform* t = GetTransform();
    // Read only when no swell is marked as running, or a half-swollen scale could become the rest.
    if (!swelling_) rest_ = t->GetLocalScale();
    engine::Tweens::Kill(t);
    t->SetLocalScale(rest_);
    engine::Tweens::DoScale(t, kSwellScale, kHalfSeconds).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
    swelling_ = true;
}

void VorlUnTimeScale::OnDisable() {
    engine::Transform* t = GetTransform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(rest_);
    swelling_ = false;
}

}  // namespace bulwark
