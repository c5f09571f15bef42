#pragma once
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

// Procedural fort models, levels 1 to 50. Sizes are world units: a fort fits a 4-unit board slot
// (before the 0.85 scale the board gives it). Fort models face backwards, as the turning code
// expects: barrels point along -z of the model, and the camera behind the board sees the back.

namespace bulwark::art {

/// Number of fort levels.
inline constexpr int kFortLevels = 50;

/// Weapon kinds, numbered like the weapon component's bullet kinds.
enum class FortWeapon { FireLine = 0, Bezier = 1, Laser = 2 };

/// The weapon each level carries unless told otherwise: mostly fire lines; bombs on the levels
/// whose fire interval is long for their neighbourhood (9, 12, 15, 20, 32, 35, 40, 42, 46, 48);
/// lasers on 6, 13, 17, 23, 27, 30, 37, 43, 47, 50. Levels outside 1..50 are clamped.
[[nodiscard]] FortWeapon DefaultFortWeapon(int level);
/// Barrels (and so muzzles) of a level: 1 up to level 10, 2 up to 25, 3 up to 40, 4 above.
[[nodiscard]] int FortBarrelCount(int level);
/// Body style tier, 0 for levels 1-10 up to 4 for levels 41-50.
[[nodiscard]] int FortTier(int level);

/// A fort model in two parts: the base stays put, the turret turns about its pivot.
struct FortParts {
    engine::Mesh base;                // fort space: origin on the ground at the slot centre, +Y up
    engine::Mesh turret;              // turret space: origin at the pivot, barrels towards -z
    glm::vec3 turretPivot{0.0f};      // where turret space sits in fort space (top centre of the base)
    std::vector<glm::vec3> muzzles;   // barrel tips in turret space, one per barrel, left to right
    glm::vec3 muzzleOffset{0.0f};     // centre of the muzzles in turret space
    glm::vec3 labelAnchor{0.0f};      // fort space; the level label is placed by its x and z
    float height = 0.0f;              // top of the model above the ground
    float radius = 0.0f;              // horizontal reach from the vertical axis
    glm::vec4 color{1.0f};            // the body colour of this level (for tints and icons)
    FortWeapon weapon = FortWeapon::FireLine;
    int level = 1;

    /// Base and turret at rest in one mesh (fort space), for a single draw.
    [[nodiscard]] engine::Mesh Combined() const;
};

/// The fort of `level` (1..50; others are clamped with a warning) with its default weapon.
[[nodiscard]] FortParts FortModel(int level);
/// The fort of `level` with the barrels of `weapon`.
[[nodiscard]] FortParts FortModel(int level, FortWeapon weapon);

}  // namespace bulwark::art
