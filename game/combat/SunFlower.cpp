#include "game/combat/SunFlower.h"

#include "engine/core/Engine.h"
#include "game/board/FortManager3D.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/League.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

SunFlower* SunFlower::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<SunFlower>() : nullptr;
}

void SunFlower::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    curCoinInterval = coinInterval;
    level = GamePrefs::GetInt(RecorderKey::RecorderLevel);
}

float SunFlower::GetCoin() const {
    const auto* forts = FortManager3D::Instance();
    const auto* leagues = League::Instance();
    const auto* waves = BrickGenerate::Instance();
    if (!forts || !leagues || !waves || forts->fortBaseAtk.empty() || forts->fortBaseRate.empty()) return 0.0f;
    // Every index is kept inside its table: a developer-set level must not read past it.
    const int m = std::clamp(GamePrefs::GetInt(RecorderKey::maxFortLv), 1, BrickGenerate::kRewardLevels);
    const std::size_t fort = std::min<std::size_t>(static_cast<std::size_t>(m - 1), std::min(forts->fortBaseAtk.size(), forts->fortBaseRate.size()) - 1);
    const float atk = forts->fortBaseAtk[fort];
    const float rate = forts->fortBaseRate[fort];
    const int L = League::CurrentLeague();
    const float h = leagues->leagueTarget[static_cast<std::size_t>(L)] / (47.0f * static_cast<float>(L) + 47.0f) * 0.5f / 3.0f;
    const float c = h * static_cast<float>(waves->rewardOneHealth[static_cast<std::size_t>(m - 1)]) * 0.25f;
    const float B = c < 1.0f ? 4.0f * c : c;
    if (h <= 0.0f || rate <= 0.0f || atk <= 0.0f) return 0.0f;
    return coinInterval * (B * 0.5f / (h / (atk / rate)));
}

void SunFlower::StartCoin5X() { StartRoutine(Coin5X()); }

engine::Routine SunFlower::Coin5X() {
    curCoinInterval = coinInterval / 5.0f;
    co_await engine::WaitSeconds{60.0f};
    curCoinInterval = coinInterval;
}

void SunFlower::Upgrade() {
    ++level;
    GamePrefs::SetInt(RecorderKey::RecorderLevel, level);
    engine::Engine::Current()->GetPrefs().Flush();
}

void SunFlower::Describe(nlohmann::json& out) const {
    out["sunFlower"] = {{"coin", GetCoin()}, {"level", level}, {"curCoinInterval", curCoinInterval}};
}

}  // namespace bulwark
