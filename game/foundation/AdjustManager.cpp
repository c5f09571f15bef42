/*
 * Makes the component reachable through Instance, which needs a running engine and an Awake that
 * registered it.
 */
#include "game/foundation/AdjustManager.h"

#include "engine/core/Engine.h"

namespace bulwark {

AdjustManager* AdjustManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AdjustManager>() : nullptr;
}

void AdjustManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
