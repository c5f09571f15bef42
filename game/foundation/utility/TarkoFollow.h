#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

namespace bulwark {

/// Keeps its object on a target: the chosen axes of the target's position (world or local)
/// and, with `isRot`, its rotation. Without a target it switches itself off at start; a
/// target lost later is logged each frame.
class TarkoFollow : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> target;  ///< whose transform is followed
    bool isGlobal = true;
    bool isRot = true;
    bool isPosX = true;
    bool isPosY = true;
    bool isPosZ = true;
    glm::vec3 selfVec{0.0f};
    engine::Transform* self = nullptr;

    /// Takes the target again now: the start step and one update at once.
    void SetFollow();

    void Start() override;
    void Update() override;
};

}  // namespace bulwark
