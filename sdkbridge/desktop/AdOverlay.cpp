/*
 * Builds the desktop's full-screen ad and runs it from countdown to result. Create lays out the
 * canvas, labels and two buttons and stops game time; Update then counts down on unscaled time
 * while LateUpdate holds the scale at 0. A press, or the automatic answer, goes through OnClose or
 * OnSkip, which check the remaining time and end in Finish. Finish takes effect once: it gives the
 * time scale back first and then reports to the host through a weak link.
 */
#include "sdkbridge/desktop/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace bulwark::sdk {

namespace {

constexpr int kAboveEverything = 1000;  ///< the overlay's canvas layer

engine::Text* AddText(engine::RectTransform& parent, const char* name, const std::string& text, int size, glm::vec2 at) {
    auto& rect = engine::RectTransform::Create(name, parent);
    rect.SetSizeDelta({600.0f, static_cast<float>(size) * 1.6f});
    rect.SetAnchoredPosition(at);
    auto* label = rect.GetGameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

}  // namespace

AdOverlay* AdOverlay::Create(engine::Engine& engine, const std::shared_ptr<DesktopHost::Link>& link, AdAnswer answer,
                             double seconds, double autoSkipSeconds, const std::string& unit) {
    engine::Scene& scene = engine.GetScenes().GetPersistentScene();
    auto& screen = engine::RectTransform::Create(scene, "AdOverlay", nullptr);
    auto* canvas = screen.GetGameObject()->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kAboveEverything;
    auto& backdrop = engine::RectTransform::Create("Backdrop", screen);
    backdrop.Stretch();
    backdrop.GetGameObject()->AddComponent<engine::Image>()->color = {0.02f, 0.02f, 0.04f, 0.92f};
    AddText(screen, "Title", "Ad", 120, {0.0f, 200.0f});

    AdOverlay* overlay = screen.GetGameObject()->AddComponent<AdOverlay>();
    overlay->link_ = link;
    overlay->answer_ = answer;
    overlay->remaining_ = seconds;
    overlay->autoSkip_ = autoSkipSeconds;
    overlay->unit_ = unit;
    if (!unit.empty()) AddText(screen, "Unit", unit, 40, {0.0f, 100.0f});
    overlay->countdownText_ = AddText(screen, "Countdown", overlay->GetCountdownText(), 64, {0.0f, 0.0f});
    engine::Handle<AdOverlay> self(overlay);
    // Both buttons sit at the same spot, and RefreshButtons keeps just one of them active. The
    // listener goes through a handle, so a press after the overlay is gone does nothing.
    for (const bool close : {false, true}) {
        auto& rect = engine::RectTransform::Create(close ? "Close" : "Skip", screen);
        rect.SetSizeDelta({260.0f, 100.0f});
        rect.SetAnchoredPosition({0.0f, -260.0f});
        rect.GetGameObject()->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.9f, 1.0f};
        auto* button = rect.GetGameObject()->AddComponent<engine::Button>();
        button->onClick.AddListener(overlay, [self, close] {
            if (AdOverlay* o = self.Get()) close ? o->OnClose() : o->OnSkip();
        });
        AddText(rect, "Text", close ? "Close" : "Skip", 44, {0.0f, 0.0f})->color = {0.1f, 0.1f, 0.1f, 1.0f};
        (close ? overlay->closeButton_ : overlay->skipButton_) = rect.GetGameObject();
    }
    overlay->RefreshButtons();
    // The running scale must be read before it is set to 0, or Finish would have only 0 to give
    // back.
    overlay->heldScale_ = engine::Time::TimeScale();
    overlay->holding_ = true;
    engine::Time::SetTimeScale(0.0f);
    return overlay;
}

void AdOverlay::Update() {
    if (finished_) return;
    const double dt = engine::Time::UnscaledDeltaTime();  // an ad runs while the game is paused
    elapsed_ += dt;
    if (remaining_ > 0.0) {
        // Clamping lands on exactly 0, so the buttons are swapped once: 0.010 left and a frame of
        // 0.016 give 0, not -0.006.
        remaining_ = std::max(0.0, remaining_ - dt);
        if (remaining_ <= 0.0) RefreshButtons();
    }
    if (engine::Text* text = countdownText_.Get()) text->text = GetCountdownText();
    // OnSkip is ignored once the countdown is at 0, so an automatic skip needs autoSkip_ to be
    // shorter than the ad.
    if (answer_ == AdAnswer::Watch && remaining_ <= 0.0) OnClose();
    else if (answer_ == AdAnswer::Skip && elapsed_ >= autoSkip_) OnSkip();
}

std::string AdOverlay::GetCountdownText() const {
    // Rounds up, so 4.2 seconds left shows "5", and "1" stays until the countdown ends.
    return remaining_ > 0.0 ? std::to_string(static_cast<int>(std::ceil(remaining_))) : "";
}

void AdOverlay::RefreshButtons() {
    const bool counting = remaining_ > 0.0;
    if (engine::GameObject* skip = skipButton_.Get()) skip->SetActive(counting);
    if (engine::GameObject* close = closeButton_.Get()) close->SetActive(!counting);
}

void AdOverlay::OnClose() {
    if (remaining_ <= 0.0) Finish(true);
}

void AdOverlay::OnSkip() {
    if (remaining_ > 0.0) Finish(false);
}

void AdOverlay::LateUpdate() {
    if (!holding_) return;
    const float asked = engine::Time::TimeScale();
    // A scale of 0 can't be told from the overlay's own hold, so it is not kept; if the game sets
    // 0.5 during the frame, Finish restores 0.5.
    if (asked != 0.0f) heldScale_ = asked;
    engine::Time::SetTimeScale(0.0f);
}

void AdOverlay::Finish(bool watched) {
    if (finished_) return;
    finished_ = true;
    if (holding_) {
        holding_ = false;
        engine::Time::SetTimeScale(heldScale_);
    }
    // Has to stay the last step, because FinishAd asks the engine to destroy this overlay's
    // object. If the host is already gone the lock fails and nothing is reported.
    if (auto link = link_.lock()) link->host->FinishAd(watched);
}

void AdOverlay::Describe(nlohmann::json& out) const {
    out["adOverlay"] = {{"remainingSeconds", remaining_}, {"countdown", GetCountdownText()}, {"finished", finished_}, {"unit", unit_}};
}

}  // namespace bulwark::sdk
