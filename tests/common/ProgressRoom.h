#pragma once
#include "game/progression/Progress.h"

#include <string>

namespace testutil {

/// The level bar at the middle mark ("menuSlider" until the first swap, then in turns).
inline std::string MiddleBarPath() {
    const auto* progress = bulwark::Progress::Instance();
    return std::string("Canvas/progressRoom/") + (progress && !progress->LevelBool ? "menuSlider1" : "menuSlider");
}
/// The retry button of the active boss challenge, the one on the middle bar.
inline std::string RetryButtonPath() { return MiddleBarPath() + "/BossChallenge/challengeBtn"; }

}  // namespace testutil
