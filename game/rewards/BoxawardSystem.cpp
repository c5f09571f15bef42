/*
 * Loads the milestone table and keeps each milestone's claim state, in memory and in the
 * preferences store. Records and states are parallel lists joined by position, and `NowTarget` is
 * the position of the current milestone, or -1 when all are passed. InitBoxawardXml must run
 * first: it fills both lists, brings stored values into range and then calls Refresh. Refresh
 * marks reached milestones as claimable up to the target, and TakeFirstCanGet turns the first
 * claimable one into a claimed one. Counters come from DataManager and are read again on each
 * check.
 */
#include "game/rewards/BoxawardSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"
#include "engine/resources/Resources.h"
#include "game/combat/ZombieDeadCountTips.h"
#include "game/foundation/DataChange.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <algorithm>

namespace bulwark {

namespace {

// Serves as both the resource name under DataConfig and the name in the log lines.
constexpr const char* kTable = "BoxAward";

// The state lives with the engine, so a fresh engine (a test, a new process) starts empty.
struct BoxawardState final : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 400;
    BoxawardSystem::State state;
};

// The key is built from the position in the loaded list, not from the record's ID, so saved states
// follow the order of the records.
engine::BuiltPrefKey<int> StateKey(std::size_t position) { return IndexedKey::BoxawardState.At(static_cast<int>(position)); }

// Why a record cannot be used, or null when it can.
const char* Malformed(const BoxawardData& r) {
    if (r.ID < 1 || r.ID > 10) return "its ID is not a milestone kind 1..10";
    if (r.Value1 <= 0) return "its Value1 is not above 0";
    if (r.AwardContent.empty()) return "it has no AwardContent";
    if (r.AwardCount.size() != r.AwardContent.size()) return "its AwardCount and AwardContent differ in length";
    if (r.Icon.size() != r.AwardContent.size()) return "its Icon and AwardContent differ in length";
    return nullptr;
}

}  // namespace

const XmlSchema<BoxawardData>& BoxawardData::Schema() {
    // Built on the first call and shared afterwards; each table field is tied to the member it
    // fills.
    static const XmlSchema<BoxawardData> schema = XmlSchema<BoxawardData>("BoxAward")
                                                      .Field("ID", &BoxawardData::ID)
                                                      .Field("Locked", &BoxawardData::Locked)
                                                      .Field("Value1", &BoxawardData::Value1)
                                                      .Field("AwardContent", &BoxawardData::AwardContent)
                                                      .Field("AwardCount", &BoxawardData::AwardCount)
                                                      .Field("Icon", &BoxawardData::Icon);
    return schema;
}

BoxawardSystem::State& BoxawardSystem::Get() { return engine::Engine::Current()->Get<BoxawardState>().state; }

// Can be called again, as both lists are cleared before they are filled. The records must come
// first, because their number sets the range of `NowTarget` and the number of states.
void BoxawardSystem::InitBoxawardXml() {
    State& s = Get();
    s.boxawardDatas.clear();
    // Without the table the list stays empty, and the clamp below then gives a target of -1, the
    // value for all milestones passed.
    if (engine::Engine::Current()->GetResources().Contains(std::string("DataConfig/") + kTable)) {
        std::vector<BoxawardData> loaded = DataChange::ParseXmlData<BoxawardData>(kTable, "BoxAwards", "BoxAward");
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            if (const char* why = Malformed(loaded[i])) {
                engine::LogLine(engine::LogLevel::Warning) << "DataConfig/" << kTable << ": record " << i << " skipped: " << why;
                continue;
            }
            s.boxawardDatas.push_back(std::move(loaded[i]));
        }
    }
    const int count = static_cast<int>(s.boxawardDatas.size());
    const int stored = GamePrefs::GetInt(RecorderKey::NowTarget);
    // With 5 records a stored 9 becomes 4 and a stored -3 becomes -1. The corrected value is kept
    // in memory and not written back here.
    s.NowTarget = std::clamp(stored, -1, count - 1);
    if (s.NowTarget != stored)
        engine::LogLine(engine::LogLevel::Warning) << "NowTarget " << stored << " is outside -1.." << count - 1 << "; read as "
                                                   << s.NowTarget;
    s.boxawardStates.clear();
    for (std::size_t i = 0; i < s.boxawardDatas.size(); ++i) {
        const int saved = GamePrefs::GetInt(StateKey(i));
        // The number is cast to GetState below, so it has to be one of the three values first.
        const int state = std::clamp(saved, 0, 2);
        if (state != saved)
            engine::LogLine(engine::LogLevel::Warning) << "BoxawardState" << i << " " << saved << " is outside 0..2; read as " << state;
        s.boxawardStates.push_back(static_cast<GetState>(state));
    }
    // Must come last: it indexes both lists and marks milestones that the counters already meet.
    Refresh();
}

// Each kind is compared with the same DataManager field that Counter returns for it, so a new kind
// has to be added to both. Without a DataManager nothing counts as reached.
bool BoxawardSystem::IsReached(const BoxawardData& record) {
    const DataManager* data = DataManager::Instance();
    if (!data) return false;
    const int target = record.Value1;
    switch (record.ID) {
        case 1: return data->deadZombieCount >= target;
        case 2: return data->CheckInCount >= target;
        case 3: return data->BuyFortCount >= target;
        case 4: return data->DrawCount >= target;
        case 5: return data->UseThunderCount >= target;
        // The only kind with a lowered target; the comparison is made in floats, as the discount
        // can give a fraction.
        case 6: return data->GlodCost >= DiscountedTarget(target);
        case 7: return data->KillBossCount >= target;
        case 8: return data->AbleUpgradeCount >= target;
        case 9: return data->PassLevel >= target;
        case 10: return data->LoseCount >= target;
        default: return false;
    }
}

void BoxawardSystem::Refresh() {
    State& s = Get();
    if (s.NowTarget == -1) return;
    // Only the milestones up to the current target: the milestone page moves the target on.
    const std::size_t last = std::min(static_cast<std::size_t>(std::max(s.NowTarget, 0)) + 1, s.boxawardDatas.size());
    for (std::size_t i = 0; i < last; ++i) {
        const BoxawardData& record = s.boxawardDatas[i];
        if (record.ID < 1 || record.ID > 10) continue;
        // Claimed milestones are left alone, as their counters still meet the target and would
        // make them claimable again.
        if (!IsReached(record) || s.boxawardStates[i] == GetState::Got) continue;
        s.boxawardStates[i] = GetState::CanGet;
        GamePrefs::SetInt(StateKey(i), static_cast<int>(GetState::CanGet));
        // Runs for each reached milestone not yet claimed, including those that were claimable
        // before this call.
        if (ZombieDeadCountTips* counter = ZombieDeadCountTips::Instance()) counter->ShowRedPoint();
    }
}

// Writes every state, including those that the milestone page has changed only in memory.
void BoxawardSystem::SaveData() {
    State& s = Get();
    GamePrefs::SetInt(RecorderKey::NowTarget, s.NowTarget);
    for (std::size_t i = 0; i < s.boxawardStates.size(); ++i) GamePrefs::SetInt(StateKey(i), static_cast<int>(s.boxawardStates[i]));
}

// Returns a float for every kind because the gold counter is one; an unknown kind or a missing
// DataManager gives 0.
float BoxawardSystem::Counter(int kind) {
    const DataManager* data = DataManager::Instance();
    if (!data) return 0.0f;
    switch (kind) {
        case 1: return static_cast<float>(data->deadZombieCount);
        case 2: return static_cast<float>(data->CheckInCount);
        case 3: return static_cast<float>(data->BuyFortCount);
        case 4: return static_cast<float>(data->DrawCount);
        case 5: return static_cast<float>(data->UseThunderCount);
        case 6: return data->GlodCost;
        case 7: return static_cast<float>(data->KillBossCount);
        case 8: return static_cast<float>(data->AbleUpgradeCount);
        case 9: return static_cast<float>(data->PassLevel);
        case 10: return static_cast<float>(data->LoseCount);
        default: return 0.0f;
    }
}

float BoxawardSystem::DiscountedTarget(int target) {
    const float d = GamePrefs::GetFloat(RecorderKey::rankAddition_DISCOUNT);
    // The stored discount is a percentage: 10 turns a target of 2000 into 90 * 2000 / 100 = 1800.
    return (100.0f - d) * static_cast<float>(target) / 100.0f;
}

// `index` is an exclusive end, and a negative one counts nothing. For the states Got, CanGet,
// CanGet, Count(2) is 1 and Count(3) is 2.
int BoxawardSystem::Count(int index) {
    const State& s = Get();
    const std::size_t end = std::min(static_cast<std::size_t>(std::max(index, 0)), s.boxawardStates.size());
    return static_cast<int>(std::count(s.boxawardStates.begin(), s.boxawardStates.begin() + static_cast<std::ptrdiff_t>(end), GetState::CanGet));
}

// Covers the whole list, so a claimable milestone at the current target is included, unlike in a
// count that stops at the target.
int BoxawardSystem::CanGetCount() { return Count(static_cast<int>(Get().boxawardStates.size())); }

// Claims in table order and returns the position, or -1 when nothing is claimable. It pays nothing
// itself: the caller has to pay the chest at that position.
int BoxawardSystem::TakeFirstCanGet() {
    State& s = Get();
    for (std::size_t i = 0; i < s.boxawardStates.size(); ++i) {
        if (s.boxawardStates[i] != GetState::CanGet) continue;
        s.boxawardStates[i] = GetState::Got;
        // Stored in the same step as the change in memory, so the claim does not depend on a later
        // SaveData.
        GamePrefs::SetInt(StateKey(i), static_cast<int>(GetState::Got));
        return static_cast<int>(i);
    }
    return -1;
}

// Reads the states as they stand and does not check the counters, so newly reached milestones show
// only after a Refresh or the page's own walk.
bool BoxawardSystem::AnyClaimable() {
    const State& s = Get();
    return std::any_of(s.boxawardStates.begin(), s.boxawardStates.end(), [](GetState g) { return g == GetState::CanGet; });
}

}  // namespace bulwark
