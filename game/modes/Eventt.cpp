/*
 * Flies the UFO and turns a tap on it into an offer. Timers invoked by name chain the passes:
 * StartSplineMove begins one, the SplineMove routine moves the object and books the next, and a
 * tap stops the routine so that EventPop books it instead. The first-sight hint runs beside this
 * as a polling chain from CheckUFOGuide to PopUFOGuide, with GuideManager's ufoGuiding flag
 * telling the tap handler that the hint is active.
 */
#include "game/modes/Eventt.h"

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/Menu.h"
#include "game/foundation/RaycastDetect.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/EventPop.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

Eventt* Eventt::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Eventt>() : nullptr;
}

void Eventt::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Eventt::OnEnable() {
    // The resting place, to which a tap sends the UFO back; it is taken again on every enabling.
    startPos = GetTransform()->GetPosition();
    engine::Handle<Eventt> self(this);
    Invoke("StartSplineMove", kFirstPassSeconds, [self] {
        if (Eventt* u = self.Get()) u->StartSplineMove();
    });
}

void Eventt::OnDisable() { CancelInvoke(); }

// Cancelling the pending call of the same name first keeps a single next pass booked, however this
// one was started. While BombGuide is 0 it asks again every 10 s: enabled at 0 s, it tries at 50,
// 60, 70 and so on.
void Eventt::StartSplineMove() {
    CancelInvoke("StartSplineMove");
    if (GamePrefs::GetInt(RecorderKey::BombGuide) == 0) {
        engine::Handle<Eventt> self(this);
        Invoke("StartSplineMove", kRetrySeconds, [self] {
            if (Eventt* u = self.Get()) u->StartSplineMove();
        });
        return;
    }
    BeginPass();
}

void Eventt::TestSplineMove() { BeginPass(); }

// Opens the pass to one new tap and puts the UFO at the start of the spline at once. The old
// routine is stopped before the new one starts, or two loops would advance the same position.
void Eventt::BeginPass() {
    rewardGot = false;
    InitSpline();
    StopRoutine(pass_);
    pass_ = StartRoutine(SplineMove(), "SplineMove");
    CheckUFOGuide();
}

void Eventt::DelayMove() {
    engine::Handle<Eventt> self(this);
    Invoke("StartSplineMove", kAfterPopSeconds, [self] {
        if (Eventt* u = self.Get()) u->StartSplineMove();
    });
}

void Eventt::InitSpline() {
    // Taking the current time here keeps the wait between passes out of the first step.
    preTime = engine::Time::GameTime();
    passedTime = 0.0f;
    clampedParam = 0.0f;
    GetTransform()->SetPosition(spline.GetPosition(0.0f));
    GetTransform()->SetRotation(spline.GetRotation(0.0f));
}

bool Eventt::Flying() const { return pass_.IsRunning(); }

// Advances the spline parameter by speed times elapsed game time, so the flight does not depend on
// the frame rate. At a speed of 0.1, a 0.02 s frame adds 0.002 and the pass lasts 10 s. The time
// difference is taken in double before narrowing, which keeps small steps exact late in a long
// session. Rotation is set at the start and not followed along the path.
engine::Routine Eventt::SplineMove() {
    InitSpline();
    for (;;) {
        const double now = engine::Time::GameTime();
        passedTime += splineSpeed * static_cast<float>(now - preTime);
        preTime = now;
        clampedParam = std::clamp(passedTime, 0.0f, 1.0f);
        GetTransform()->SetPosition(spline.GetPosition(clampedParam));
        if (clampedParam >= 1.0f) {
            engine::Handle<Eventt> self(this);
            Invoke("StartSplineMove", kAfterPassSeconds, [self] {
                if (Eventt* u = self.Get()) u->StartSplineMove();
            });
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Polls once a second while another hint is active or the UFO is out of view. A stored UFOGuide or
// an offer already opened ends the polling.
void Eventt::CheckUFOGuide() {
    if (ufoOpening || GamePrefs::GetInt(RecorderKey::UFOGuide) != 0) return;
    GuideManager* hints = GuideManager::Instance();
    engine::Handle<Eventt> self(this);
    if ((hints && (hints->mergeGuiding || hints->buyGuiding)) || !inCamera) {
        Invoke("CheckUFOGuide", 1.0f, [self] {
            if (Eventt* u = self.Get()) u->CheckUFOGuide();
        });
        return;
    }
    // Raised 2.4 s before the hint itself appears, so a tap within that gap already counts as
    // guided.
    if (hints) hints->ufoGuiding = true;
    Invoke("PopUFOGuide", kHintDelaySeconds, [self] {
        if (Eventt* u = self.Get()) u->PopUFOGuide();
    });
}

bool Eventt::TappableOnScreen() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const glm::vec3 at = camera->WorldToScreenPoint(GetTransform()->GetPosition());
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    // The margin is 8% of the width on all four edges: on a 1080 by 1920 screen the point must lie
    // within 86.4 to 993.6 across and 86.4 to 1833.6 up. A depth of 0 or less is behind the
    // camera.
    const float margin = 0.08f * static_cast<float>(app.screenWidth);
    if (at.z <= 0.0f || at.x < margin || at.x > static_cast<float>(app.screenWidth) - margin || at.y < margin ||
        at.y > static_cast<float>(app.screenHeight) - margin)
        return false;
    return !RaycastDetect::IsPointerOverUIObject(glm::vec2(at));
}

// Out of reach but in view, it retries every 0.2 s; out of view, it withdraws the flag and goes
// back to CheckUFOGuide. Otherwise the shop and menu are closed before the hint is shown.
void Eventt::PopUFOGuide() {
    // The hint stops the game until the saucer is tapped: it waits until the saucer is where a
    // finger can reach it (not under the side menu's strip or another button at the edges).
    // Gone from view meanwhile, the hint waits for the next sighting.
    if (!TappableOnScreen()) {
        engine::Handle<Eventt> self(this);
        if (!inCamera) {
            if (GuideManager* hints = GuideManager::Instance()) hints->ufoGuiding = false;
            Invoke("CheckUFOGuide", 1.0f, [self] {
                if (Eventt* u = self.Get()) u->CheckUFOGuide();
            });
            return;
        }
        Invoke("PopUFOGuide", 0.2f, [self] {
            if (Eventt* u = self.Get()) u->PopUFOGuide();
        });
        return;
    }
    if (ShootShop3D* shop = ShootShop3D::Instance()) shop->OnShopBackBtn();
    if (Menu* menu = Menu::Instance()) menu->CloseMenu();
    if (GuideManager* hints = GuideManager::Instance()) hints->UFOGuide();
}

void Eventt::TestGudie() { PopUFOGuide(); }

// The press itself counts as the tap, so the click that follows is left empty.
void Eventt::OnPointerDown(const engine::PointerEvent&) { OnUfoTapped(); }

void Eventt::OnPointerClick(const engine::PointerEvent&) {}

void Eventt::OnUfoTapped() {
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    const glm::vec2 centre(static_cast<float>(app.screenWidth / 2), static_cast<float>(app.screenHeight / 2));
    // Interface over the middle of the screen refuses the tap before rewardGot is set, so this
    // pass can still be tapped later.
    if (RaycastDetect::IsPointerOverUIObject(centre)) return;
    if (rewardGot) return;
    rewardGot = true;
    if (Gold::PopCount() > 0) return;  // the tap is used up for this pass
    // The upper bound is exclusive: 1 or 2.
    int type = engine::Engine::Current()->GetRandom().Range(1, 3);
    if (GamePrefs::GetInt(RecorderKey::UFOGuide) == 0) {
        GamePrefs::SetInt(RecorderKey::UFOGuide, 1);
        CancelInvoke("PopUFOGuide");
    }
    bool guided = false;
    // A guided tap overrides the drawn type with the crates. Time must be restored before ShowPop,
    // because the pop's OnEnable stops it again; the other order would let the game run under the
    // open pop.
    if (GuideManager* hints = GuideManager::Instance(); hints && hints->ufoGuiding) {
        hints->StopUFOGuide();
        GamePrefs::SetInt(RecorderKey::UFOGuide, 1);
        engine::Time::SetTimeScale(1.0f);
        guided = true;
        type = 1;
    }
    ufoOpening = true;
    ShowPop(type, guided);
    // Stopping the routine skips its own booking of the next pass.
    StopRoutine(pass_);
    GetTransform()->SetPosition(startPos);
}

// The type must be written before activation, since EventPop picks the visible offer in OnEnable.
void Eventt::ShowPop(int type, bool guided) {
    engine::GameObject* popObject = eventPop.Get();
    if (!popObject) return;
    if (auto* pop = popObject->GetComponent<EventPop>()) {
        pop->type = type;
        if (guided)
            if (engine::GameObject* free = pop->free_package.Get()) free->SetActive(true);
    }
    popObject->SetActive(true);
}

void Eventt::TestEvntPop() { ShowPop(engine::Engine::Current()->GetRandom().Range(1, 3), false); }

void Eventt::StartMove() {
    StopRoutine("EventMove");
    StartRoutine(EventMove(), "EventMove");
    CheckUFOGuide();
}

// Shifts each point's z by a whole number from -10 to 9, so successive flights differ.
void Eventt::ResetPath() {
    engine::Random& rng = engine::Engine::Current()->GetRandom();
    path.clear();
    for (const glm::vec3& p : pathPos) path.push_back(p + glm::vec3(0.0f, 0.0f, static_cast<float>(rng.Range(-10, 10))));
    path2.clear();
    for (const glm::vec3& p : path2Pos) path2.push_back(p + glm::vec3(0.0f, 0.0f, static_cast<float>(rng.Range(-10, 10))));
}

// Each 6 s path gets an 8 s wait, leaving 2 s of rest at its end. With the 0.5 s approach, the
// return starts at 16.5 s, and the next flight is booked 90 s after that.
engine::Routine Eventt::EventMove() {
    if (path.empty() && path2.empty()) ResetPath();
    engine::Transform* t = GetTransform();
    t->SetPosition(initPos);
    if (!pathPos.empty()) engine::Tweens::DoMove(t, pathPos.front(), 0.5f);
    co_await engine::WaitSeconds{0.5f};
    engine::Tweens::DoPath(t, path, 6.0f, engine::PathType::CatmullRom).SetEase(engine::Ease::Linear);
    co_await engine::WaitSeconds{8.0f};
    engine::Tweens::DoPath(t, path2, 6.0f, engine::PathType::CatmullRom).SetEase(engine::Ease::Linear);
    co_await engine::WaitSeconds{8.0f};
    engine::Tweens::DoMove(t, initPos, 0.5f);
    ResetPath();
    engine::Handle<Eventt> self(this);
    Invoke("StartMove", 90.0f, [self] {
        if (Eventt* u = self.Get()) u->StartMove();
    });
}

void Eventt::Describe(nlohmann::json& out) const {
    out["passedTime"] = passedTime;
    out["clampedParam"] = clampedParam;
    out["rewardGot"] = rewardGot;
    out["ufoOpening"] = ufoOpening;
    out["inCamera"] = inCamera;
    out["passPending"] = IsInvoking("StartSplineMove");
}

}  // namespace bulwark
