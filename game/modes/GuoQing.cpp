/*
 * Keeps the star count of the holiday event and mirrors it into two texts. The stored "guoqing"
 * key decides whether the button shows, and BrickGenerate does the actual work of the event once
 * the button is pressed. The count lives in number, so it survives a missing counter text and is
 * read again when the result pop opens.
 */
#include "game/modes/GuoQing.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <nlohmann/json.hpp>

#include <string>

namespace bulwark {

namespace {
constexpr float kPopSeconds = 0.3f;
}

GuoQing* GuoQing::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuoQing>() : nullptr;
}

void GuoQing::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void GuoQing::Start() {
    if (auto* text = starNumber.Get()) text->text = "+0";
    number = 0;
    // The button follows the store from the first frame on; the daily reset, a frame later,
    // has the last word on a new day.
    ShowHideGuoqing();
}

// Only the value 1 opens the event. The count restarts on opening alone, so hiding the button
// keeps the stars for the result pop.
void GuoQing::ShowHideGuoqing() {
    const bool open = GamePrefs::GetInt(RecorderKey::guoqing) == 1;
    if (open) number = 0;
    if (engine::GameObject* button = guoqing.Get()) button->SetActive(open);
}

void GuoQing::ShowHideStarText(bool show) {
    if (engine::Text* text = starNumber.Get()) text->GetGameObject()->SetActive(show);
}

void GuoQing::UpdateStarNumber() {
    // Counted before the text is looked up: from 2, the next star gives "+3" even if only the pop
    // can show it.
    ++number;
    if (engine::Text* text = starNumber.Get()) text->text = "+" + std::to_string(number);
}

void GuoQing::OpenPop() {
    if (engine::Text* text = popNumber.Get()) text->text = "+" + std::to_string(number);
    engine::GameObject* panel = pop.Get();
    if (!panel) return;
    panel->SetActive(true);
    engine::Transform* t = panel->GetTransform();
    // Back to 0 on each opening, or the second one would find the panel at full size and show no
    // growth.
    t->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void GuoQing::ClosePop() {
    if (engine::GameObject* panel = pop.Get()) panel->SetActive(false);
}

// Leaves the button as it is; its visibility changes through ShowHideGuoqing.
void GuoQing::OnGuoQingBtn() {
    if (BrickGenerate* generator = BrickGenerate::Instance()) generator->GenerateQingzhuBrick();
}

void GuoQing::Describe(nlohmann::json& out) const {
    out["number"] = number;
    out["buttonShown"] = guoqing && guoqing->IsActiveSelf();
    out["counterShown"] = starNumber && starNumber->GetGameObject()->IsActiveSelf();
    out["starNumber"] = starNumber ? starNumber->text : std::string();
    out["popShown"] = pop && pop->IsActiveSelf();
    out["popNumber"] = popNumber ? popNumber->text : std::string();
}

}  // namespace bulwark
