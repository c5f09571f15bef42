#pragma once

namespace bulwark {

/// The daily tasks and achievements: counters kept in the preferences store under
/// "CurTaskNum" + item id.
class AchievementSystem {
public:
    /// Adds `num` to the counter of item `id` and saves it.
    static void AddCurTaskNum(int id, int num);
    /// Counts a created fort: levels 4, 7, 11, 15, 18 and 20 advance items 2 to 7; other levels nothing.
    static void OnFortGenerate(int fortLv, int num);
};

}  // namespace bulwark
