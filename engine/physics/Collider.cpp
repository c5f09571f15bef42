/*
 * Connects colliders and rigidbodies to the physics world and answers geometry queries on single
 * colliders. Enabling registers a component and disabling removes it, so the world holds it only
 * in between.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// The current engine is used without a null check, so these hooks need one to be running.
void Collider::OnEnable() { Engine::Current()->Get<PhysicsWorld>().Add(this); }
void Collider::OnDisable() { Engine::Current()->Get<PhysicsWorld>().Remove(this); }

// Looks on the collider's own game object, not on its parents.
Rigidbody* Collider::GetAttachedRigidbody() const { return GetGameObject()->GetComponent<Rigidbody>(); }

bool Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                       glm::vec3& normal) const {
    // The world shape is built anew for each query, so the collider keeps no copy to refresh after
    // a move.
    return shapes::Raycast(shapes::WorldShape::Of(*this), origin, direction, maxDistance, distance, normal);
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    return shapes::ClosestPoint(shapes::WorldShape::Of(*this), point);
}

void Collider::GetWorldBounds(glm::vec3& min, glm::vec3& max) const {
    shapes::Bounds(shapes::WorldShape::Of(*this), min, max);
}

void Rigidbody::OnEnable() { Engine::Current()->Get<PhysicsWorld>().Add(this); }
void Rigidbody::OnDisable() { Engine::Current()->Get<PhysicsWorld>().Remove(this); }

}  // namespace engine
