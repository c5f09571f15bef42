#pragma once
#include "engine/render/Mesh.h"

// The pepper bomb skill's models, in world units, +Y up.

namespace bulwark::art {

/// The pepper bomb: a fat red chili about 3.2 units long, hanging tip down with a slight
/// curl, its green stalk on top carrying a lit fuse; centred on the origin.
[[nodiscard]] engine::Mesh PepperBombModel();
/// The target marker on the ground under a hovering bomb: a red ring of `radius` (the blast's
/// reach) with a cross-hair and a centre dot, lying flat just above y = 0.
[[nodiscard]] engine::Mesh PepperMarkerModel(float radius = 10.0f);
/// The chili on its crate at the field's edge, where upgrades burst; about 3 units tall.
[[nodiscard]] engine::Mesh PepperStandModel();
/// The manual aim marker: a floating red and white cross-hair ring, about 2.4 across,
/// facing up.
[[nodiscard]] engine::Mesh AimMarkerModel();

}  // namespace bulwark::art
