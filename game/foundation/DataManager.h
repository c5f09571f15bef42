#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <functional>
#include <vector>

namespace bulwark {

/// The ten statistics counters of the main scene that the daily tasks and milestone chests
/// test. Each is kept under the key of its own name; a feature that counts an event adds to
/// the field, writes the key at once and calls `RaiseCountersChanged`.
class DataManager : public engine::Behaviour {
public:
    /// Called with the kill count after each kill.
    using OnDeadZombieValueChanged = std::function<void(int num)>;

    [[nodiscard]] static DataManager* Instance();

    int deadZombieCount = 0;
    int BuyFortCount = 0;
    int CheckInCount = 0;
    int DrawCount = 0;
    float GlodCost = 0.0f;  ///< gold charged after discount; stored as text ("1.234568E+07")
    int KillBossCount = 0;
    int UseThunderCount = 0;
    int AbleUpgradeCount = 0;
    int PassLevel = 0;
    int LoseCount = 0;

    /// The one subscriber of the kill event (set, not added, by the kill-counter display).
    OnDeadZombieValueChanged onDeadZombieValueChanged;

    /// Registers the instance and loads the counters (absent keys read as 0).
    void Awake() override;
    /// Writes all ten counters and flushes the store.
    void SaveData();
    /// Raises the kill event with the current `deadZombieCount`.
    void DeadZombieAcc();

    /// Runs `fn` whenever a counter changed (the milestone chests re-test their thresholds),
    /// until the subscription ends.
    [[nodiscard]] engine::Subscription AddCountersListener(std::function<void()> fn) {
        return countersChanged_.Connect(std::move(fn));
    }
    void RaiseCountersChanged() { countersChanged_.Emit(); }

private:
    engine::Signal<> countersChanged_;
};

/// Whether an achievement step's reward was taken.
enum class SaveCurState { CANGET = 0, GOT = 1 };

/// An achievement's saved progress ("CurTaskNum", "AchieveSaveState", "AchieveSaveBtnLevel" + id).
struct SaveData {
    int curtasknum = 0;
    SaveCurState saveCurState = SaveCurState::CANGET;
    int curBtnlevel = 0;
};

}  // namespace bulwark
