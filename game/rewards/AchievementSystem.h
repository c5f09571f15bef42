#pragma once
#include "game/foundation/XmlSchema.h"

#include <vector>

namespace bulwark {

/// One row of "DataConfig/AchieveData" (root "AchieveDatas", records "AchieveData"): rows 0
/// and 1 are the daily tasks (videos watched, zombies killed), rows 2 to 7 the achievements
/// for forts of levels 4, 7, 11, 15, 18 and 20.
struct AchieveData {
    int itemID = 0;               ///< the row's number, equal to its position
    int rewardType = 0;           ///< daily tasks: 0 gold, 1 diamonds
    std::vector<int> rewardNum;   ///< the reward of each step
    int plantLevel = 0;           ///< the fort level an achievement names
    std::vector<int> taskSum;     ///< the cumulative target of each step
    [[nodiscard]] static const XmlSchema<AchieveData>& Schema();
};

/// The daily tasks and achievements: counters kept in the preferences store under
/// "CurTaskNum" + item id, and the table of rows.
class AchievementSystem {
public:
    AchievementSystem() = delete;

    /// Adds `num` to the counter of item `id` and saves it.
    static void AddCurTaskNum(int id, int num);
    /// Counts a created fort: levels 4, 7, 11, 15, 18 and 20 advance items 2 to 7; other levels nothing.
    static void OnFortGenerate(int fortLv, int num);
    /// Loads the achievement table into `achieveDatas` (the top bar, when the main scene is
    /// built); without the table the list is empty, with a log line.
    static void InitAchieveXml();
    /// Walks the table; changes nothing.
    static void WriteXml();
    /// The loaded rows (empty until loaded; a fresh engine starts empty).
    [[nodiscard]] static std::vector<AchieveData>& achieveDatas();
};

}  // namespace bulwark
