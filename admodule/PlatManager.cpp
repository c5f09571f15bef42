/*
 * Creates the ad platform on first use and keeps it in the module state, which owns it.
 */
#include "admodule/PlatManager.h"

#include "admodule/AdModuleState.h"
#include "admodule/PlatEmpty.h"
#include "admodule/PlatGP.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace bulwark::ads {

IPlat* PlatManager::CurrentPlat() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return nullptr;
    if (!s->currentPlat) {
        if (engine::Engine::Current()->Get<engine::Application>().isEditor) s->currentPlat = std::make_unique<PlatEmpty>();
        else s->currentPlat = std::make_unique<PlatGP>(s->adClassPath);
    }
    return s->currentPlat.get();
}

bool PlatManager::isCN() {
    AdModuleState* s = AdModuleState::Find();
    return s && s->isCN;
}

}  // namespace bulwark::ads
