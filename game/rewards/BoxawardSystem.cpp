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

constexpr const char* kTable = "BoxAward";

// The state lives with the engine, so a fresh engine (a test, a new process) starts empty.
struct BoxawardState final : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 400;
    BoxawardSystem::State state;
};

engine::BuiltPrefKey<int> StateKey(std::size_t position) { return IndexedKey::BoxawardState.At(static_cast<int>(position)); }

}  // namespace

const XmlSchema<BoxawardData>& BoxawardData::Schema() {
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

void BoxawardSystem::InitBoxawardXml() {
    State& s = Get();
    s.NowTarget = GamePrefs::GetInt(RecorderKey::NowTarget);
    s.boxawardDatas.clear();
    if (engine::Engine::Current()->GetResources().Contains(std::string("DataConfig/") + kTable))
        s.boxawardDatas = DataChange::ParseXmlData<BoxawardData>(kTable, "BoxAwards", "BoxAward");
    s.boxawardStates.clear();
    for (std::size_t i = 0; i < s.boxawardDatas.size(); ++i) {
        const int saved = GamePrefs::GetInt(StateKey(i));
        s.boxawardStates.push_back(saved >= 0 && saved <= 2 ? static_cast<GetState>(saved) : GetState::Lock);
    }
    Refresh();
}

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
        case 6: {
            const float d = GamePrefs::GetFloat(RecorderKey::rankAddition_DISCOUNT);
            return data->GlodCost >= (100.0f - d) * static_cast<float>(target) / 100.0f;
        }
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
        if (!IsReached(record) || s.boxawardStates[i] == GetState::Got) continue;
        s.boxawardStates[i] = GetState::CanGet;
        GamePrefs::SetInt(StateKey(i), static_cast<int>(GetState::CanGet));
        if (ZombieDeadCountTips* counter = ZombieDeadCountTips::Instance()) counter->ShowRedPoint();
    }
}

void BoxawardSystem::SaveData() {
    State& s = Get();
    GamePrefs::SetInt(RecorderKey::NowTarget, s.NowTarget);
    for (std::size_t i = 0; i < s.boxawardStates.size(); ++i) GamePrefs::SetInt(StateKey(i), static_cast<int>(s.boxawardStates[i]));
}

bool BoxawardSystem::AnyClaimable() {
    const State& s = Get();
    return std::any_of(s.boxawardStates.begin(), s.boxawardStates.end(), [](GetState g) { return g == GetState::CanGet; });
}

}  // namespace bulwark
