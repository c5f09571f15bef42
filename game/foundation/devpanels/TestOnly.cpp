/*
 * Backs a developer panel that credits currency, jumps to a league and starts a save wipe.
 * Enabling the panel stops game time and disabling it puts the earlier scale back. The input
 * handlers read their field through `PatternNumber` and ignore text it rejects. A wipe goes from
 * `ClearAll` to the confirmation object and then to `ConfirmClear`.
 */
#include "game/foundation/devpanels/TestOnly.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/ui/InputField.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/devpanels/DeveloperSettings.h"
#include "game/foundation/devpanels/SaveWipe.h"
#include "game/progression/League.h"
#include "game/scenes/FlatBoardScene.h"
#include "game/tutorial/BtnLimitType.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideIndex.h"

#include <algorithm>
#include <initializer_list>

namespace bulwark {

namespace {

struct LevelSettling {
    std::initializer_list<GuideIndex> guides;
    std::initializer_list<BtnLimitType> buttons;
};

// What a player has finished by each league: the guides and the main buttons they unlock.
const LevelSettling& SettlingOf(int level) {
    // Static, because an initializer_list does not own its elements and the caller gets a
    // reference: the table and its lists must outlive the call.
    static const LevelSettling rows[] = {
        {{GuideIndex::FirstBuy, GuideIndex::FirstBossComming}, {}},
        {{GuideIndex::Promote, GuideIndex::DoubleAttack},
         {BtnLimitType::Recruing, BtnLimitType::DoubleAttack, BtnLimitType::AutoMerge, BtnLimitType::Promete,
          BtnLimitType::CheckIn, BtnLimitType::DoubleAccelerate}},
        {{GuideIndex::Skill}, {BtnLimitType::Pepper}},
        {{GuideIndex::ShanDianSkill}, {BtnLimitType::ShanDian}},
        {{}, {}},
        {{}, {BtnLimitType::LucklyTurn}},
        {{}, {BtnLimitType::Achievement}},
    };
    // Leagues count from 1, so league 3 reads `rows[2]`, the Skill and Pepper row. The caller must
    // keep `level` within 1 to `kSettledLevels`.
    return rows[level - 1];
}

// Must match the number of rows in `SettlingOf`; a larger value would index past the table.
constexpr int kSettledLevels = 7;

float StoredGoldOr(const char* fallback) {
    if (GamePrefs::HasKey(RecorderKey::Gold)) return Gold::ReadBalance();
    return DeveloperInput::Decimal(fallback).value_or(0.0f);
}

}  // namespace

void TestOnly::OnEnable() {
    // Saved before the scale is set to 0; in the other order `OnDisable` would restore 0 and the
    // game would stay paused.
    ts = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
}

void TestOnly::OnDisable() { engine::Time::SetTimeScale(ts); }

void TestOnly::Open() {
    if (engine::GameObject* shown = pop.Get()) shown->SetActive(true);
}

void TestOnly::Close() { GetGameObject()->SetActive(false); }

void TestOnly::OpenFlatBoard() {
    Close();
    // Comes after `Close`, whose disabling restores `ts`: the board starts at normal speed even if
    // the panel was opened at another scale.
    engine::Time::SetTimeScale(1.0f);
    engine::Engine::Current()->GetScenes().LoadScene(scenes::kFlatBoardScene);
}

void TestOnly::GetGold(int num) {
    // Credits only a live `Gold`; without one nothing is stored, unlike the doubling below, which
    // then writes the balance itself.
    if (auto* gold = Gold::Instance()) gold->GetGold(static_cast<float>(num));
}

void TestOnly::GetDiamond(int num) {
    if (auto* diamond = Diamond::Instance()) diamond->GetDiamond(num);
}

void TestOnly::GetDiamond() {
    // Both calls read the same key, so a stored 250 becomes 500. Without the key the sum is 10^18:
    // floats of that size lie about 6.9 * 10^10 apart, so the added 1000 is lost.
    const float doubled = StoredGoldOr("1000") + StoredGoldOr("1000000000000000000");
    // Through the balance's own save form, so a zero is stored as "0", never as empty text.
    if (auto* gold = Gold::Instance())
        gold->SetBalance(doubled);
    else
        Gold::WriteBalance(doubled);
}

std::optional<int> TestOnly::PatternNumber(const std::string& text) {
    if (!DeveloperInput::MatchesNumberPattern(text)) return std::nullopt;
    return DeveloperInput::WholeNumber(text);
}

void TestOnly::InputGetGold() {
    if (auto* field = if_gold.Get())
        if (auto number = PatternNumber(field->GetText())) GetGold(*number);
}

void TestOnly::InputGetDiamond() {
    if (auto* field = if_diamond.Get())
        if (auto number = PatternNumber(field->GetText())) GetDiamond(*number);
}

void TestOnly::SettleTutorialUpTo(int level) {
    // Level 3 settles rows 1 to 3, level 45 stops at row 7 and level 0 settles nothing. Nothing is
    // undone, so a jump to a lower league keeps what was already unlocked.
    for (int i = 1; i <= std::min(level, kSettledLevels); ++i) {
        const LevelSettling& row = SettlingOf(i);
        for (GuideIndex guide : row.guides) GuideController::EndGuide(guide);
        for (BtnLimitType button : row.buttons) GuideController::SetValue(static_cast<int>(button), 1);
    }
}

void TestOnly::InputLevel() {
    auto* field = if_level.Get();
    if (!field) return;
    const auto number = PatternNumber(field->GetText());
    if (!number) return;
    // The league indexes the league tables at every start: keep it (and the level that goes
    // with it) within the 46 leagues.
    const int level = std::clamp(*number, 0, League::kLeagueCount - 1);
    // The stored keys are written whether or not a `League` is live; a live one is told
    // afterwards. Typing 99 stores 45 under both keys, with the progress back at zero.
    GamePrefs::SetInt(RecorderKey::CurrentLevel, level);
    GamePrefs::SetInt(RecorderKey::league, level);
    GamePrefs::SetFloat(RecorderKey::leagueProgress, 0.0f);
    GamePrefs::SetInt(RecorderKey::SliderValuePreservation, 0);
    SettleTutorialUpTo(level);
    if (auto* l = League::Instance()) l->SetLeague(level);
    engine::Engine* e = engine::Engine::Current();
    engine::Transform* parent = GetTransform()->GetParent();
    if (e && e->GetTemplates().Has("Panel")) e->GetTemplates().Instantiate("Panel", parent);
}

void TestOnly::ClearAll() {
    if (engine::GameObject* ask = confirm.Get())
        ask->SetActive(true);
    else
        engine::LogLine(engine::LogLevel::Warning) << "test panel: no confirmation to ask; the save is kept";
}

void TestOnly::ConfirmClear(bool wipe) {
    // Hidden for either answer; only `wipe` goes on to empty the save.
    if (engine::GameObject* ask = confirm.Get()) ask->SetActive(false);
    if (wipe) WipeSaveAndReload(true);
}

}  // namespace bulwark
