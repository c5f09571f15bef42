#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace bulwark {

class FortGenerate;
class Plantform;
class ShootBall;
class TankController;

/// The board behaviour of a fort of the flat board. A press (slot idle, game running) lifts
/// the fort, a drag carries it under the finger, and the release acts on the first screen
/// element under the finger: the trash can offers it for sale, an empty slot takes it, a
/// fort of another level swaps with it, one of the same level merges with it, anything else
/// snaps it back. Forts fire only on the shooting slots 10 to 14.
class TankMerge : public engine::Behaviour {
public:
    static constexpr float kMergeSideSeconds = 0.15f;
    static constexpr float kMergeMeetSeconds = 0.2f;
    static constexpr float kMergeSideOffset = 50.0f;  ///< canvas units the two forts step apart
    static constexpr float kCooldownSeconds = 0.2f;   ///< real time after a release before the next press
    /// Where a fort stands on a parking slot after a move, from the slot's centre.
    static constexpr glm::vec3 kMoveParkingOffset{0.0f, -12.0f, -1.0f};

    engine::Handle<engine::GameObject> canvas;  ///< "Canvas", taken before the first frame
    glm::vec3 initPos{0.0f};                    ///< the rest position (local to the slot)
    engine::Handle<ShootBall> shootBall;        ///< the weapon on "RealTank"
    engine::Handle<Plantform> plantform;
    engine::Handle<FortGenerate> fortGenerate;
    engine::Handle<TankController> tankController;
    int plantformIndex = -1;
    bool mouseCD = true;

    void Awake() override;
    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

    /// Snap back: rest position, slot idle, firing again on a shooting slot.
    void ResetFort();
    /// The sell pop's put-back: a snap back that also straightens a fort on a parking slot.
    void ResetSelf();
    /// Empties the fort's slot, destroys the fort and saves the board (the sell pop's sale).
    void ClearSelf();
    /// Hands the fort to the board's sell pop, or snaps it back when the pop is missing or busy.
    void OfferForSale();
    /// The fort's level, read from its name "fort" + level + "(C...".
    [[nodiscard]] int NameLevel() const;
    /// Turns the fort's press target on or off (off while it grows).
    void SetColliderOn(bool on);
    /// The z turn a fort on a parking slot takes for a slot turned by `parentZ` degrees.
    [[nodiscard]] static float RotationCorrection(float parentZ);

    [[nodiscard]] bool IsPressAccepted() const noexcept { return pressAccepted_; }

private:
    [[nodiscard]] bool InputPaused() const;
    [[nodiscard]] int SlotState(int index) const;
    void SetFiring(bool on);
    void PlaceOn(int index);
    void Move(int next);
    void Swap(int next, TankMerge& other);
    void Merge(int next, TankMerge& other);
    void CompleteMerge(int next, int level);
    [[nodiscard]] int SlotUnder(glm::vec2 screen, bool& overTrash) const;
    engine::Routine MouseCD();

    bool pressAccepted_ = false;
    bool merging_ = false;
    engine::Handle<engine::GameObject> mergeTarget_;
};

}  // namespace bulwark
