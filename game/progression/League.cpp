#include "game/progression/League.h"

#include "engine/core/Engine.h"
#include "game/board/ShopManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/progression/Progress.h"

#include <algorithm>

namespace bulwark {

League* League::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<League>() : nullptr;
}

void League::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    for (int i = 0; i < kLeagueCount; ++i) leagueTarget[static_cast<std::size_t>(i)] = 3.0f * ShopManager::BasePrice(i);
}

void League::Start() {
    if (auto* progress = Progress::Instance()) progress->Init();
}

int League::CurrentLeague() { return std::clamp(GamePrefs::GetInt("league"), 0, kLeagueCount - 1); }

}  // namespace bulwark
