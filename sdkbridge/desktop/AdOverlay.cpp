#include "sdkbridge/desktop/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <tuple>

#include <nlohmann/json.hpp>

#include <cmath>

namespace bulwark::sdk {

AdOverlay* AdOverlay::Create(engine::Engine& engine, const std::shared_ptr<DesktopHost::Link>& link, AdAnswer answer,
                             double seconds, double autoSkipSeconds) {
    engine::Scene& scene = engine.GetScenes().GetPersistentScene();
    engine::GameObject* root = scene.CreateGameObject("AdOverlay");
    // Until the overlay draws on the UI canvas it stands high above the game's field, where a
    // tap on its buttons finds no collider of the field in front of them.
    root->GetTransform()->SetPosition(kClearOfTheField);
    scene.CreateGameObject("Title", root->GetTransform());
    scene.CreateGameObject("Countdown", root->GetTransform());
    for (auto [name, kind, x] : {std::tuple{"Skip", AdOverlayButton::Kind::Skip, -3.0f}, std::tuple{"Close", AdOverlayButton::Kind::Close, 3.0f}}) {
        engine::GameObject* button = scene.CreateGameObject(name, root->GetTransform());
        button->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
        button->AddComponent<engine::BoxCollider>()->size = {3.0f, 1.5f, 1.5f};
        button->AddComponent<AdOverlayButton>(kind);
    }
    AdOverlay* overlay = root->AddComponent<AdOverlay>();
    overlay->BuildScreen(scene);
    overlay->link_ = link;
    overlay->answer_ = answer;
    overlay->remaining_ = seconds;
    overlay->autoSkip_ = autoSkipSeconds;
    overlay->RefreshButtons();
    return overlay;
}

namespace {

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

void AdOverlay::BuildScreen(engine::Scene& scene) {
    // What the player sees: a dark full-screen layer above everything else (it takes every
    // tap meant for the game below), "Ad", the countdown and the two buttons.
    auto& screen = engine::RectTransform::Create(scene, "Screen", GetTransform());
    auto* canvas = screen.GetGameObject()->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 1000;
    auto& backdrop = engine::RectTransform::Create("Backdrop", screen);
    backdrop.Stretch();
    backdrop.GetGameObject()->AddComponent<engine::Image>()->color = {0.02f, 0.02f, 0.04f, 0.92f};
    AddText(screen, "Title", "Ad", 120, {0.0f, 200.0f});
    countdownText_ = AddText(screen, "Countdown", GetCountdownText(), 64, {0.0f, 0.0f});
    for (auto [name, label, kind] : {std::tuple{"SkipButton", "Skip", AdOverlayButton::Kind::Skip},
                                     std::tuple{"CloseButton", "Close", AdOverlayButton::Kind::Close}}) {
        auto& rect = engine::RectTransform::Create(name, screen);
        rect.SetSizeDelta({260.0f, 100.0f});
        rect.SetAnchoredPosition({0.0f, -260.0f});
        rect.GetGameObject()->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.9f, 1.0f};
        auto* button = rect.GetGameObject()->AddComponent<engine::Button>();
        engine::Handle<AdOverlay> self(this);
        button->onClick.AddListener(this, [self, kind = kind] {
            if (AdOverlay* o = self.Get()) kind == AdOverlayButton::Kind::Close ? o->OnClose() : o->OnSkip();
        });
        AddText(rect, "Text", label, 44, {0.0f, 0.0f})->color = {0.1f, 0.1f, 0.1f, 1.0f};
        (kind == AdOverlayButton::Kind::Close ? closeButton_ : skipButton_) = rect.GetGameObject();
    }
}

void AdOverlay::Update() {
    if (finished_) return;
    const double dt = engine::Time::UnscaledDeltaTime();  // an ad runs while the game is paused
    elapsed_ += dt;
    if (remaining_ > 0.0) {
        remaining_ = std::max(0.0, remaining_ - dt);
        if (remaining_ <= 0.0) RefreshButtons();
    }
    if (engine::Text* text = countdownText_.Get()) text->text = GetCountdownText();
    if (answer_ == AdAnswer::Watch && remaining_ <= 0.0) OnClose();
    else if (answer_ == AdAnswer::Skip && elapsed_ >= autoSkip_) OnSkip();
}

std::string AdOverlay::GetCountdownText() const {
    return remaining_ > 0.0 ? std::to_string(static_cast<int>(std::ceil(remaining_))) : "";
}

void AdOverlay::RefreshButtons() {
    engine::Transform* t = GetGameObject()->GetTransform();
    const bool counting = remaining_ > 0.0;
    if (engine::Transform* skip = t->Find("Skip")) skip->GetGameObject()->SetActive(counting);
    if (engine::Transform* close = t->Find("Close")) close->GetGameObject()->SetActive(!counting);
    if (engine::GameObject* skip = skipButton_.Get()) skip->SetActive(counting);
    if (engine::GameObject* close = closeButton_.Get()) close->SetActive(!counting);
}

void AdOverlay::OnClose() {
    if (remaining_ <= 0.0) Finish(true);
}

void AdOverlay::OnSkip() {
    if (remaining_ > 0.0) Finish(false);
}

void AdOverlay::Finish(bool watched) {
    if (finished_) return;
    finished_ = true;
    if (auto link = link_.lock()) link->host->FinishAd(watched);
}

void AdOverlay::Describe(nlohmann::json& out) const {
    out["adOverlay"] = {{"remainingSeconds", remaining_}, {"countdown", GetCountdownText()}, {"finished", finished_}};
}

void AdOverlayButton::OnPointerClick(const engine::PointerEvent&) {
    engine::Transform* parent = GetGameObject()->GetTransform()->GetParent();
    AdOverlay* overlay = parent ? parent->GetGameObject()->GetComponent<AdOverlay>() : nullptr;
    if (!overlay) return;
    if (kind_ == Kind::Close) overlay->OnClose();
    else overlay->OnSkip();
}

}  // namespace bulwark::sdk
