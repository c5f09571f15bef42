#pragma once
#include "game/foundation/DataManager.h"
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
    SaveData saveData;            ///< the progress, from the store (never from the table)
    [[nodiscard]] static const XmlSchema<AchieveData>& Schema();

    /// The first row numbers that are daily tasks and the last row the code relies on.
    static constexpr int kKillTask = 1;
    static constexpr int kLastRow = 7;

    [[nodiscard]] bool IsDailyTask() const noexcept { return itemID < 2; }
    /// Reads "CurTaskNum", "AchieveSaveState" and "AchieveSaveBtnLevel" + itemID into
    /// `saveData`; a stored value out of range is clamped with a log line.
    void LoadData();
    void SaveCurTaskNum(int n) const;
    void SaveGetBtnState(SaveCurState state) const;
    void SaveGetBtnLevel(int level) const;
    /// Progress 0, `CANGET`, step 0.
    void FirstResetSaveData() const;
    /// Not claimed today (daily tasks), a step left, and the step's target met.
    [[nodiscard]] bool Claimable() const;
};

/// The daily tasks and achievements: the table of rows, their progress in the preferences
/// store, and the red dot on the achievements button (`Battle::CheckAchievement`).
class AchievementSystem {
public:
    AchievementSystem() = delete;

    /// Advances row `id`: the kill task takes the lifetime kill count, any other row adds
    /// `num` to its progress; then the progress is saved and the red dot refreshed. An id
    /// that is not in the table is logged and ignored.
    static void AddCurTaskNum(int id, int num);
    /// Counts a created fort: levels 4, 7, 11, 15, 18 and 20 advance rows 2 to 7; other levels nothing.
    static void OnFortGenerate(int fortLv, int num);
    /// Loads the table into `achieveDatas` with each row's progress (the top bar, when the
    /// main scene is built). Rows 0 to 7 are needed: a row that is malformed (no steps, fewer
    /// rewards than steps, a number outside 0..7 or repeated) is skipped with a log line.
    static void InitAchieveXml();
    /// Walks the table; changes nothing.
    static void WriteXml();
    /// Refreshes the red dot through the scene's battle (which reloads every row).
    static void RefreshRedDot();
    /// Reloads every row and tells whether one can be claimed (the red-dot rule).
    [[nodiscard]] static bool AnyClaimable();
    /// The loaded rows (empty until loaded; a fresh engine starts empty).
    [[nodiscard]] static std::vector<AchieveData>& achieveDatas();
    /// The row numbered `id`, or null.
    [[nodiscard]] static AchieveData* Row(int id);
};

}  // namespace bulwark
