#pragma once
#include "engine/render/Mesh.h"

// The sunflower that stands beside the board, in two parts so that its idle clip can sway the
// head on the stem. World units, +Y up, its face towards +z (the camera's side).

namespace bulwark::art {

/// Where the head sits on the stem (the head model's origin).
inline constexpr float kSunflowerHeadHeight = 3.0f;

/// A clay pot with a leafy green stem, about 3 tall, standing on y = 0.
[[nodiscard]] engine::Mesh SunflowerStemModel();
/// The flower's head around its origin: a brown seed disc in a ring of yellow petals, about
/// 2.2 across, facing +z and tipped a little towards the sky.
[[nodiscard]] engine::Mesh SunflowerHeadModel();
/// The whole plant in one mesh (the head on its stem), for the gallery.
[[nodiscard]] engine::Mesh SunflowerModel();

}  // namespace bulwark::art
