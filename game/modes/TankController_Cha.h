#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace bulwark {

/// Turns the challenge shooter towards the player's finger: while the player aims, its
/// backward direction (where its balls fly) points at the floor under the finger.
class TankController_Cha : public engine::Behaviour {
public:
    void Start() override;
    /// The point of the first floor hit under the pointer, or the zero vector.
    [[nodiscard]] static glm::vec3 GetMousPos();

private:
    engine::Routine StartRotateSlef();
};

}  // namespace bulwark
