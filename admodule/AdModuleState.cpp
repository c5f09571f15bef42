/*
 * Sets up, finds and tears down the shared state that the module's classes work on, and passes the
 * engine's real time to its timers each frame.
 */
#include "admodule/AdModuleState.h"

#include "admodule/DataHelper.h"
#include "admodule/ILoader.h"
#include "admodule/IPlat.h"
#include "engine/core/Engine.h"

namespace bulwark::ads {

AdModuleState::AdModuleState() : mainThread(std::this_thread::get_id()) { live_ = this; }

AdModuleState::~AdModuleState() {
    // Cleared only if it still points here, so a newer state that has registered itself stays
    // reachable.
    if (live_ == this) live_ = nullptr;
    // The timers stop before the queue is emptied, so no timer can add work to it afterwards. The
    // store is saved last, while its members still exist.
    timers.Shutdown();
    queue.Clear();
    DataHelper::saveOnExit(store);
}

AdModuleState* AdModuleState::Find() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->Get<AdModuleState>() : nullptr;
}

void AdModuleState::OnInput() {
    if (engine::Engine* e = engine::Engine::Current()) timers.AdvanceTo(e->GetClock().GetRealTime());
}

}  // namespace bulwark::ads
