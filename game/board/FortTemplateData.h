#pragma once
#include "game/board/FortTables.h"

namespace bulwark {

/// Number of fort levels; a fort of the top level cannot be merged.
inline constexpr int kFortLevelCount = fort::kLevelCount;

/// What each fort template's weapon is set to: the fire interval and the attack of a level.
/// They are the rate and attack figures the shop shows for that level (one table,
/// `fort::rateNums` and `fort::atkNums`), so from level 2 up the fire power (attack /
/// interval) doubles with every merge: 10, 20, 40, ...
struct FortTemplateData {
    float shootRate;   ///< seconds between shots
    float shootAtack;  ///< attack per shot

    /// The values of `level`; levels outside 1..50 read as the nearest level.
    [[nodiscard]] static FortTemplateData Of(int level);
};

}  // namespace bulwark
