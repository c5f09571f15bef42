/*
 * Builds the list of achievement rows, keeps them stacked and restarts the daily tasks when the
 * calendar day changes. OnAwake compares the saved day with today, resets or loads the records,
 * and then lets Init make the row objects from the template. Later openings reload the records and
 * redraw the rows still active, while Update watches for a day change as long as the page runs.
 * The records are shared with AchievementSystem, so they must be loaded before the rows are drawn.
 */
#include "game/rewards/AchievementPage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/rewards/AchievementItem.h"
#include "game/rewards/AchievementSystem.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

namespace bulwark {

AchievementPage* AchievementPage::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AchievementPage>() : nullptr;
}

void AchievementPage::Awake() {
    // Registered before the rows are made, because a row that turns out to be finished asks
    // Instance for the page during its own Init.
    engine::Engine::Current()->RegisterInstance(this);
    OnAwake();
}

int AchievementPage::GetNowDay() {
    const std::tm now = engine::Time::LocalNow();
    year = now.tm_year + 1900;
    month = now.tm_mon + 1;
    day = now.tm_mday;
    // The day becomes one whole number, so 7 March 2024 gives 20240307. Callers only test it for
    // equality, so a clock set back also counts as another day.
    nowDay = year * 10000 + month * 100 + day;
    return nowDay;
}

void AchievementPage::OnAwake() {
    const int today = GetNowDay();
    if (GamePrefs::HasKey(RecorderKey::AchieveSaveDay)) {
        lastDay = GamePrefs::GetInt(RecorderKey::AchieveSaveDay);
        if (lastDay != today) {
            Refresh();
            return;
        }
        // Init draws straight from the records, so the saved progress has to be in them first.
        for (AchieveData& row : AchievementSystem::achieveDatas()) row.LoadData();
        Init();
        return;
    }
    // The first run.
    GamePrefs::SetInt(RecorderKey::AchieveSaveDay, today);
    for (AchieveData& row : AchievementSystem::achieveDatas()) {
        // Writes the starting values to the store; LoadData then brings the record in line with
        // them.
        row.FirstResetSaveData();
        row.LoadData();
    }
    Init();
}

// Saves today's date and zeroes only the daily tasks, but reloads each row so that the records
// match the store. Redrawing is left to the caller: Refresh goes on to Init, Update to ShowRows.
void AchievementPage::ResetDailyTasks() {
    GamePrefs::SetInt(RecorderKey::AchieveSaveDay, GetNowDay());
    for (AchieveData& row : AchievementSystem::achieveDatas()) {
        if (row.IsDailyTask()) {
            row.SaveCurTaskNum(0);
            row.SaveGetBtnState(SaveCurState::CANGET);
        }
        row.LoadData();
    }
}

void AchievementPage::Refresh() {
    ResetDailyTasks();
    Init();
}

void AchievementPage::Init() {
    // The rows are made once: the page's start may run again, the rows stay.
    if (!achieveItems.empty()) return;
    engine::RectTransform* list = achieveListTran.Get();
    auto* e = engine::Engine::Current();
    // Without a list or a registered template the page stays empty. achieveItems is still empty
    // then, so a later call tries again.
    if (!list || achieveItem.empty() || !e->GetTemplates().Has(achieveItem)) {
        engine::LogLine(engine::LogLevel::Warning) << "AchievementPage: no row template or list; no rows";
        return;
    }
    for (AchieveData& row : AchievementSystem::achieveDatas()) {
        engine::GameObject* go = e->GetTemplates().Instantiate(achieveItem, list->GetTransform());
        if (!go) continue;
        go->SetName("achieveItem" + std::to_string(row.itemID));
        go->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        go->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        go->SetActive(true);
        auto* item = go->GetComponent<AchievementItem>();
        if (!item) continue;
        // This may already hide a finished row and call Layout before the row is in achieveItems.
        // The Layout after the loop puts the complete list right.
        item->Init(row, goldTarget ? goldTarget->GetTransform() : nullptr, diamondTarget ? diamondTarget->GetTransform() : nullptr);
        achieveItems.emplace_back(item);
    }
    Layout();
}

void AchievementPage::ShowRows() {
    // Row i shows record i; a row hidden by a claim stays hidden for this scene.
    for (const auto& handle : achieveItems)
        if (AchievementItem* item = handle.Get(); item && item->GetGameObject()->IsActiveSelf()) item->Show();
    Layout();
}

void AchievementPage::OnEnable() {
    // Saved progress may have moved on while the page was hidden, so the records are reloaded
    // before the rows are redrawn.
    for (AchieveData& row : AchievementSystem::achieveDatas()) row.LoadData();
    ShowRows();
}

void AchievementPage::Update() {
    // A new day while the page is open (or the first opening on a day found new at the start)
    // starts the daily tasks again, once in the page's life.
    if (!turnoff || GetNowDay() == lastDay) return;
    engine::LogLine(engine::LogLevel::Info) << "第二天刷新";
    ResetDailyTasks();
    ShowRows();
    // From now on Update returns at its first test, without asking for the date each frame.
    turnoff = false;
}

void AchievementPage::Back() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    GetGameObject()->SetActive(false);
}

// Hidden rows take no space: with the second of three rows hidden, the others sit at 0 and -92. It
// has to run after each change in which rows are active.
void AchievementPage::Layout() {
    float y = 0.0f;
    for (const auto& handle : achieveItems) {
        AchievementItem* item = handle.Get();
        if (!item || !item->GetGameObject()->IsActiveSelf()) continue;
        if (auto* rt = item->GetGameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0.0f, y});
        y -= kRowHeight;
    }
}

void AchievementPage::Describe(nlohmann::json& out) const {
    int shown = 0;
    for (const auto& handle : achieveItems)
        if (const AchievementItem* item = handle.Get(); item && item->GetGameObject()->IsActiveSelf()) ++shown;
    out["achievementPage"] = {{"rows", achieveItems.size()}, {"shownRows", shown}, {"lastDay", lastDay}, {"turnoff", turnoff}};
}

}  // namespace bulwark
