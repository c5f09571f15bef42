#include "game/combat/TankController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/board/FortLvPanel.h"
#include "game/board/TankMerge3D.h"
#include "game/combat/ShootBall3D.h"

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
    // The wave generator's list of zombies past the attack line feeds this choice; while the
    // field is empty no target exists.
    aimTarget.Reset();
    return GetTransform();
}

void TankController::RotateToBrick() {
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
    if (glm::dot(forward, forward) < 1e-12f) return;
    GetTransform()->LookAt(GetTransform()->GetPosition() + forward);
}

engine::Routine TankController::Rotate(glm::vec3 direction) {
    for (;;) {
        const glm::vec3 forward = GetTransform()->GetForward();
        // The direction is not normalised: a far target turns the fort faster than a near one.
        SetForward(glm::normalize(glm::mix(forward, direction, engine::Time::DeltaTime() / 3.0f)));
        if (aimTarget && glm::length(glm::normalize(GetTransform()->GetForward()) - glm::normalize(direction)) < 0.01f) {
            StopAllRoutines();
            StartLookAt();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine TankController::LookAt() {
    for (;;) {
        engine::GameObject* target = aimTarget.Get();
        if (!target) {
            StopAllRoutines();
            AimNearestBrick();
            co_return;
        }
        glm::vec3 v = GetTransform()->GetPosition() - target->GetTransform()->GetPosition();
        v.y = 0.0f;
        SetForward(glm::normalize(glm::mix(GetTransform()->GetForward(), v, engine::Time::DeltaTime())));
        co_await engine::NextFrame{};
    }
}

}  // namespace bulwark
