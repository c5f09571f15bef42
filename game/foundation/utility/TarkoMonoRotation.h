#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/foundation/utility/TarkoSpace.h"

#include <glm/vec3.hpp>

namespace bulwark {

/// Turns its object every frame (game time): by the Euler rates `rotSpeed` (degrees a
/// second per axis), or with `isAngle` by `rotAngle` degrees a second about `rotAxis`.
class TarkoMonoRotation : public engine::Behaviour {
public:
    engine::Transform* trans = nullptr;
    TarkoSpace rotSpace = TarkoSpace::Self;
    bool isAngle = false;
    glm::vec3 rotSpeed{0.0f};
    glm::vec3 rotAxis{0.0f, 1.0f, 0.0f};
    float rotAngle = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace bulwark
