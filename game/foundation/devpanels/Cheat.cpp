/*
 * Turns the cheat panel's buttons into changes of the saved game and of the live game objects. The
 * three number commands share one path: text is read from a named child, DeveloperInput converts
 * it, and a failed conversion ends the command. Each singleton is tested for null before use,
 * since a scene may lack it. Wiping takes two steps: ResetGame shows a question, and ConfirmReset
 * hides it and wipes on a yes.
 */
#include "game/foundation/devpanels/Cheat.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/devpanels/DeveloperSettings.h"
#include "game/foundation/devpanels/SaveWipe.h"
#include "game/modes/GuoQing.h"
#include "game/progression/League.h"

#include <algorithm>

namespace bulwark {

// A missing child or one without an InputField reads as empty text, which the number parsers
// refuse, so the command then changes nothing.
std::string Cheat::FieldText(const char* name) const {
    engine::Transform* child = GetTransform()->Find(name);
    auto* field = child ? child->GetGameObject()->GetComponent<engine::InputField>() : nullptr;
    return field ? field->GetText() : std::string();
}

void Cheat::GetStar() {
    const auto number = DeveloperInput::WholeNumber(FieldText("star"));
    if (!number) return;
    if (auto* diamond = Diamond::Instance()) diamond->GetDiamond(*number);
}

void Cheat::ChooseLevel() {
    const auto number = DeveloperInput::WholeNumber(FieldText("rand"));
    if (!number) return;
    // A league outside 0..45 would break every later start, which indexes the league tables.
    const int league = std::clamp(*number, 0, League::kLeagueCount - 1);
    // Typing 99 gives league 45 and -3 gives 0; without a live League the value goes straight to
    // the preferences.
    if (auto* l = League::Instance())
        l->SetLeague(league);
    else
        GamePrefs::SetInt(RecorderKey::league, league);
}

void Cheat::GetGold() {
    const auto amount = DeveloperInput::Decimal(FieldText("Gold"));
    if (!amount) return;
    if (auto* gold = Gold::Instance()) gold->GetGold(*amount);
}

void Cheat::UnlockShop() { GamePrefs::SetInt(RecorderKey::maxFortLv, 50); }

void Cheat::UnlockChallenge() {
    GamePrefs::SetInt(RecorderKey::ChallengeCheat, 1);
    GamePrefs::SetInt(RecorderKey::maxUnLockLv, 50);
}

void Cheat::ResetGame() {
    if (engine::GameObject* ask = confirm.Get())
        ask->SetActive(true);
    else
        engine::LogLine(engine::LogLevel::Warning) << "cheat panel: no confirmation to ask; the save is kept";
}

void Cheat::ConfirmReset(bool wipe) {
    // Hidden for either answer, so a cancel leaves the panel usable.
    if (engine::GameObject* ask = confirm.Get()) ask->SetActive(false);
    if (wipe) WipeSaveAndReload(false);
}

void Cheat::OnBackBtn() { GetGameObject()->SetActive(false); }

void Cheat::Cross() {
    if (auto* ads = TTADManager::Instance()) ads->ShowCross(1, 1);
    engine::LogLine(engine::LogLevel::Info) << "showcross";
}

void Cheat::ShowGuoqing() {
    GamePrefs::SetInt(RecorderKey::guoqing, 1);
    if (auto* holiday = GuoQing::Instance()) holiday->ShowHideGuoqing();
}

}  // namespace bulwark
