#pragma once
#include "engine/render/Mesh.h"

#include <glm/vec4.hpp>

// Fort projectiles, in world units. Flying ones point along +z, the way they are turned to fly.

namespace bulwark::art {

/// A physics ball of diameter 0.6, centred on the origin.
[[nodiscard]] engine::Mesh BallModel(const glm::vec4& color = glm::vec4(1.0f, 0.85f, 0.3f, 1.0f));
/// The arcing bomb: a black sphere of diameter 0.9 with a cap and a lit fuse on top.
[[nodiscard]] engine::Mesh BombModel();
/// One fire-line bolt: its head at the origin, tapering back to z = -length.
[[nodiscard]] engine::Mesh FireLineModel(float length = 1.6f, const glm::vec4& color = glm::vec4(1.0f, 0.55f, 0.1f, 1.0f));
/// A laser beam of unit length from z = 0 to z = 1 (scale z to the beam's length), `width` across.
[[nodiscard]] engine::Mesh LaserBeamModel(float width = 0.35f, const glm::vec4& color = glm::vec4(0.3f, 0.9f, 1.0f, 0.6f));

}  // namespace bulwark::art
