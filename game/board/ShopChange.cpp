#include "game/board/ShopChange.h"

#include "engine/core/Engine.h"

namespace bulwark {

ShopChange* ShopChange::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ShopChange>() : nullptr;
}

void ShopChange::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void ShopChange::UpdateUI() {
    // The panel's upgrade steps and their prices come with the upgrades page.
}

}  // namespace bulwark
