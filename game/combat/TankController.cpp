#include "game/combat/TankController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/board/FortLvPanel.h"
#include "game/board/TankMerge3D.h"
#include "game/combat/BrickFire.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/Targeting.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bulwark {

namespace {
constexpr float kSearchScale = 0.85f;
constexpr float kSearchSeconds = 0.1f;
}  // namespace

void TankController::OnEnable() {
    AimNearestBrick();
    auto* panel = FortLvPanel::Instance();
    if (!panel) return;
    if (!lvText) lvText = panel->CreateLvText();
    engine::GameObject* label = lvText.Get();
    if (!label) return;
    label->SetActive(true);
    const std::string text = std::to_string(FortLevel());
    FortLvPanel::SetLabelText(*label, text);
    length = static_cast<int>(text.size()) - 1;
    FortLvPanel::WidenLabel(*label, 7.0f * static_cast<float>(length));
    panel->UpdateLvText(label, LabelPoint(), length);
}

void TankController::Update() {
    if (auto* panel = FortLvPanel::Instance())
        if (engine::GameObject* label = lvText.Get()) panel->UpdateLvText(label, LabelPoint(), length);
}

void TankController::OnDisable() {
    if (engine::GameObject* label = lvText.Get()) label->SetActive(false);
}

void TankController::OnDestroy() {
    if (engine::GameObject* label = lvText.Get()) engine::Engine::Current()->Destroy(label);
}

int TankController::FortLevel() const {
    if (auto* merge = GetGameObject()->GetComponent<TankMerge3D>())
        if (auto* ball = merge->shootBall.Get()) return ball->fortLv;
    return 0;
}

glm::vec3 TankController::LabelPoint() const {
    const glm::vec3 p = lvAnchor ? lvAnchor->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    return {p.x, -1.0f, p.z};
}

void TankController::AimNearestBrick() { StartRoutine(FindTraget(), "FindTraget"); }

void TankController::StopAimNearestBrick() {
    aimTarget.Reset();
    StopAllRoutines();
}

void TankController::ChangeTarget() {
    StopAimNearestBrick();
    AimNearestBrick();
}

engine::Transform* TankController::GetNearestZombie() {
    aimTarget.Reset();
    auto* generator = BrickGenerate::Instance();
    if (!generator) return GetTransform();
    const glm::vec3 here = GetTransform()->GetPosition();
    Zombie* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& h : generator->AttackZombies()) {
        Zombie* z = h.Get();
        if (!z || !z->IsPresent()) continue;
        const float d = glm::distance(z->GetTransform()->GetPosition(), here);
        // Strictly closer only: of two at the same distance the earlier arrival stays.
        if (!best || d < bestDistance) {
            best = z;
            bestDistance = d;
        }
    }
    if (!best) return GetTransform();
    aimTarget = best;
    return best->GetTransform();
}

engine::Transform* TankController::GetNearestBrick() {
    const glm::vec3 here = GetTransform()->GetPosition();
    engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::GameObject* go : engine::Engine::Current()->FindGameObjectsWithTag("Brick")) {
        const float d = glm::distance(go->GetTransform()->GetPosition(), here);
        if (!best || d < bestDistance) {
            best = go->GetTransform();
            bestDistance = d;
        }
    }
    return best ? best : GetTransform();
}

glm::vec3 TankController::GetMousPos(const glm::vec2& screen) {
    engine::Camera* camera = engine::Camera::Main();
    auto* physics = engine::Engine::Current()->Find<engine::PhysicsWorld>();
    if (!camera || !physics) return glm::vec3(0.0f);
    for (const auto& hit : physics->RaycastAll(camera->ScreenPointToRay(screen)))
        if (hit.gameObject && hit.gameObject->CompareTag("floor")) return hit.point;
    return glm::vec3(0.0f);
}

void TankController::RotateToBrick() {
    // While bricks are on the field the front row turns to the nearest one and holds no zombie.
    if (BrickFire::AimsAtBricks(*GetGameObject())) {
        aimTarget.Reset();
        StartRotate(GetTransform()->GetPosition() - GetNearestBrick()->GetPosition());
        return;
    }
    engine::Transform* target = GetNearestZombie();
    const glm::vec3 direction =
        aimTarget ? GetTransform()->GetPosition() - target->GetPosition() : glm::vec3(0.0f, 0.0f, 1.0f);
    StartRotate(direction);
}

void TankController::StartRotate(glm::vec3 targetDirction) {
    StopRoutine("StartRotate");
    StartRoutine(Rotate(targetDirction), "StartRotate");
}

void TankController::StartLookAt() { StartRoutine(LookAt(), "StartLookAt"); }

engine::Routine TankController::FindTraget() {
    while (!aimTarget) {
        RotateToBrick();
        GetTransform()->SetLocalScale(glm::vec3(kSearchScale));
        co_await engine::WaitSeconds{kSearchSeconds};
    }
    GetTransform()->SetLocalScale(glm::vec3(kSearchScale));
}

void TankController::SetForward(const glm::vec3& forward) {
    // A lerp through zero (a target straight behind) has no direction: keep the last one.
    if (!(glm::dot(forward, forward) > 1e-12f)) return;
    GetTransform()->LookAt(GetTransform()->GetPosition() + glm::normalize(forward));
}

engine::Routine TankController::Rotate(glm::vec3 direction) {
    for (;;) {
        if (Targeting::IsAiming()) {
            co_await engine::NextFrame{};
            continue;
        }
        const glm::vec3 forward = GetTransform()->GetForward();
        // The direction is not normalised: a far target turns the fort faster than a near one.
        SetForward(glm::mix(forward, direction, engine::Time::DeltaTime() / 3.0f));
        if (aimTarget && glm::dot(direction, direction) > 1e-12f &&
            glm::length(glm::normalize(GetTransform()->GetForward()) - glm::normalize(direction)) < 0.01f) {
            StopAllRoutines();
            StartLookAt();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine TankController::LookAt() {
    for (;;) {
        Zombie* target = aimTarget.Get();
        if (!target) {
            StopAllRoutines();
            AimNearestBrick();
            co_return;
        }
        glm::vec3 v = GetTransform()->GetPosition() - target->GetTransform()->GetPosition();
        v.y = 0.0f;
        SetForward(glm::mix(GetTransform()->GetForward(), v, engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
}

}  // namespace bulwark
