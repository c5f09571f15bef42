/*
 * Drives four UI bars from two endless routines that OnEnable starts: one turns the nearest brick
 * distances into side-bar fills every 0.1 s, the other shows and drains the two power values every
 * 0.05 s. The power values are public and are only reset and lowered here, so charge has to come
 * from callers.
 */
#include "game/modes/PKSlider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace bulwark {

PKSlider* PKSlider::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<PKSlider>() : nullptr;
}

void PKSlider::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void PKSlider::OnEnable() {
    topBowFloat = 0.0f;
    downBowFloat = 0.0f;
    // Ends a loop still held from an earlier enable; two Bows loops at once would drain the power
    // values twice as fast.
    StopRoutine(sides_);
    StopRoutine(bows_);
    sides_ = StartRoutine(Sides(), "Sides");
    bows_ = StartRoutine(Bows(), "Bows");
}

std::pair<float, float> PKSlider::GetEndDistance() const {
    const auto bricks = engine::Engine::Current()->FindGameObjectsWithTag("Brick");
    if (bricks.empty()) return {kFieldLength, kFieldLength};
    const engine::GameObject* topEnd = topPos.Get();
    const engine::GameObject* downEnd = downPos.Get();
    const float topZ = topEnd ? topEnd->GetTransform()->GetPosition().z : 0.0f;
    const float downZ = downEnd ? downEnd->GetTransform()->GetPosition().z : 0.0f;
    float first = std::numeric_limits<float>::infinity();
    float second = std::numeric_limits<float>::infinity();
    // The two minima are separate and may come from different bricks: with ends at z 0 and 40.5
    // and bricks at 10 and 30, the result is 10 and 10.5. A brick beyond an end gives a negative
    // distance, which Sides clamps to an empty bar.
    for (const engine::GameObject* go : bricks) {
        const float z = go->GetTransform()->GetPosition().z;
        first = std::min(first, z - topZ);
        second = std::min(second, downZ - z);
    }
    return {first, second};
}

engine::Routine PKSlider::Sides() {
    co_await engine::WaitSeconds{0.1f};
    for (;;) {
        const auto [first, second] = GetEndDistance();
        if (engine::Image* bar = top.Get()) bar->fillAmount = std::clamp(first / kFieldLength, 0.0f, 1.0f);
        if (engine::Image* bar = down.Get()) bar->fillAmount = std::clamp(second / kFieldLength, 0.0f, 1.0f);
        co_await engine::WaitSeconds{0.1f};
    }
}

void PKSlider::DrainStep() {
    if (engine::Image* bar = topBowImage.Get()) bar->fillAmount = std::clamp(topBowFloat, 0.0f, 1.0f);
    if (engine::Image* bar = downBowImage.Get()) bar->fillAmount = std::clamp(downBowFloat, 0.0f, 1.0f);
    // Subtracting only above one step keeps the value from going below zero: 0.04 drops to about
    // 0.023, then to 0.007, and stays there.
    if (topBowFloat > kDrain) topBowFloat -= kDrain;
    if (downBowFloat > kDrain) downBowFloat -= kDrain;
}

engine::Routine PKSlider::Bows() {
    for (;;) {
        co_await engine::WaitSeconds{0.05f};
        DrainStep();
    }
}

// Freezes the side bars at their last fill; the power bars go on draining, and the next OnEnable
// starts the side loop again.
void PKSlider::StopUpdate() { StopRoutine(sides_); }

void PKSlider::BowGettingColor() {
    if (engine::Image* bar = downBowImage.Get()) bar->color = glm::vec4(255.0f, 137.0f, 50.0f, 255.0f) / 255.0f;
}

void PKSlider::BowLosingColor() {
    if (engine::Image* bar = downBowImage.Get()) bar->color = glm::vec4(255.0f, 56.0f, 50.0f, 255.0f) / 255.0f;
}

void PKSlider::Describe(nlohmann::json& out) const {
    out["downBowFloat"] = downBowFloat;
    out["updating"] = IsUpdating();
    const engine::Image* t = top.Get();
    const engine::Image* d = down.Get();
    out["top"] = t ? t->fillAmount : 0.0f;
    out["down"] = d ? d->fillAmount : 0.0f;
}

}  // namespace bulwark
