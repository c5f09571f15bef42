#include "game/modes/Battle.h"

#include "engine/core/Engine.h"

namespace bulwark {

Battle* Battle::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Battle>() : nullptr;
}

bool Battle::IsBattling() {
    const Battle* battle = Instance();
    return battle && battle->battling;
}

void Battle::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
