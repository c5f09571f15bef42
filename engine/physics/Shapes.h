#pragma once
#include <glm/glm.hpp>

namespace engine {
class Collider;
}

/// Geometry of collider shapes in world space; used by the physics world only.
namespace engine::shapes {

/// A collider resolved to world space: a box as a matrix from the unit cube, or a
/// "core" (a point, or a segment a-b for capsules) swept by `radius`.
struct WorldShape {
    bool isBox = false;
    glm::mat4 box{1.0f};     ///< unit cube [-0.5, 0.5]^3 to world
    glm::mat4 boxInverse{1.0f};
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0.0f;

    static WorldShape Of(const Collider& c);
};

bool Raycast(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
             glm::vec3& normal);
glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& p);
void Bounds(const WorldShape& s, glm::vec3& min, glm::vec3& max);
bool Overlap(const WorldShape& x, const WorldShape& y);
/// The point of segment a-b nearest to p.
glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);

}  // namespace engine::shapes
