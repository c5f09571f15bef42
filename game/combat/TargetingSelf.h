#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <string>

namespace bulwark {

/// The manual aim area over the upper field. While a finger holds it, an aim marker floats
/// above the floor under the finger and `Targeting.targeting_self` is set, which freezes the
/// turning forts. Lifting the finger, or moving it above the far end of the field or below
/// the board's front edge (checked every 0.1 s of game time), ends the aim: the marker goes,
/// the flag clears and the firing forts aim afresh.
///
/// | state  | event                              | what happens                        | next   |
/// |--------|------------------------------------|-------------------------------------|--------|
/// | idle   | press                              | flag set, marker at the finger      | aiming |
/// | aiming | press                              | nothing                             | aiming |
/// | aiming | release, or the finger off the band | flag clear, marker gone, forts re-aim | idle |
/// | idle   | release                            | nothing (no re-aim)                 | idle   |
class TargetingSelf : public engine::Behaviour {
public:
    /// The marker floats this high above the floor point under the finger.
    static constexpr float kMarkerLift = 2.0f;
    static constexpr float kBandCheckSeconds = 0.1f;

    // Scene data.
    std::string aim = "Skills/AimMarker";   ///< the marker's template
    engine::Handle<engine::GameObject> down;  ///< marks the bottom of the allowed band (the board's front edge)
    engine::Handle<engine::GameObject> up;    ///< marks its top (the far end of the field)

    engine::Handle<engine::GameObject> aimTemp;  ///< the live marker

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    /// Ends the aim (the release step); nothing happens without a marker.
    void Release();
    /// The floor point under the pointer through the main camera: the first hit tagged
    /// "floor" among all hits; (0, 0, 0) when there is none.
    [[nodiscard]] static glm::vec3 GetMousPos();

    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine AimFollow();
    engine::Routine CheckAim();
    [[nodiscard]] static float ScreenY(const engine::GameObject* marker);
};

}  // namespace bulwark
