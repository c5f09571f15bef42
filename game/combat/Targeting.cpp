/*
 * Finds the scene's manual aim through the engine, and reports no aiming when there is no engine
 * or no instance.
 */
#include "game/combat/Targeting.h"

#include "engine/core/Engine.h"

namespace bulwark {

Targeting* Targeting::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Targeting>() : nullptr;
}

bool Targeting::IsAiming() {
    const Targeting* t = Instance();
    return t && t->targeting_self;
}

void Targeting::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
