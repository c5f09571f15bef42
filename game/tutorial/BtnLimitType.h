#pragma once
#include "engine/storage/PrefKey.h"

#include <string>

namespace bulwark {

/// The ten main buttons the tutorial unlocks one by one. The member names are part of the
/// save: a button is unlocked when the int under its name followed by "_LIMIT_1" is 1.
enum class BtnLimitType : int {
    Recruing = 0,
    DoubleAttack = 1,
    AutoMerge = 2,
    Promete = 3,
    LucklyTurn = 4,
    Achievement = 5,
    CheckIn = 6,
    DoubleAccelerate = 7,
    Pepper = 8,
    ShanDian = 9,
};

inline constexpr int kBtnLimitCount = 10;

/// The button's name as its save key spells it ("Recruing"); empty out of range.
[[nodiscard]] std::string BtnLimitName(BtnLimitType type);

/// The key that reads 1 once the button is unlocked ("Recruing_LIMIT_1"); an empty key out of range.
[[nodiscard]] engine::BuiltPrefKey<int> BtnLimitKey(BtnLimitType type);

}  // namespace bulwark
