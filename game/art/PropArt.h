#pragma once
#include "engine/render/Mesh.h"

// Board and field props, in world units, +Y up, fronts towards +z (the camera's side).

namespace bulwark::art {

/// Edge length of one board slot's tile.
inline constexpr float kSlotSize = 4.0f;

/// A board slot: a bevelled tile whose top face is at y = 0 with a lighter inset plate.
[[nodiscard]] engine::Mesh SlotModel();
/// A locked base: a darker tile carrying a padlock, top face at y = 0.
[[nodiscard]] engine::Mesh LockedBaseModel();
/// The defence barrier: a wooden palisade centred on x = 0 along x, `width` long, standing on y = 0 at z = 0.
[[nodiscard]] engine::Mesh BarrierModel(float width = 20.0f);
/// The trash can: a ribbed metal bin about 2 tall standing on y = 0.
[[nodiscard]] engine::Mesh TrashCanModel();
/// A gold coin of diameter 1 facing +z, centred on the origin (spin it about Y).
[[nodiscard]] engine::Mesh CoinModel();
/// The diamond: a five-pointed star gem of diameter 1 facing +z, centred on the origin.
[[nodiscard]] engine::Mesh DiamondModel();
/// A tombstone on a mound of earth, about 2.2 tall, standing on y = 0, its face towards +z.
[[nodiscard]] engine::Mesh TombstoneModel();

}  // namespace bulwark::art
