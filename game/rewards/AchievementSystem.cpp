#include "game/rewards/AchievementSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"
#include "engine/resources/Resources.h"
#include "game/foundation/DataChange.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <string>

namespace bulwark {

namespace {

constexpr const char* kTable = "AchieveData";

// The rows live with the engine, so a fresh engine (a test, a new process) starts empty.
struct AchieveTable final : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 410;
    std::vector<AchieveData> rows;
};

}  // namespace

const XmlSchema<AchieveData>& AchieveData::Schema() {
    static const XmlSchema<AchieveData> schema = XmlSchema<AchieveData>("AchieveData")
                                                     .Field("itemID", &AchieveData::itemID)
                                                     .Field("rewardType", &AchieveData::rewardType)
                                                     .Field("rewardNum", &AchieveData::rewardNum)
                                                     .Field("plantLevel", &AchieveData::plantLevel)
                                                     .Field("taskSum", &AchieveData::taskSum);
    return schema;
}

std::vector<AchieveData>& AchievementSystem::achieveDatas() { return engine::Engine::Current()->Get<AchieveTable>().rows; }

void AchievementSystem::AddCurTaskNum(int id, int num) {
    if (!engine::Engine::Current()) return;
    const auto key = IndexedKey::CurTaskNum.At(id);
    GamePrefs::SetInt(key, GamePrefs::GetInt(key) + num);
}

void AchievementSystem::OnFortGenerate(int fortLv, int num) {
    // The achievement items that count forts reaching these levels.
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
    rows.clear();
    if (!engine::Engine::Current()->GetResources().Contains(std::string("DataConfig/") + kTable)) {
        engine::LogLine(engine::LogLevel::Warning) << "AchievementSystem: no table DataConfig/" << kTable;
        return;
    }
    rows = DataChange::ParseXmlData<AchieveData>(kTable, "AchieveDatas", "AchieveData");
}

void AchievementSystem::WriteXml() {
    // A walk over the rows that changes nothing (the table is read-only at run time).
    [[maybe_unused]] std::size_t steps = 0;
    for (const AchieveData& row : achieveDatas()) steps += row.taskSum.size();
}

}  // namespace bulwark
