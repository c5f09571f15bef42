#include "game/progression/League.h"

#include "engine/core/Engine.h"
#include "game/board/ShopManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/Progress.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"

#include <nlohmann/json.hpp>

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

int League::CurrentLeague() { return std::clamp(GamePrefs::GetInt(RecorderKey::league), 0, kLeagueCount - 1); }

void League::LeagueUp() {
    const int stored = GamePrefs::GetInt(RecorderKey::league);
    if (stored >= kLeagueCount - 1) {
        // Nothing lies beyond the top league: no target, no badge, no enemy health row.
        engine::LogLine(engine::LogLevel::Warning) << "league " << stored << " is the top; no promotion";
        curLeague = kLeagueCount - 1;
        lastPromotionWasFirst = false;
        return;
    }
    const int league = stored + 1;
    curLeague = league;
    GamePrefs::SetInt(RecorderKey::league, league);
    lastPromotionWasFirst = GamePrefs::GetInt(RecorderKey::maxLeague) < league;
    if (lastPromotionWasFirst) {
        GamePrefs::SetInt(RecorderKey::maxLeague, league);
        auto* challenge = BossChallenge::Instance();
        if (!challenge || challenge->slider <= 0.0f) StartRoutine(DODelay(DEADLENGTH), "DODelay");
    }
}

void League::SetLeague(int curLeagueset) {
    curLeague = std::clamp(curLeagueset, 0, kLeagueCount - 1);
    GamePrefs::SetInt(RecorderKey::league, curLeague);
}

engine::Routine League::DODelay(float delay) {
    co_await engine::WaitSeconds{delay};
    auto& templates = engine::Engine::Current()->GetTemplates();
    engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
    // The reward pop pauses the game while it is open; without one the game goes on.
    if (canvas && templates.Has(BossChallengePop)) {
        templates.Instantiate(BossChallengePop, canvas->GetTransform());
        engine::Time::SetTimeScale(0.0f);
    }
}

void League::Describe(nlohmann::json& out) const {
    out["league"] = {{"league", CurrentLeague()}, {"curLeague", curLeague}, {"DEADLENGTH", DEADLENGTH},
                     {"lastPromotionWasFirst", lastPromotionWasFirst}};
}

}  // namespace bulwark
