#include "sdkbridge/desktop/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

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
    overlay->link_ = link;
    overlay->answer_ = answer;
    overlay->remaining_ = seconds;
    overlay->autoSkip_ = autoSkipSeconds;
    overlay->RefreshButtons();
    return overlay;
}

void AdOverlay::Update() {
    if (finished_) return;
    const double dt = engine::Time::UnscaledDeltaTime();  // an ad runs while the game is paused
    elapsed_ += dt;
    if (remaining_ > 0.0) {
        remaining_ = std::max(0.0, remaining_ - dt);
        if (remaining_ <= 0.0) RefreshButtons();
    }
    if (answer_ == AdAnswer::Watch && remaining_ <= 0.0) OnClose();
    else if (answer_ == AdAnswer::Skip && elapsed_ >= autoSkip_) OnSkip();
}

std::string AdOverlay::GetCountdownText() const {
    return remaining_ > 0.0 ? std::to_string(static_cast<int>(std::ceil(remaining_))) : "";
}

void AdOverlay::RefreshButtons() {
    engine::Transform* t = GetGameObject()->GetTransform();
    if (engine::Transform* skip = t->Find("Skip")) skip->GetGameObject()->SetActive(remaining_ > 0.0);
    if (engine::Transform* close = t->Find("Close")) close->GetGameObject()->SetActive(remaining_ <= 0.0);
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
