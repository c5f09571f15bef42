/*
 * Publishes the scene's aiming switch: Awake registers the component with the engine, and Instance
 * looks it up there, giving null without an engine.
 */
#include "game/modes/BattleTargeting.h"

#include "engine/core/Engine.h"

namespace bulwark {

BattleTargeting* BattleTargeting::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BattleTargeting>() : nullptr;
}

void BattleTargeting::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
