#pragma once
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <optional>

namespace bulwark {

/// A glow that pulses while its object is active: its sprite (the object's own
/// `SpriteRenderer`) shrinks towards nothing and fades, in game time, and starts again at
/// 1.1 across in its own colour once it is within 0.2 of nothing.
class FivePs : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    engine::Routine Pulse();

    /// The sprite's own colour, taken the first time the glow shows (a glow shown again
    /// mid-fade starts from this colour, not from the faded one).
    std::optional<glm::vec4> color_;
};

}  // namespace bulwark
