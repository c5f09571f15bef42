/*
 * Turns a guide number into the name and the preferences key its finished state is saved under.
 */
#include "game/foundation/RecorderKey.h"
#include "game/tutorial/GuideIndex.h"

#include <array>

namespace bulwark {

std::string GuideName(GuideIndex index) {
    static constexpr std::array<const char*, kGuideCount> names = {
        "FirstBuy", "Promote", "DoubleAttack", "Skill", "BossFaild", "FirstBossComming", "ShanDianSkill"};
    const int i = static_cast<int>(index);
    // The range check comes before the lookup, so None (-1) or 7 gives an empty name.
    return i >= 0 && i < kGuideCount ? names[static_cast<std::size_t>(i)] : "";
}

engine::BuiltPrefKey<int> GuideDoneKey(GuideIndex index) {
    const std::string name = GuideName(index);
    return name.empty() ? engine::BuiltPrefKey<int>{} : IndexedKey::GUIDE_1.For(name);
}

}  // namespace bulwark
