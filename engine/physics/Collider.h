#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Rigidbody;

/// Which shape a collider has.
enum class ColliderShape { Box, Sphere, Capsule };

/// A shape that ray casts, triggers and ball bodies see. Its layer and tag are its
/// object's. While disabled (or its object inactive) it is invisible to physics.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  ///< local offset of the shape
    float bounciness = 1.0f; ///< how much speed a ball keeps when it bounces off this

    [[nodiscard]] virtual ColliderShape GetShape() const = 0;
    /// Ray test in world space; on a hit fills `distance` and `normal`.
    [[nodiscard]] bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               float& distance, glm::vec3& normal) const;
    /// The point of the shape nearest to `point` (the point itself when inside).
    [[nodiscard]] glm::vec3 ClosestPoint(const glm::vec3& point) const;
    /// World bounds, for the broad phase.
    void GetWorldBounds(glm::vec3& min, glm::vec3& max) const;
    [[nodiscard]] Rigidbody* GetAttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class PhysicsWorld;
};

/// An oriented box of `size` (local units) around `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    [[nodiscard]] ColliderShape GetShape() const override { return ColliderShape::Box; }
};

/// A sphere of `radius` scaled by the object's largest scale axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    [[nodiscard]] ColliderShape GetShape() const override { return ColliderShape::Sphere; }
};

/// A capsule along local axis `direction` (0 X, 1 Y, 2 Z) of total `height`.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    [[nodiscard]] ColliderShape GetShape() const override { return ColliderShape::Capsule; }
};

/// What a ray cast hit.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

/// A contact between a ball body and another collider.
struct Collision {
    Collider* collider = nullptr;   ///< the other collider
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};         ///< pointing away from the other collider
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
