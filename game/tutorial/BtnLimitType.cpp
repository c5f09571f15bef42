/*
 * Turns a main-button number into the name used in the save, and that name into its preference
 * key; a number outside the table gives an empty result in both.
 */
#include "game/tutorial/BtnLimitType.h"

#include "game/foundation/RecorderKey.h"

#include <array>

namespace bulwark {

std::string BtnLimitName(BtnLimitType type) {
    // Indexed by the enum's value, so the order here must follow the enum.
    static constexpr std::array<const char*, kBtnLimitCount> names = {
        "Recruing", "DoubleAttack", "AutoMerge", "Promete", "LucklyTurn",
        "Achievement", "CheckIn", "DoubleAccelerate", "Pepper", "ShanDian"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < kBtnLimitCount ? names[static_cast<std::size_t>(i)] : "";
}

engine::BuiltPrefKey<int> BtnLimitKey(BtnLimitType type) {
    const std::string name = BtnLimitName(type);
    return name.empty() ? engine::BuiltPrefKey<int>{} : IndexedKey::LIMIT_1.For(name);
}

}  // namespace bulwark
