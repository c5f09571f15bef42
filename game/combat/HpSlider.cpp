/*
 * Draws one value as two bars: SetValue moves the front bar at once, and Update moves the trailing
 * bar linearly from where it stood to the new value.
 */
#include "game/combat/HpSlider.h"

#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

void HpSlider::OnEnable() {
    value = delayValue = trailFrom_ = 1.0f;
    trailTime_ = kTrailSeconds;
    Show(slider.Get(), value);
    Show(delay.Get(), delayValue);
}

void HpSlider::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Setting the same value again leaves a running trail alone instead of restarting it.
    if (v != value) {
        trailFrom_ = delayValue;
        trailTime_ = 0.0f;
    }
    value = v;
    Show(slider.Get(), value);
}

void HpSlider::Update() {
    if (trailTime_ >= kTrailSeconds) return;
    trailTime_ = std::min(trailTime_ + engine::Time::DeltaTime(), kTrailSeconds);
    // Falling from 1.0 to 0.5, the trail stands at 0.75 after 0.1 s.
    delayValue = trailFrom_ + (value - trailFrom_) * (trailTime_ / kTrailSeconds);
    Show(delay.Get(), delayValue);
}

void HpSlider::Show(engine::GameObject* bar, float v) const {
    if (!bar) return;
    engine::Transform* t = bar->GetTransform();
    glm::vec3 s = t->GetLocalScale();
    s.x = std::max(v, 0.0001f);
    t->SetLocalScale(s);
    glm::vec3 p = t->GetLocalPosition();
    // Shifts by half the lost width to hold the +x end still: at 0.5 the bar loses 0.06 and moves
    // 0.03.
    p.x = 0.5f * kWidth * (1.0f - s.x);
    t->SetLocalPosition(p);
}

void HpSlider::Describe(nlohmann::json& out) const {
    out["value"] = value;
    out["delayValue"] = delayValue;
}

}  // namespace bulwark
