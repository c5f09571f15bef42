/*
 * Runs the manual aim from press to release. A press sets the shared flag, creates the marker and
 * starts two routines: one moves the marker, the other watches whether the pointer leaves the
 * allowed band. Lifting the finger and leaving the band both end in `Release`, and the live marker
 * in `aimTemp` tells whether an aim is in progress.
 */
#include "game/combat/TargetingSelf.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/Targeting.h"
#include "game/progression/Progress.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

glm::vec2 PointerPosition() { return engine::Engine::Current()->Get<engine::EventSystem>().GetPointerPosition(); }

}  // namespace

glm::vec3 TargetingSelf::GetMousPos() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return glm::vec3(0.0f);
    const auto hits = engine::Engine::Current()->Get<engine::PhysicsWorld>().RaycastAll(camera->ScreenPointToRay(PointerPosition()));
    for (const engine::RaycastHit& hit : hits)
        if (hit.gameObject && hit.gameObject->GetTag() == "floor") return hit.point;
    return glm::vec3(0.0f);
}

float TargetingSelf::ScreenY(const engine::GameObject* marker) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !marker) return 0.0f;
    return camera->WorldToScreenPoint(marker->GetTransform()->GetPosition()).y;
}

void TargetingSelf::OnPointerDown(const engine::PointerEvent&) {
    // A second press during an aim would otherwise create another marker and start both routines
    // twice.
    if (aimTemp.Get()) return;
    const glm::vec3 p = GetMousPos();
    // Set before `CheckAim` starts, since that routine ends as soon as it finds the flag clear.
    if (auto* targeting = Targeting::Instance()) targeting->targeting_self = true;
    aimTemp = engine::Engine::Current()->GetTemplates().Instantiate(aim, p + glm::vec3(0.0f, kMarkerLift, 0.0f),
                                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    StartRoutine(AimFollow(), "AimFollow");
    StartRoutine(CheckAim(), "CheckAim");
}

void TargetingSelf::OnPointerUp(const engine::PointerEvent&) { Release(); }

void TargetingSelf::Release() {
    engine::GameObject* marker = aimTemp.Get();
    if (!marker) return;
    // Cleared before the forts re-aim, because `TankController::TurnStep` turns nothing while the
    // flag is set.
    if (auto* targeting = Targeting::Instance()) targeting->targeting_self = false;
    if (Progress::Instance()) Progress::RotateFort();
    StopRoutine("AimFollow");
    engine::Engine::Current()->Destroy(marker);
    aimTemp = nullptr;
}

engine::Routine TargetingSelf::AimFollow() {
    for (;;) {
        if (engine::GameObject* marker = aimTemp.Get())
            marker->GetTransform()->SetPosition(GetMousPos() + glm::vec3(0.0f, kMarkerLift, 0.0f));
        co_await engine::NextFrame{};
    }
}

engine::Routine TargetingSelf::CheckAim() {
    for (;;) {
        if (!Targeting::IsAiming()) co_return;
        // Screen y grows downwards: the far end of the field (`up`) is the band's upper edge,
        // the board's front edge (`down`) its lower one.
        const float y = PointerPosition().y;
        // With `up` at 200 and `down` at 900 on the screen, a pointer at 150 or 950 ends the aim
        // and one at 500 keeps it.
        if (y > ScreenY(down.Get()) || y < ScreenY(up.Get())) Release();
        co_await engine::WaitSeconds{kBandCheckSeconds};
    }
}

void TargetingSelf::Describe(nlohmann::json& out) const {
    out["aiming"] = aimTemp.Get() != nullptr;
    if (const engine::GameObject* marker = aimTemp.Get()) {
        const glm::vec3 p = marker->GetTransform()->GetPosition();
        out["marker"] = {p.x, p.y, p.z};
    }
}

}  // namespace bulwark
