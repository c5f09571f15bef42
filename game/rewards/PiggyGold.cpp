#include "game/rewards/PiggyGold.h"

#include "engine/core/Engine.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/League.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

PiggyGold* PiggyGold::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<PiggyGold>() : nullptr;
}

void PiggyGold::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // Deposits may come before the first frame; the caps must be there for them.
    InitLeagueMax();
}

void PiggyGold::Start() {
    InitLeagueMax();
    UpdateUI();
}

void PiggyGold::InitLeagueMax() {
    const League* league = League::Instance();
    if (!league) return;
    for (int i = 0; i < kLeagueCount; ++i) leagueMax[static_cast<std::size_t>(i)] = 2.0f * league->leagueTarget[static_cast<std::size_t>(i)];
}

float PiggyGold::Content() { return GamePrefs::GetNumberText(RecorderKey::PiggyGold); }

float PiggyGold::Cap() const {
    const int league = std::clamp(GamePrefs::GetInt(RecorderKey::league), 0, kLeagueCount - 1);
    return leagueMax[static_cast<std::size_t>(league)];
}

void PiggyGold::UpdateUI() {
    const float content = Content();
    const float cap = Cap();
    float shown = std::min(content, cap);
    if (engine::Slider* slider = goldSlider.Get()) {
        slider->SetMaxValue(cap);
        slider->SetValueWithoutNotify(content);
        shown = slider->GetValue();
    }
    if (engine::Text* label = gold.Get()) label->text = Conversion::StringUnit(shown >= cap ? cap : content);
}

void PiggyGold::GetGold(float number) {
    float sum = Content() + number;
    // The gauge's maximum in force: a full bank stays at its cap.
    const float cap = goldSlider ? goldSlider->GetMaxValue() : Cap();
    if (sum > cap) sum = cap;
    if (engine::Slider* slider = goldSlider.Get()) slider->SetValueWithoutNotify(sum);
    if (engine::Text* label = gold.Get()) label->text = Conversion::StringUnit(sum);
    GamePrefs::SetString(RecorderKey::PiggyGold, Conversion::StoreText(sum));
    UpdateUI();
}

void PiggyGold::Describe(nlohmann::json& out) const {
    out["content"] = Content();
    out["cap"] = Cap();
}

}  // namespace bulwark
