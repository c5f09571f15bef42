#pragma once
#include "engine/storage/PrefKey.h"
#include <string>

namespace bulwark {

/// The scripted guides, by the number `GuideController::guideIndex` holds (-1: none runs).
enum class GuideIndex : int {
    None = -1,
    FirstBuy = 0,
    Promote = 1,
    DoubleAttack = 2,
    Skill = 3,
    BossFaild = 4,
    FirstBossComming = 5,
    ShanDianSkill = 6,
};

/// Number of scripted guides (FirstBuy to ShanDianSkill).
inline constexpr int kGuideCount = 7;

/// The guide's name as its save keys spell it ("FirstBuy"); empty for None or out of range.
[[nodiscard]] std::string GuideName(GuideIndex index);

/// The preferences key that reads 1 once the guide is done ("FirstBuy_GUIDE_1").
[[nodiscard]] engine::BuiltPrefKey<int> GuideDoneKey(GuideIndex index);

}  // namespace bulwark
