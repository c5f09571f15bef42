/*
 * Derives the camera's place and viewport and the canvas matching from the ratio of height to
 * width. Start records the scene's own positions and canvas settings, and Fit rebuilds everything
 * from those records, so recording must come first; started_ holds Update back until then. The
 * banner arrives separately: a routine waits for the SDK facade and subscribes ShowBannerCall,
 * which changes the viewport's height at once, while bannerShown_ carries the state into later
 * fits. Both routes set the viewport through SetViewport, which respects a running shake.
 */
#include "game/foundation/GameAdaptation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/ScrollView3D.h"
#include "game/foundation/ShakeCamera.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

// The editor's marks of the two anchors (magenta spheres joined by a line) have no
// counterpart here: the anchors are named objects under the camera's parent.
constexpr float kTallAspect = 1.75f;
constexpr float kBarAspect = 1.33f;
constexpr float kTallMoveDown = 0.017f;  // of the screen height, on 2.16 screens
constexpr float kLayoutBMove = 75.0f;

}  // namespace

float GameAdaptation::SideBar(float a) noexcept {
    if (a > kTallAspect) return 0.0f;
    // A straight line from 0 at ratio 1.76 to 0.1 at 1.33: a ratio of 1.6 gives about 0.037. It is
    // not clamped, so squarer screens get wider bars, about 0.177 at 1.0.
    return ((a - kBarAspect) / (kBarAspect - kAspectAt755) + 1.0f) * 0.1f;
}

// Ratio 1.76 gives 0, 1.96 gives 0.5 and 2.16 gives 1; a taller screen goes past 1 and the camera
// beyond pos1124.
float GameAdaptation::Along(float a) noexcept { return (a - kAspectAt755) / (kAspectAt1124 - kAspectAt755); }

void GameAdaptation::Start() {
    auto& app = engine::Engine::Current()->Get<engine::Application>();
    app.keepAwake = true;
    // An empty handle still records a zero, which keeps the indices of uisPos_ in line with uis.
    for (const auto& ui : uis) uisPos_.push_back(ui ? ui->GetTransform()->GetLocalPosition() : glm::vec3(0.0f));
    shopUIsPos.clear();
    for (const auto& ui : shopUIs) shopUIsPos.push_back(ui ? ui->GetTransform()->GetLocalPosition() : glm::vec3(0.0f));
    // Saved because the branch for wider screens overwrites both settings and a later tall fit
    // needs them back.
    if (engine::Canvas* c = canvas.Get()) {
        sceneMatchMode_ = c->screenMatchMode;
        sceneMatch_ = c->matchWidthOrHeight;
    }
    sceneCameraPos_ = GetTransform()->GetPosition();
    started_ = true;
    Fit();
    StartRoutine(WaitForFacade());
}

void GameAdaptation::Update() {
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    if (started_ && (app.screenWidth != fittedWidth_ || app.screenHeight != fittedHeight_)) Fit();
}

void GameAdaptation::OnDestroy() { bannerCall_ = {}; }

void GameAdaptation::Fit() {
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    fittedWidth_ = app.screenWidth;
    fittedHeight_ = app.screenHeight;
    const float w = static_cast<float>(app.screenWidth);
    const float h = static_cast<float>(app.screenHeight);
    const float a = h / w;

    // Every fit starts from the scene as it was built.
    for (std::size_t i = 0; i < uis.size(); ++i) {
        engine::GameObject* uiObject = uis[i].Get();
        if (!uiObject) continue;
        engine::Transform* ui = uiObject->GetTransform();
        glm::vec3 p = uisPos_[i];
        // Only ratios within 0.01 of 2.16 are shifted: on a 1080 by 2340 screen by 0.017 * 2340,
        // about 39.8 units.
        if (std::abs(a - kAspectAt1124) < 0.01f) p.y -= kTallMoveDown * h;
        ui->SetLocalPosition(p);
    }
    // Undoes the shift of the "B" layout, which a fit to a wider screen does not apply again.
    for (std::size_t i = 0; i < shopUIs.size() && i < shopUIsPos.size(); ++i)
        if (engine::GameObject* ui = shopUIs[i].Get()) ui->GetTransform()->SetLocalPosition(shopUIsPos[i]);
    engine::Canvas* c = canvas.Get();
    if (c) {
        c->screenMatchMode = sceneMatchMode_;
        c->matchWidthOrHeight = sceneMatch_;
    }
    engine::Camera::Rect view;
    view.height = bannerShown_ ? kBannerHeight : 1.0f;

    if (a > kTallAspect) {
        const float t = Along(a);
        glm::vec3 place = sceneCameraPos_;
        // Interpolation needs both anchors; if either is missing the camera stays at its recorded
        // place.
        if (pos755 && pos1124) place = pos755->GetTransform()->GetPosition() + (pos1124->GetTransform()->GetPosition() - pos755->GetTransform()->GetPosition()) * t;
        GetTransform()->SetPosition(place);
        if (ScrollView3D* scroll = ScrollView3D::Instance()) scroll->SetBounds(place);
        // The shift fades as screens get taller: 75 units at ratio 1.76, 37.5 at 1.96 and none at
        // 2.16.
        if (GamePrefs::GetString(RecorderKey::ABTEST) == "B")
            for (std::size_t i = 0; i < shopUIs.size() && i < shopUIsPos.size(); ++i)
                if (engine::GameObject* ui = shopUIs[i].Get())
                    ui->GetTransform()->SetLocalPosition(shopUIsPos[i] - glm::vec3(0.0f, (1.0f - t) * kLayoutBMove, 0.0f));
    } else {
        // The camera keeps the scene's place (the 1.76 one) between bars.
        const glm::vec3 place = pos755 ? pos755->GetTransform()->GetPosition() : sceneCameraPos_;
        GetTransform()->SetPosition(place);
        if (ScrollView3D* scroll = ScrollView3D::Instance()) scroll->SetBounds(place);
        const float f = SideBar(a);
        // The same bar is cut from both sides: with f = 0.1 the view starts at 0.1 and is 0.8
        // wide.
        view.x = f;
        view.width = 1.0f - 2.0f * f;
        if (c) {
            c->screenMatchMode = engine::Canvas::ScreenMatchMode::MatchWidthOrHeight;
            c->matchWidthOrHeight = 1.0f;
        }
    }
    SetViewport(view);
}

void GameAdaptation::ShowBannerCall() {
    bannerShown_ = true;
    if (engine::GameObject* strip = bannerStrip.Get()) strip->SetActive(true);
    auto* camera = GetGameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    engine::Camera::Rect view = camera->viewport;
    // During a shake the camera's viewport includes the shake's offset. Starting from the base
    // viewport keeps that offset from becoming permanent.
    if (auto* shake = GetGameObject()->GetComponent<ShakeCamera>(); shake && shake->isshakeCamera)
        view = shake->GetBaseViewport();
    view.height = kBannerHeight;
    SetViewport(view);
}

void GameAdaptation::SetViewport(const engine::Camera::Rect& rect) {
    auto* camera = GetGameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    // A running shake offsets the new viewport and gives it back at its end.
    if (auto* shake = GetGameObject()->GetComponent<ShakeCamera>(); shake && shake->isshakeCamera) shake->SetBaseViewport(rect);
    camera->viewport = rect;
}

engine::Routine GameAdaptation::WaitForFacade() {
    while (!SDKManager::Instance()) co_await engine::NextFrame{};
    // The callback holds a handle instead of this, so a call that comes after the component is
    // gone does nothing.
    engine::Handle<GameAdaptation> self(this);
    bannerCall_ = SDKManager::Instance()->AddShowBannerCall([self] {
        if (GameAdaptation* g = self.Get()) g->ShowBannerCall();
    });
    // Requested after subscribing, so even a banner that is shown immediately reaches
    // ShowBannerCall.
    if (GamePrefs::GetInt(RecorderKey::league) > 0) SDKManager::Instance()->ShowBanner();
}

void GameAdaptation::Describe(nlohmann::json& out) const {
    const auto* camera = GetGameObject()->GetComponent<engine::Camera>();
    const glm::vec3 p = GetTransform()->GetPosition();
    nlohmann::json j{{"camera", {p.x, p.y, p.z}}, {"banner", bannerShown_}};
    if (camera) j["viewport"] = {camera->viewport.x, camera->viewport.y, camera->viewport.width, camera->viewport.height};
    // The match value counts only in MatchWidthOrHeight mode; in other modes 0 is reported.
    if (canvas) j["match"] = canvas->screenMatchMode == engine::Canvas::ScreenMatchMode::MatchWidthOrHeight ? canvas->matchWidthOrHeight : 0.0f;
    out["gameAdaptation"] = j;
}

}  // namespace bulwark
