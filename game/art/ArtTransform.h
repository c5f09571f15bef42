#pragma once
#include <glm/ext/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

// Short placement helpers for building models out of parts: At(p) * RotX(deg) * Scale(s).

namespace bulwark::art {

/// Translation to p.
[[nodiscard]] inline glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
/// Rotation about +X by degrees (counter-clockwise looking down the axis towards the origin).
[[nodiscard]] inline glm::mat4 RotX(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0));
}
/// Rotation about +Y by degrees.
[[nodiscard]] inline glm::mat4 RotY(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0));
}
/// Rotation about +Z by degrees.
[[nodiscard]] inline glm::mat4 RotZ(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1));
}
/// Scale by s on each axis.
[[nodiscard]] inline glm::mat4 Scale(const glm::vec3& s) { return glm::scale(glm::mat4(1.0f), s); }

}  // namespace bulwark::art
