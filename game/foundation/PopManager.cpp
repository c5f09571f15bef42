/*
 * Registers the component with the running engine when it wakes, which is what lets Instance find
 * it; without an engine Instance gives null.
 */
#include "game/foundation/PopManager.h"

#include "engine/core/Engine.h"

namespace bulwark {

PopManager* PopManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<PopManager>() : nullptr;
}

void PopManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
