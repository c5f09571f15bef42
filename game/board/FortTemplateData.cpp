/*
 * Clamps the level and reads both figures at one index: level 0 gives level 1's 1.5 and 8.
 */
#include "game/board/FortTemplateData.h"

#include <algorithm>

namespace bulwark {

FortTemplateData FortTemplateData::Of(int level) {
    const auto i = static_cast<std::size_t>(std::clamp(level, 1, kFortLevelCount) - 1);
    return {fort::rateNums[i], fort::atkNums[i]};
}

}  // namespace bulwark
