#pragma once
#include "engine/core/Component.h"
#include "engine/storage/PrefKey.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace bulwark {
class ShootBall3D;
}

namespace bulwark {

/// The board: the platform slots, what stands on each (a fort, a crate or nothing) and each
/// slot's state. It saves the level of every slot after each change, rebuilds the forts
/// from the save before its first frame, and answers the board queries of the shop, the
/// drops, the rewards and combat. Other systems read the three parallel arrays directly.
class Plantform3D : public engine::Behaviour {
public:
    static constexpr int kIdle = 0;     ///< empty, or a fort that can be pressed
    static constexpr int kDragged = 1;  ///< the player's press on this slot's fort was accepted
    static constexpr int kBusy = 2;     ///< a fort is coming out, or the slot is in a running merge

    /// The scene's board; null outside the main scene.
    [[nodiscard]] static Plantform3D* Instance();

    std::vector<engine::Handle<engine::GameObject>> plantforms;     ///< slot anchors, index = slot
    std::vector<engine::Handle<engine::GameObject>> plantforms_go;  ///< occupant of each slot
    std::vector<int> goState;                                       ///< state of each slot
    std::string fullAlarm;                                          ///< template of the full-board flash
    std::vector<engine::Handle<engine::GameObject>> targetLight;    ///< same-level highlight per slot
    std::vector<engine::Handle<engine::GameObject>> doubleEffects;  ///< speed-up effect per slot

    void Awake() override;
    void Start() override;
    /// The board is saved when the game is paused and when it quits, so the forts that drops
    /// and crates put down without a save of their own survive the player leaving.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Rebuilds the forts from "plantform" + i; levels outside 1..template count leave the slot empty.
    void RestoreFort();
    /// Writes "plantform" + i for every slot: the fort's level, 0 for an empty slot or a crate.
    void SaveFort();
    /// True when every slot except the still-locked bases (the last "UnlockingBase") is occupied.
    [[nodiscard]] bool CheckFullFort() const;
    /// May start the trash hint when a buy finds the board full. The hint needs its finger,
    /// which the tutorial does not draw yet, so this does nothing for now: pausing the game
    /// for a hint that shows nothing would leave the player stuck.
    void CheckTrashGuide() {}
    /// May start the auto-merge hint when a buy finds the board full; like the trash hint it
    /// waits for the tutorial's finger, so it does nothing for now.
    void CheckAutoGuide() {}
    /// Flashes the full-board alarm once: a copy of `fullAlarm` under the board whose parts
    /// fade in to 0.49 and out again in 0.4 s each (real time), gone at the first part's end.
    void GenerateFullAlarm();
    /// Seconds of each half of the alarm's flash.
    static constexpr float kFullAlarmHalfSeconds = 0.4f;
    /// Indices of all empty slots (locked bases included), ascending.
    [[nodiscard]] std::vector<int> GetEmptyIndex() const;
    /// Anchors of all empty slots, ascending.
    [[nodiscard]] std::vector<engine::GameObject*> GetEmptySpace() const;
    /// True when slots 0 to 9 are all occupied.
    [[nodiscard]] bool CheckCount() const;
    /// The weakest fort (lowest level, lowest slot on ties) when it is below "maxFortLv" - 8, else null.
    [[nodiscard]] engine::GameObject* GetMinLevelFort() const;
    /// Summed fire power of the forts on the board; 5 for a board without forts.
    [[nodiscard]] float GetTotalLevel() const;
    /// Fire power of the template of level "maxFortLv".
    [[nodiscard]] float GetMaxLevel() const;
    /// Highlights the other slots holding a fort of `fortLv`.
    void ShowLight(int fortLv, int index);
    /// Hides every highlight.
    void CloseLight();
    /// Speed-up look on every fort.
    void SpeedUp();
    /// Normal look on every fort.
    void StopSpeedUp();
    /// Shows (only while the speed-up boost runs) or hides the speed-up effect of slot `index`.
    void CheckDoubleEffects(int index, bool isOn);

    [[nodiscard]] int SlotCount() const noexcept { return static_cast<int>(plantforms.size()); }
    /// The occupant of slot `index`, null when it is empty or out of range.
    [[nodiscard]] engine::GameObject* OccupantOf(int index) const;
    /// The level the save holds for slot `index` (0: empty or a crate).
    [[nodiscard]] int SlotLevel(int index) const;

    /// The preferences key of slot `index` ("plantform3").
    [[nodiscard]] static engine::BuiltPrefKey<int> SlotKey(int index);
    /// True for a crate (an occupant whose name contains "Package").
    [[nodiscard]] static bool IsCrate(const engine::GameObject& occupant);
    /// The weapon on a fort's "RealTank" child; null for crates and other objects.
    [[nodiscard]] static ShootBall3D* WeaponOf(const engine::GameObject* fort);
    /// A fort's level; 0 for null, crates and other objects.
    [[nodiscard]] static int LevelOf(const engine::GameObject* fort);

    void Describe(nlohmann::json& out) const override;

private:
    bool restored_ = false;  ///< the save was read back: until then a save would wipe it
};

}  // namespace bulwark
