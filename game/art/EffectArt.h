#pragma once
#include "engine/render/Mesh.h"

#include <cstdint>

#include <glm/vec4.hpp>

// Simple effect shapes, meant to be scaled, spun and faded by the effect that shows them.

namespace bulwark::art {

/// A hit spark: a burst of six spikes about a bright core, about 1 across, centred on the origin.
[[nodiscard]] engine::Mesh HitSparkModel(const glm::vec4& color = glm::vec4(1.0f, 0.85f, 0.35f, 1.0f));
/// An explosion: a faceted fireball of radius 1 (scale it to the blast radius) around a hot core.
[[nodiscard]] engine::Mesh ExplosionModel(const glm::vec4& color = glm::vec4(1.0f, 0.5f, 0.1f, 0.85f));
/// A lightning bolt: a zigzag strip from y = length down to y = 0, seen from every side.
/// The same seed always gives the same zigzag.
[[nodiscard]] engine::Mesh LightningBoltModel(std::uint32_t seed, float length = 10.0f, float width = 0.5f,
                                              const glm::vec4& color = glm::vec4(0.75f, 0.9f, 1.0f, 1.0f));

}  // namespace bulwark::art
