/*
 * Registers the component with the engine on Awake and finds it there, giving null when no engine
 * runs.
 */
#include "game/foundation/HpSliderManager.h"

#include "engine/core/Engine.h"

namespace bulwark {

HpSliderManager* HpSliderManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<HpSliderManager>() : nullptr;
}

void HpSliderManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
