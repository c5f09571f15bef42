#pragma once
#include <glm/vec3.hpp>

#include <limits>

namespace engine {

/// Axis-aligned box; a default-constructed box is empty and grows to fit what it is given.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    /// True while nothing has been added.
    [[nodiscard]] bool IsEmpty() const noexcept { return min.x > max.x || min.y > max.y || min.z > max.z; }
    /// Midpoint of the box; the origin for an empty box.
    [[nodiscard]] glm::vec3 Center() const noexcept { return IsEmpty() ? glm::vec3(0.0f) : (min + max) * 0.5f; }
    /// Edge lengths; zero for an empty box.
    [[nodiscard]] glm::vec3 Size() const noexcept { return IsEmpty() ? glm::vec3(0.0f) : max - min; }
    /// Grows the box to contain p.
    void Extend(const glm::vec3& p) noexcept {
        min.x = p.x < min.x ? p.x : min.x;
        min.y = p.y < min.y ? p.y : min.y;
        min.z = p.z < min.z ? p.z : min.z;
        max.x = p.x > max.x ? p.x : max.x;
        max.y = p.y > max.y ? p.y : max.y;
        max.z = p.z > max.z ? p.z : max.z;
    }
    /// Grows the box to contain another box (an empty one changes nothing).
    void Extend(const Bounds& b) noexcept {
        if (!b.IsEmpty()) {
            Extend(b.min);
            Extend(b.max);
        }
    }
};

}  // namespace engine
