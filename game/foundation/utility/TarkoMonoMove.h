#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/foundation/utility/TarkoSpace.h"

#include <glm/vec3.hpp>

namespace bulwark {

/// Moves its object at `moveSpeed` units a second (game time) along its own or the world's axes.
class TarkoMonoMove : public engine::Behaviour {
public:
    engine::Transform* trans = nullptr;
    TarkoSpace moveSpace = TarkoSpace::Self;
    glm::vec3 moveSpeed{0.0f};

    void Awake() override;
    void Update() override;
};

}  // namespace bulwark
