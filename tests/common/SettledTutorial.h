#pragma once
#include "engine/storage/Prefs.h"
#include "game/tutorial/GuideIndex.h"

#include <string>
#include <utility>
#include <vector>

namespace testutil {

/// The keys of a player who has finished the tutorial: every scripted guide done, every
/// one-off hint shown, every main button but the check-in unlocked. Fixtures start from here unless a test is
/// about a new game, so they keep passing once the tutorial runs on a fresh save.
inline std::vector<std::pair<std::string, int>> SettledTutorialKeys() {
    std::vector<std::pair<std::string, int>> keys;
    for (int i = 0; i < bulwark::kGuideCount; ++i)
        keys.emplace_back(bulwark::GuideDoneKey(static_cast<bulwark::GuideIndex>(i)), 1);
    for (const char* hint : {"DragGuide", "MergeGuide", "TrashGuide", "AutoGuide", "AccelerateGuid", "SpeedUpGuide",
                             "BombGuide", "BankGuide", "TurntableGuide", "DowngradeGuide", "UFOGuide", "BattleGuide"})
        keys.emplace_back(hint, 1);
    keys.emplace_back("BuyGuide", 2);
    // The check-in button stays locked: once unlocked, a due check-in opens by itself a few
    // seconds after the first start of each day, which tests of other things do not want.
    // The check-in's own tests unlock it.
    for (const char* button : {"Recruing", "DoubleAttack", "AutoMerge", "Promete", "LucklyTurn", "Achievement",
                               "DoubleAccelerate", "Pepper", "ShanDian"})
        keys.emplace_back(std::string(button) + "_LIMIT_1", 1);
    return keys;
}

inline void SettleTutorial(engine::Prefs& prefs) {
    for (const auto& [key, value] : SettledTutorialKeys()) prefs.SetInt(key, value);
}

/// The same keys as `set` lines of a headless script.
inline std::string SettledTutorialScript() {
    std::string out;
    for (const auto& [key, value] : SettledTutorialKeys()) out += "set " + key + " int " + std::to_string(value) + "\n";
    return out;
}

}  // namespace testutil
