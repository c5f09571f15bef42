#pragma once
#include "engine/render/Mesh.h"

// The crates that can stand on a board slot, in world units, +Y up, fronts towards +z (the
// camera's side), standing on y = 0 and fitting a 4-unit slot.

namespace bulwark::art {

/// The small crate: a plank box about 2.2 wide with cross braces and iron corners.
[[nodiscard]] engine::Mesh CrateModel();
/// The big crate: a banded chest about 3 wide with a rounded lid and a gold lock on its front.
[[nodiscard]] engine::Mesh BigCrateModel();

}  // namespace bulwark::art
