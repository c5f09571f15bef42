/*
 * Throws a coin each time counter reaches curCoinInterval, and prices it from the player's best
 * fort level and current league. Update drives Launch, which makes the coin, links it to this
 * object and passes it the value from GetCoin. The first coin becomes the pile held in _coin.
 * Coin5X shortens the interval for a while without touching the value of a coin.
 */
#include "game/combat/SunFlower.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/ui/TextMesh.h"
#include "game/board/FortManager3D.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/SunFlowerCoin.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/RewardShows.h"
#include "game/progression/League.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {

// The parts of a coin's value (all single precision, in this order).
struct CoinParts {
    float atk = 0.0f;
    float rate = 0.0f;
    float h = 0.0f;  ///< mean health of a normal zombie of the league
    float B = 0.0f;  ///< the kill reward of such a zombie
    float value = 0.0f;
};

// Estimates what a fort of this level would earn by killing normal zombies for one interval, at
// half the kill reward. If a manager or a fort table is missing, every part stays 0 and the coin
// is worth nothing.
CoinParts PartsFor(int maxFortLv, float coinInterval) {
    CoinParts p;
    const auto* forts = FortManager3D::Instance();
    const auto* leagues = League::Instance();
    const auto* waves = BrickGenerate::Instance();
    if (!forts || !leagues || !waves || forts->fortBaseAtk.empty() || forts->fortBaseRate.empty()) return p;
    // Every index is kept inside its table: a developer-set level must not read past it.
    const int m = std::clamp(maxFortLv, 1, BrickGenerate::kRewardLevels);
    // The shorter of the two tables sets the limit, and higher levels reuse its last shared entry.
    const std::size_t fort = std::min<std::size_t>(static_cast<std::size_t>(m - 1), std::min(forts->fortBaseAtk.size(), forts->fortBaseRate.size()) - 1);
    p.atk = forts->fortBaseAtk[fort];
    p.rate = forts->fortBaseRate[fort];
    const int L = League::CurrentLeague();
    // The divisor grows by 47 per league: league 0 with a target of 2820 gives 2820 / 47 x 0.5 / 3
    // = 10.
    p.h = leagues->leagueTarget[static_cast<std::size_t>(L)] / (47.0f * static_cast<float>(L) + 47.0f) * 0.5f / 3.0f;
    const float c = p.h * static_cast<float>(waves->rewardOneHealth[static_cast<std::size_t>(m - 1)]) * 0.25f;
    // Rewards below 1 are quadrupled: a health of 10 with a table entry of 0.2 gives c = 0.5 and B
    // = 2, while c = 1 stays 1.
    p.B = c < 1.0f ? 4.0f * c : c;
    // Guards the divisions below; the parts found so far are still returned, so TestCoin can print
    // them.
    if (p.h <= 0.0f || p.rate <= 0.0f || p.atk <= 0.0f) return p;
    // Health over attack per second is the time for one kill. Health 10, attack 10 and rate 0.5
    // take 0.5 s; half of B = 2 earned in that time is 2 per second, or 20 for an interval of 10
    // s.
    p.value = coinInterval * (p.B * 0.5f / (p.h / (p.atk / p.rate)));
    return p;
}

}  // namespace

SunFlower* SunFlower::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<SunFlower>() : nullptr;
}

void SunFlower::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // Update compares against this working copy; coinInterval keeps the normal length for Coin5X
    // to restore.
    curCoinInterval = coinInterval;
    level = GamePrefs::GetInt(RecorderKey::RecorderLevel);
    if (!audio) audio = GetGameObject()->GetComponent<engine::AudioSource>();
}

void SunFlower::Start() {
    HideTotal();
    SetIdleSpeed(1.0f);
}

float SunFlower::GetCoin() const { return CoinFor(GamePrefs::GetInt(RecorderKey::maxFortLv)); }

// Uses the normal interval, not the shortened one, so coins thrown during the five-fold boost keep
// their full value.
float SunFlower::CoinFor(int maxFortLv) const { return PartsFor(maxFortLv, coinInterval).value; }

void SunFlower::TestCoin() const {
    // Uses the test level in place of the stored best fort level; the last figure logged is half
    // of B, the share that enters the value.
    const CoinParts p = PartsFor(testMaxFortLv, coinInterval);
    engine::LogLine(engine::LogLevel::Error) << LanguageManager::Format(
        "最大等级:{0}  金币:{1}  攻击力:{2}  攻击频率:{3}  怪物血量:{4}  怪物奖励:{5}",
        {std::to_string(testMaxFortLv), Conversion::GeneralText(p.value), Conversion::GeneralText(p.atk),
         Conversion::GeneralText(p.rate), Conversion::GeneralText(p.h), Conversion::GeneralText(p.B * 0.5f)});
}

void SunFlower::Update() {
    counter += engine::Time::DeltaTime();
    // A millisecond of slack: sixty frames of 1/60 s add up to a hair under one second in
    // single precision, which would push every coin a frame late.
    constexpr float kSlackSeconds = 0.001f;
    if (curCoinInterval <= counter + kSlackSeconds) Launch();
}

void SunFlower::Launch() {
    ++curGetCoinTImes;
    ++thrown_;
    if (GamePrefs::GetInt(RecorderKey::audioSwitch) != 0)
        if (engine::AudioSource* source = audio.Get()) source->Play();
    // Set to zero instead of reduced by the interval, so the overshoot is dropped and one long
    // frame throws one coin, not several.
    counter = 0.0f;
    engine::Transform* parent = coinParent ? coinParent->GetTransform() : GetTransform();
    engine::GameObject* go = engine::Engine::Current()->GetTemplates().Instantiate(coinPrefab, parent);
    auto* coin = go ? go->GetComponent<SunFlowerCoin>() : nullptr;
    if (!coin) {
        // A template without the coin component is removed at once; the timer and both counters
        // have already moved on.
        if (go) engine::Engine::Current()->Destroy(go);
        return;
    }
    coin->owner = this;
    // While a pile exists, a new coin goes to _coin_prefab and leaves the pile in place; once
    // _coin is empty, the next coin becomes the pile.
    if (!_coin) _coin = coin;
    else _coin_prefab = coin;
    // Set before Init, like the owner, so both are in place when it runs; without a buy button the
    // drop position stands in.
    coin->buyBtnPos = buyBtn ? buyBtn->GetTransform()->GetPosition() : coinDrapPos;
    const glm::vec3 from = start ? start->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    coin->Init(GetCoin(), from, coinDrapPos);
}

SunFlowerCoin* SunFlower::GetPile() const { return _coin.Get(); }

void SunFlower::SetPile(SunFlowerCoin* coin) { _coin = coin; }

void SunFlower::ShowTotal(float total) {
    engine::GameObject* text = coinText.Get();
    if (!text) return;
    if (auto* mesh = text->GetComponent<engine::TextMesh>()) mesh->text = Conversion::StringUnit(total);
    text->SetActive(true);
}

void SunFlower::HideTotal() {
    if (engine::GameObject* text = coinText.Get()) text->SetActive(false);
}

void SunFlower::SetIdleSpeed(float speed) {
    if (engine::Animator* a = animation.Get(); a && a->HasState("Idle")) {
        a->SetStateSpeed("Idle", speed);
        // Play is called only when the state is not running, so a mere change of speed does not
        // restart the clip.
        if (!a->IsPlaying("Idle")) a->Play("Idle");
    }
}

void SunFlower::StartCoin5X() {
    // The show gets the same duration as the boost, so the two have to share this constant.
    RewardShows::Play(RewardMoment::SunflowerFiveFold, kFiveFoldSeconds);
    StartRoutine(Coin5X());
}

engine::Routine SunFlower::Coin5X() {
    SetIdleSpeed(2.0f);
    // An interval of 10 s becomes 2 s. The counter is kept, so if 3 s have already passed, the
    // next Update throws a coin.
    curCoinInterval = coinInterval / 5.0f;
    co_await engine::WaitSeconds{kFiveFoldSeconds};
    SetIdleSpeed(1.0f);
    curCoinInterval = coinInterval;
}

void SunFlower::Upgrade() {
    ++level;
    GamePrefs::SetInt(RecorderKey::RecorderLevel, level);
    // Written out at once, so the new level does not wait for a later flush. The level plays no
    // part in CoinFor, which works from the fort level.
    engine::Engine::Current()->GetPrefs().Flush();
    if (engine::ParticleSystem* effect = upgradeEffect.Get()) effect->Play();
}

void SunFlower::Describe(nlohmann::json& out) const {
    const SunFlowerCoin* pile = _coin.Get();
    const engine::GameObject* text = coinText.Get();
    const auto* mesh = text ? text->GetComponent<engine::TextMesh>() : nullptr;
    // Without a pile its amount reads 0, and the total is an empty string while the text is
    // hidden.
    out["sunFlower"] = {{"coin", GetCoin()},
                        {"level", level},
                        {"curCoinInterval", curCoinInterval},
                        {"thrown", thrown_},
                        {"curGetCoinTImes", curGetCoinTImes},
                        {"pile", pile ? pile->num : 0.0f},
                        {"hasPile", pile != nullptr},
                        {"total", text && text->IsActiveSelf() && mesh ? mesh->text : std::string()}};
}

}  // namespace bulwark
