#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace bulwark {

class AchievementItem;

/// The achievement page: one row per task and achievement, made once from the row template
/// when the page first wakes (the table is loaded by then). The daily tasks (rows 0 and 1)
/// start again at 0 on each new calendar day, whether the day is found at the page's start
/// or while it is open; achievement steps stay. The top row opens and closes it.
class AchievementPage : public engine::Behaviour {
public:
    [[nodiscard]] static AchievementPage* Instance();

    std::string achieveItem;                          ///< the row template's path
    engine::Handle<engine::RectTransform> achieveListTran;  ///< where the rows go
    engine::Handle<engine::GameObject> goldTarget;     ///< where flying coins go
    engine::Handle<engine::GameObject> diamondTarget;  ///< where flying diamonds go
    std::vector<engine::Handle<AchievementItem>> achieveItems;
    int nowDay = 0;
    int lastDay = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    bool turnoff = true;

    static constexpr float kRowHeight = 92.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// The daily check and the rows (once).
    void OnAwake();
    /// Today's local date as year × 10000 + month × 100 + day (also kept in the fields).
    int GetNowDay();
    /// A new day at the start: the daily tasks start again, then the rows.
    void Refresh();
    /// Makes one row per record (only the first time).
    void Init();
    /// Click, and hides the page object only.
    void Back();
    /// Stacks the shown rows from the top of the list.
    void Layout();

private:
    void ResetDailyTasks();
    void ShowRows();
};

}  // namespace bulwark
