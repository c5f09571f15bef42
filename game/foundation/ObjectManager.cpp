/*
 * Instance finds the component that Awake registered with the current engine, or null without an
 * engine.
 */
#include "game/foundation/ObjectManager.h"

#include "engine/core/Engine.h"

namespace bulwark {

ObjectManager* ObjectManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ObjectManager>() : nullptr;
}

void ObjectManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
