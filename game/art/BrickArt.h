#pragma once
#include "engine/render/Mesh.h"

#include <glm/vec4.hpp>

namespace bulwark::art {

/// The look of a numbered brick kind (index as `BrickKind`: normal, star, big, tall).
enum class BrickLook { Normal = 0, Star = 1, Big = 2, High = 3, Holiday = 4 };

/// A brick of the unit cube (-0.5..0.5 on every axis; the brick object scales it): a bevelled
/// block with a lighter top and a dark rim round its front, where the number stands. Star
/// bricks carry a gold star on their front and top, big bricks a cross of studs, tall bricks
/// a band per cell edge, holiday bricks a gold lantern pattern on red.
[[nodiscard]] engine::Mesh BrickModel(BrickLook look);
/// The colour of a kind's body (also its hit flash).
[[nodiscard]] glm::vec4 BrickColor(BrickLook look);
/// The plain unit block of the hit flash, white (the material tints and fades it).
[[nodiscard]] engine::Mesh BrickFlashModel();
/// The glow where a gold streak ends: a soft gold disc lying flat (XZ), diameter 1.
[[nodiscard]] engine::Mesh GoldGlowModel();
/// The head of a gold streak: a small bright gold bead.
[[nodiscard]] engine::Mesh StreakHeadModel();

}  // namespace bulwark::art
