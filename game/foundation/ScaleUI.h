#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class Transform;
}

namespace bulwark {

/// A button's press pulse: 1.1 times its rest size and back, 0.15 s each way in real time,
/// so it pulses while the game is paused too.
class ScaleUI : public engine::Behaviour {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.15f;

    glm::vec3 scale{1.0f};  ///< the rest scale, taken when the component becomes active

    /// Takes the rest scale and listens to the button of the same object (once, however
    /// often it is activated).
    void OnEnable() override;
    /// The press: the pulse (a new press restarts it from the rest scale).
    void OnClick();

    /// Pulses `target` from `rest` to 1.1 times it and back (a running pulse restarts).
    static void Pulse(engine::Transform* target, const glm::vec3& rest);
    /// Makes `self` hear the presses of the button on its object, exactly once.
    static void ListenOnce(engine::Behaviour& self, std::function<void()> onClick);
};

}  // namespace bulwark
