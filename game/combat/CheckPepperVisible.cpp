/*
 * Forwards the engine's visibility callbacks to the Pepper singleton, true on appearing and false
 * on vanishing; without a Pepper instance only the log line remains.
 */
#include "game/combat/CheckPepperVisible.h"

#include "engine/core/Log.h"
#include "game/combat/Pepper.h"

namespace bulwark {

void CheckPepperVisible::OnBecameVisible() {
    engine::Log::Debug("pepper bomb became visible");
    if (auto* pepper = Pepper::Instance()) pepper->SetVisible(true);
}

void CheckPepperVisible::OnBecameInvisible() {
    engine::Log::Debug("pepper bomb became invisible");
    if (auto* pepper = Pepper::Instance()) pepper->SetVisible(false);
}

}  // namespace bulwark
