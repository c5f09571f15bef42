#include "game/tutorial/GuideController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/RecorderKey.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/GamePrefs.h"

#include <nlohmann/json.hpp>

namespace bulwark {

GuideController* GuideController::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideController>() : nullptr;
}

void GuideController::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void GuideController::NextStep() {
    if (!IsGuideRunning() || isCloseGuide) return;
    ++step;
    // The guides' scripted steps arrive with the tutorial; until then a guide ends at its
    // first step (for the first guide: the first merge).
    const auto finished = static_cast<GuideIndex>(guideIndex);
    guideIndex = static_cast<int>(GuideIndex::None);
    step = 0;
    EndGuide(finished);
    if (finished == GuideIndex::FirstBuy)
        if (auto* generator = BrickGenerate::Instance()) generator->GenerateNewBrick();
}

int GuideController::CheckCondition() {
    if (IsGuideRunning() || isCloseGuide) return guideIndex;
    // Only the first guide is due so far; the others come with the tutorial.
    if (GamePrefs::GetInt(RecorderKey::league) == 0 && !IsGuide(GuideIndex::FirstBuy)) StartGuide(GuideIndex::FirstBuy);
    return guideIndex;
}

void GuideController::StartGuide(GuideIndex index) {
    guideIndex = static_cast<int>(index);
    step = 0;
    if (auto* box = contentObj.Get()) box->SetActive(true);
}

int GuideController::GetValue(BtnLimitType button) {
    const auto key = BtnLimitKey(button);
    return key.name.empty() ? 0 : GamePrefs::GetInt(key);
}

void GuideController::SetValue(int button, int value) {
    const auto key = BtnLimitKey(static_cast<BtnLimitType>(button));
    if (key.name.empty()) {
        engine::LogLine(engine::LogLevel::Warning) << "tutorial: no main button " << button << " to lock or unlock";
        return;
    }
    GamePrefs::SetInt(key, value);
}

void GuideController::EndGuide(GuideIndex index) {
    const auto key = GuideDoneKey(index);
    if (!key.name.empty()) GamePrefs::SetInt(key, 1);
}

bool GuideController::IsGuide(GuideIndex index) {
    const auto key = GuideDoneKey(index);
    return !key.name.empty() && GamePrefs::GetInt(key) == 1;
}

void GuideController::Describe(nlohmann::json& out) const { out["guideIndex"] = guideIndex; }

}  // namespace bulwark
