#include "game/progression/Progress.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/GamePrefs.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/League.h"
#include "game/tutorial/GuideController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

Progress* Progress::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Progress>() : nullptr;
}

void Progress::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Progress::Init() {
    for (const char* key : {"CurrentLevel", "SliderValuePreservation"})
        if (!GamePrefs::HasKey(key)) GamePrefs::SetInt(key, std::string_view(key) == "CurrentLevel" ? 1 : 0);
    if (!GamePrefs::HasKey("leagueProgress")) GamePrefs::SetFloat("leagueProgress", 0.0f);
    const auto* league = League::Instance();
    maxValue = league ? league->leagueTarget[static_cast<std::size_t>(League::CurrentLeague())] : 1.0f;
    value = std::clamp(GamePrefs::GetFloat("leagueProgress"), 0.0f, maxValue);
    if (auto* guide = GuideController::Instance()) guide->CheckCondition();
    if (auto* generator = BrickGenerate::Instance()) generator->GenerateNewBrick();
}

void Progress::UpdateValue(float v) {
    if (v < 0.0f) {
        engine::Log::Error("error");
        return;
    }
    value = std::clamp(value + v, 0.0f, maxValue);
    const int percent = maxValue > 0.0f ? static_cast<int>(value / maxValue * 100.0f) : 0;
    GamePrefs::SetInt("SliderValuePreservation", percent);
    GamePrefs::SetFloat("leagueProgress", value);
    if (ProgressFull())
        if (auto* challenge = BossChallenge::Instance(); challenge && !challenge->CheckBossChallengeFailed())
            challenge->DoBossChallenge();
}

void Progress::Describe(nlohmann::json& out) const {
    out["value"] = value;
    out["maxValue"] = maxValue;
}

}  // namespace bulwark
