#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// A health bar: the bar itself jumps to a new value, a trailing bar behind it follows in
/// 0.2 s of game time. The bars are children whose x scale shows the value, shrinking
/// towards the screen's left end (world +x: the camera looks down -z).
class HpSlider final : public engine::Behaviour {
public:
    static constexpr float kTrailSeconds = 0.2f;
    static constexpr float kWidth = 0.12f;  ///< the full bar, before the zombie's scale

    engine::Handle<engine::GameObject> slider;  ///< the bar, x scale = value
    engine::Handle<engine::GameObject> delay;   ///< the trailing bar
    float value = 1.0f;       ///< the bar's value, 0..1
    float delayValue = 1.0f;  ///< the trailing bar's value

    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// Shows `v` at once and lets the trailing bar follow (a new value restarts its follow).
    void SetValue(float v);

private:
    void Show(engine::GameObject* bar, float v) const;

    float trailFrom_ = 1.0f;
    float trailTime_ = kTrailSeconds;
};

}  // namespace bulwark
