#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

/// A simple body for balls: moves by its velocity (and gravity) each physics step and,
/// with a sphere collider on the same object, bounces off the non-trigger colliders it
/// touches, raising OnCollisionEnter on both objects.
class Rigidbody : public Behaviour {
public:
    glm::vec3 velocity{0.0f};
    bool useGravity = true;
    bool isKinematic = false;  ///< moved by code only
    float drag = 0.0f;         ///< fraction of speed lost per second
    bool freezeY = false;      ///< keep the body in its starting height plane
    /// Layers of the colliders it bounces off (all by default); triggers see it whatever this says.
    std::uint32_t collisionMask = 0xFFFFFFFFu;

    void AddForce(const glm::vec3& impulse) { velocity += impulse; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
