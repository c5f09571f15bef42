#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <functional>

namespace bulwark {
class ShootBall3D;
class TankController;
}  // namespace bulwark

namespace bulwark {

class FortGenerate3D;
class FortManager3D;
class Plantform3D;

/// The board behaviour of a fort: turns a press, drag and release on the fort into a move
/// to an empty slot, a swap with a fort of another level, a merge with a fort of the same
/// level, or a snap back, keeping the board's arrays and save in step.
///
/// Input gates (G = `Gold.popCount` > 0, the fort's own 0.2 s real-time cooldown after its
/// last release, or a time scale of 0 outside the trash hint):
///   press    refused by G, by the press hint flags and by a slot that is not idle;
///            accepted: slot dragged, fort stops aiming and firing, equal levels light up
///   drag     ignored unless this fort's press was accepted; then refused by G and the
///            drag hint flags (the press flags plus the accelerate hint)
///   release  ignored unless this fort's press was accepted; then refused by G
/// A fort whose press was refused (a merging or coming-out fort, for one) therefore never
/// moves or lands anywhere, whatever the finger does.
class TankMerge3D : public engine::Behaviour {
public:
    int plantformIndex = -1;       ///< the slot the fort stands on; -1 until its come-out ends
    glm::vec3 initPos{0.0f};       ///< rest position: where a snap back puts the fort
    engine::Handle<ShootBall3D> shootBall;  ///< the weapon on "RealTank"
    glm::vec3 waitOffset{0.0f};
    glm::vec3 shootOffset{0.0f};   ///< added to the slot position when a move or swap places a fort
    engine::Handle<Plantform3D> platform;
    engine::Handle<FortGenerate3D> fortGenerate;
    engine::Handle<FortManager3D> fortManager;
    engine::Handle<TankController> tankController;
    bool mouseCD = true;           ///< touch allowed; false for 0.2 s of real time after a release

    /// Seconds a merge takes: the side step and the meeting move.
    static constexpr float kMergeSideSeconds = 0.15f;
    static constexpr float kMergeMeetSeconds = 0.2f;
    static constexpr float kMergeSideOffset = 1.5f;

    void OnEnable() override;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    /// Snap back: rest position, slot idle, aiming and firing again; ends the drag.
    void ResetFort();
    /// Hands the fort to the sell pop, or snaps it back when the pop is missing or busy.
    void OfferForSale();
    /// The same snap back (the sell pop's cancel).
    void ResetSelf();
    /// Empties the fort's slot, destroys the fort and saves the board (the sell pop's confirm).
    void ClearSelf();
    /// Plays the come-out animation; `onComeActionOver` runs when it ends.
    void DoComeOut(std::function<void()> onComeActionOver);
    /// The slot object under the pointer at `screen` (first ray hit tagged "plantform"), or null.
    [[nodiscard]] engine::GameObject* GetOverGO(const glm::vec2& screen) const;

    /// True while this fort's last press was accepted and the drag has not ended.
    [[nodiscard]] bool IsPressAccepted() const noexcept { return pressAccepted_; }
    /// True while this fort is moving into a merge it started.
    [[nodiscard]] bool IsMerging() const noexcept { return merging_; }

    void Describe(nlohmann::json& out) const override;

private:
    [[nodiscard]] bool InputPaused() const;
    [[nodiscard]] int Level() const;
    [[nodiscard]] int SlotState(int index) const;
    void SetLabelVisible(bool visible);
    void Aim();
    void Move(int next, engine::GameObject& slot);
    void Swap(int next, TankMerge3D& other);
    void Merge(int next, TankMerge3D& other);
    void CompleteMerge();
    engine::Routine MouseCD();

    bool pressAccepted_ = false;
    bool merging_ = false;
    // The running merge: the other fort, its slot, its level and where the two meet.
    engine::Handle<engine::GameObject> mergeTarget_;
    int mergeIndex_ = -1;
    int mergeLevel_ = 0;
    glm::vec3 mergePoint_{0.0f};
};

}  // namespace bulwark
