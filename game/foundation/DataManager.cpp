/*
 * Keeps the statistics counters in memory and mirrors them in the preferences store. Awake
 * registers the instance and fills the fields from their keys, so code that reads a counter has to
 * run after it. SaveData writes the fields back and then flushes once for the whole batch.
 */
#include "game/foundation/DataManager.h"

#include "engine/core/Engine.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <algorithm>

namespace bulwark {

DataManager* DataManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<DataManager>() : nullptr;
}

void DataManager::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    using K = RecorderKey;
    deadZombieCount = GamePrefs::GetInt(K::DeadZombieCount);
    BuyFortCount = GamePrefs::GetInt(K::BuyFortCount);
    CheckInCount = GamePrefs::GetInt(K::CheckInCount);
    DrawCount = GamePrefs::GetInt(K::DrawCount);
    // The one counter kept as text, so it is read through the text path. A missing key gives 0
    // without any text being parsed.
    GlodCost = GamePrefs::HasKey(K::GlodCost) ? GamePrefs::GetNumberText(K::GlodCost) : 0.0f;
    KillBossCount = GamePrefs::GetInt(K::KillBossCount);
    UseThunderCount = GamePrefs::GetInt(K::UseThunderCount);
    AbleUpgradeCount = GamePrefs::GetInt(K::AbleUpgradeCount);
    PassLevel = GamePrefs::GetInt(K::PassLevel);
    LoseCount = GamePrefs::GetInt(K::LoseCount);
}

void DataManager::SaveData() {
    using K = RecorderKey;
    GamePrefs::SetInt(K::KillBossCount, KillBossCount);
    GamePrefs::SetInt(K::PassLevel, PassLevel);
    GamePrefs::SetInt(K::LoseCount, LoseCount);
    GamePrefs::SetInt(K::AbleUpgradeCount, AbleUpgradeCount);
    GamePrefs::SetInt(K::UseThunderCount, UseThunderCount);
    GamePrefs::SetInt(K::BuyFortCount, BuyFortCount);
    GamePrefs::SetString(K::GlodCost, Conversion::GeneralText(GlodCost));
    GamePrefs::SetInt(K::DrawCount, DrawCount);
    GamePrefs::SetInt(K::CheckInCount, CheckInCount);
    GamePrefs::SetInt(K::DeadZombieCount, deadZombieCount);
    GamePrefs::Store().Flush();
}

// Adds nothing itself: the caller must already have raised deadZombieCount, since the subscriber
// is handed whatever the field holds now.
void DataManager::DeadZombieAcc() {
    if (onDeadZombieValueChanged) onDeadZombieValueChanged(deadZombieCount);
}

}  // namespace bulwark
