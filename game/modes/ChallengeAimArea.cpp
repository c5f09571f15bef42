/*
 * Sets the shared aiming flag in Targeting while the area is held; disabling clears it too, in
 * case no release arrives.
 */
#include "game/modes/ChallengeAimArea.h"

#include "game/combat/Targeting.h"

namespace bulwark {

namespace {

void SetAiming(bool on) {
    if (Targeting* aim = Targeting::Instance()) aim->targeting_self = on;
}

}  // namespace

void ChallengeAimArea::OnPointerDown(const engine::PointerEvent&) { SetAiming(true); }
void ChallengeAimArea::OnPointerUp(const engine::PointerEvent&) { SetAiming(false); }
void ChallengeAimArea::OnDisable() { SetAiming(false); }

}  // namespace bulwark
