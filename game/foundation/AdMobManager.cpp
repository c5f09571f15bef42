/*
 * Registers the component with the running engine on Awake, so that Instance can find it by type.
 */
#include "game/foundation/AdMobManager.h"

#include "engine/core/Engine.h"

namespace bulwark {

AdMobManager* AdMobManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AdMobManager>() : nullptr;
}

void AdMobManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
