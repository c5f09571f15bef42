/*
 * Click starts a routine that keeps waiting_ true until its real-time delay ends.
 */
#include "game/foundation/OpenLighting.h"

namespace bulwark {

void OpenLighting::Click() { StartRoutine(Wait()); }

engine::Routine OpenLighting::Wait() {
    waiting_ = true;
    co_await engine::WaitRealtime{kWaitSeconds};
    waiting_ = false;
}

}  // namespace bulwark
