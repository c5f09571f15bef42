/*
 * Holds the achievement table and the progress saved for each of its rows. InitAchieveXml parses
 * the table, drops unusable records and loads the saved progress into the rest. Game events then
 * arrive through AddCurTaskNum or OnFortGenerate, which change a row, save it and refresh the red
 * dot. The saved preferences are the lasting copy and saveData is the working copy that LoadData
 * overwrites, so a change must be saved before anything reloads the rows.
 */
#include "game/rewards/AchievementSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"
#include "engine/resources/Resources.h"
#include "game/foundation/DataChange.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Battle.h"

#include <algorithm>
#include <string>

namespace bulwark {

namespace {

constexpr const char* kTable = "AchieveData";

// The rows live with the engine, so a fresh engine (a test, a new process) starts empty.
struct AchieveTable final : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 410;
    std::vector<AchieveData> rows;
};

// Why a row cannot be used, or null when it can.
const char* Malformed(const AchieveData& row, const std::vector<AchieveData>& accepted) {
    // The id is part of the preference keys and is how rows are found, so it must be in range and
    // unique.
    if (row.itemID < 0 || row.itemID > AchieveData::kLastRow) return "its itemID is outside 0..7";
    for (const AchieveData& other : accepted)
        if (other.itemID == row.itemID) return "its itemID is repeated";
    // Rows read taskSum[0] and take the last step as size - 1, so an empty list cannot be
    // accepted.
    if (row.taskSum.empty()) return "it has no taskSum";
    // A claim uses the step's index in rewardNum as well, so each step needs a reward. Extra
    // rewards do no harm and are not read.
    if (row.rewardNum.size() < row.taskSum.size()) return "it has fewer rewardNum than taskSum entries";
    return nullptr;
}

}  // namespace

const XmlSchema<AchieveData>& AchieveData::Schema() {
    // Built on the first call and shared from then on. saveData is not among the fields, because
    // progress comes from the preferences and not from the table.
    static const XmlSchema<AchieveData> schema = XmlSchema<AchieveData>("AchieveData")
                                                     .Field("itemID", &AchieveData::itemID)
                                                     .Field("rewardType", &AchieveData::rewardType)
                                                     .Field("rewardNum", &AchieveData::rewardNum)
                                                     .Field("plantLevel", &AchieveData::plantLevel)
                                                     .Field("taskSum", &AchieveData::taskSum);
    return schema;
}

// Values out of range are corrected in memory and logged, but the stored ones stay as they are, so
// the warning comes back on each load until something saves over them. Needs taskSum to be filled,
// since the level's upper limit is the number of steps.
void AchieveData::LoadData() {
    int num = GamePrefs::GetInt(IndexedKey::CurTaskNum.At(itemID));
    if (num < 0) {
        engine::LogLine(engine::LogLevel::Warning) << "CurTaskNum" << itemID << " " << num << " is negative; read as 0";
        num = 0;
    }
    int state = GamePrefs::GetInt(IndexedKey::AchieveSaveState.At(itemID));
    if (state != 0 && state != 1) {
        engine::LogLine(engine::LogLevel::Warning) << "AchieveSaveState" << itemID << " " << state << " is not 0 or 1; read as 0";
        state = 0;
    }
    const int steps = static_cast<int>(taskSum.size());
    int level = GamePrefs::GetInt(IndexedKey::AchieveSaveBtnLevel.At(itemID));
    // A level equal to the number of steps is valid and means that each step has been claimed.
    // With 3 steps, 5 is read as 3 and -1 as 0.
    if (level < 0 || level > steps) {
        const int clamped = std::clamp(level, 0, steps);
        engine::LogLine(engine::LogLevel::Warning) << "AchieveSaveBtnLevel" << itemID << " " << level << " is outside 0.." << steps
                                                   << "; read as " << clamped;
        level = clamped;
    }
    saveData.curtasknum = num;
    saveData.saveCurState = static_cast<SaveCurState>(state);
    saveData.curBtnlevel = level;
}

void AchieveData::SaveCurTaskNum(int n) const { GamePrefs::SetInt(IndexedKey::CurTaskNum.At(itemID), n); }

void AchieveData::SaveGetBtnState(SaveCurState state) const {
    GamePrefs::SetInt(IndexedKey::AchieveSaveState.At(itemID), static_cast<int>(state));
}

void AchieveData::SaveGetBtnLevel(int level) const { GamePrefs::SetInt(IndexedKey::AchieveSaveBtnLevel.At(itemID), level); }

// Writes only to the store; saveData keeps its old values until LoadData is called. The same holds
// for the single save methods above.
void AchieveData::FirstResetSaveData() const {
    SaveCurTaskNum(0);
    SaveGetBtnState(SaveCurState::CANGET);
    SaveGetBtnLevel(0);
}

// One test serves both kinds of row: a daily task is closed by its GOT state, an achievement by a
// level past its last step. With targets 5 and 20, level 1 and progress 20 can be claimed, while
// level 2 cannot whatever the progress. The range test has to come before the index is used.
bool AchieveData::Claimable() const {
    const int level = saveData.curBtnlevel;
    return saveData.saveCurState != SaveCurState::GOT && level >= 0 && level < static_cast<int>(taskSum.size()) &&
           saveData.curtasknum >= taskSum[static_cast<std::size_t>(level)];
}

// Needs a running engine, as the rows live in one of its subsystems. Callers that may run without
// one test for it first.
std::vector<AchieveData>& AchievementSystem::achieveDatas() { return engine::Engine::Current()->Get<AchieveTable>().rows; }

// The pointer goes straight into the table and is valid until InitAchieveXml fills it again.
AchieveData* AchievementSystem::Row(int id) {
    for (AchieveData& row : achieveDatas())
        if (row.itemID == id) return &row;
    return nullptr;
}

void AchievementSystem::AddCurTaskNum(int id, int num) {
    if (!engine::Engine::Current()) return;
    AchieveData* row = Row(id);
    if (!row) {
        engine::LogLine(engine::LogLevel::Warning) << "AchievementSystem: no row " << id << " to count";
        return;
    }
    if (id == AchieveData::kKillTask) {
        // The kill task shows the lifetime kill count.
        const DataManager* data = DataManager::Instance();
        // The lifetime count replaces the progress and num is not used, so repeated calls cannot
        // count a kill twice. Without the counters the last known value stays.
        row->saveData.curtasknum = data ? data->deadZombieCount : row->saveData.curtasknum;
    } else {
        row->saveData.curtasknum += num;
    }
    // Saved before the refresh, which reloads the rows from the store and would otherwise undo the
    // new count.
    row->SaveCurTaskNum(row->saveData.curtasknum);
    RefreshRedDot();
}

void AchievementSystem::OnFortGenerate(int fortLv, int num) {
    // The achievement rows that count forts reaching these levels.
    switch (fortLv) {
        case 4: AddCurTaskNum(2, num); break;
        case 7: AddCurTaskNum(3, num); break;
        case 11: AddCurTaskNum(4, num); break;
        case 15: AddCurTaskNum(5, num); break;
        case 18: AddCurTaskNum(6, num); break;
        case 20: AddCurTaskNum(7, num); break;
        default: break;
    }
}

void AchievementSystem::InitAchieveXml() {
    std::vector<AchieveData>& rows = achieveDatas();
    // Cleared first, so a missing table leaves no rows instead of the earlier ones.
    rows.clear();
    if (!engine::Engine::Current()->GetResources().Contains(std::string("DataConfig/") + kTable)) {
        engine::LogLine(engine::LogLevel::Warning) << "AchievementSystem: no table DataConfig/" << kTable;
        return;
    }
    std::vector<AchieveData> loaded = DataChange::ParseXmlData<AchieveData>(kTable, "AchieveDatas", "AchieveData");
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // Checked against the rows accepted so far, so the first of two records with the same id
        // is kept and the later one skipped.
        if (const char* why = Malformed(loaded[i], rows)) {
            engine::LogLine(engine::LogLevel::Warning) << "DataConfig/" << kTable << ": record " << i << " skipped: " << why;
            continue;
        }
        rows.push_back(std::move(loaded[i]));
    }
    // Progress counted before the first reload adds to what is stored, not to 0.
    for (AchieveData& row : rows) row.LoadData();
    // Only a warning: the game goes on with the rows it has, and counting for an absent row is
    // logged and ignored.
    if (rows.size() != static_cast<std::size_t>(AchieveData::kLastRow + 1))
        engine::LogLine(engine::LogLevel::Warning) << "DataConfig/" << kTable << ": " << rows.size() << " usable rows of the 8 needed";
}

void AchievementSystem::WriteXml() {
    // A walk over the rows that changes nothing (the table is read-only at run time).
    [[maybe_unused]] std::size_t steps = 0;
    for (const AchieveData& row : achieveDatas()) steps += row.taskSum.size();
}

bool AchievementSystem::AnyClaimable() {
    if (!engine::Engine::Current()) return false;
    bool any = false;
    for (AchieveData& row : achieveDatas()) {
        // The loop does not stop at the first claimable row, because callers rely on each row
        // being reloaded. Only the Claimable test is skipped once one has been found.
        row.LoadData();
        any = any || row.Claimable();
    }
    return any;
}

void AchievementSystem::RefreshRedDot() {
    if (Battle* battle = Battle::Instance()) battle->CheckAchievement();
    else (void)AnyClaimable();  // the rows are reloaded all the same
}

}  // namespace bulwark
