#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PrefKey.h"

#include <string>
#include <vector>

namespace bulwark {

class ShootBall;
class TrashPop;

/// The flat board of the screen-space scene "FlatBoard": fifteen screen slots "plantform0"..
/// "plantform14", parking slots 0 to 9 (forts wait there and do not fire) and shooting slots
/// 10 to 14 (forts fire). It keeps the live board's save keys ("plantform" + i), so it shows
/// the player's own board, and takes over the older "plantform_shoot" + i store of the
/// shooting slots once, clearing each key it reads.
class Plantform : public engine::Behaviour {
public:
    static constexpr int kIdle = 0;
    static constexpr int kDragged = 1;
    static constexpr int kBusy = 2;
    static constexpr int kSlotCount = 15;
    static constexpr int kFirstShootingSlot = 10;
    static constexpr int kShootingSlots = 5;

    /// The scene's flat board; null in every other scene.
    [[nodiscard]] static Plantform* Instance();

    std::vector<engine::Handle<engine::GameObject>> plantforms;     ///< slot elements, index = slot
    std::vector<engine::Handle<engine::GameObject>> plantforms_go;  ///< occupant of each slot
    std::vector<int> goState;                                       ///< state of each slot
    std::vector<std::string> forts;  ///< the fort templates by level ("FlatBoard/fort1"..)
    bool targeting_self = false;
    int maxSpaceNumber = 10;  ///< the parking capacity
    engine::Handle<TrashPop> sellPop;  ///< the sell pop a release over "trashcan" opens

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Describe(nlohmann::json& out) const override;

    /// Rebuilds every slot from "plantform" + i, then moves each non-zero "plantform_shoot" + i
    /// onto shooting slot 10 + i, clearing that key and saving the board.
    void RestoreFort();
    /// Writes "plantform" + i for every slot (0 for an empty one).
    void SaveFort();
    /// True when the parking slots hold at least `maxSpaceNumber` forts; shooting slots never count.
    [[nodiscard]] bool CheckFullFort() const;
    /// The anchors of the empty parking slots, ascending.
    [[nodiscard]] std::vector<engine::GameObject*> GetEmptySpace() const;
    /// Summed fire power of the forts on the board; 5 for a board without forts.
    [[nodiscard]] float GetTotalLevel() const;

    [[nodiscard]] int SlotCount() const noexcept { return static_cast<int>(plantforms.size()); }
    [[nodiscard]] engine::GameObject* OccupantOf(int index) const;
    [[nodiscard]] int SlotLevel(int index) const;
    /// The template of `level`, or null outside 1..number of templates.
    [[nodiscard]] const std::string* TemplateOf(int level) const;

    [[nodiscard]] static bool IsShootingSlot(int index) noexcept { return index >= kFirstShootingSlot; }
    /// The weapon on a flat fort's "RealTank" child; null for anything else.
    [[nodiscard]] static ShootBall* WeaponOf(const engine::GameObject* fort);
    /// A flat fort's level; 0 for null and anything else.
    [[nodiscard]] static int LevelOf(const engine::GameObject* fort);

private:
    bool restored_ = false;
};

}  // namespace bulwark
