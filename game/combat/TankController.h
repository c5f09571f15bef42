#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/combat/Zombie.h"

#include <glm/glm.hpp>

namespace bulwark {

/// The targeting part of a fort, on its root: picks the nearest zombie past the attack line,
/// turns the root towards it (fort models face the root's -z, so the root's forward points
/// from the target to the fort), and keeps the fort's level label over it on the screen.
///
/// Its routines form three states: searching (every 0.1 s until a target is held), turning
/// (towards the target, paused while the player aims by hand) and tracking (following the
/// held target); `StopAimNearestBrick` leaves it idle, and the weapon then does not fire.
class TankController : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> lvAnchor;  ///< its x and z place the level label
    ZombieRef aimTarget;                          ///< the held target, null when none
    engine::Handle<engine::GameObject> lvText;    ///< the level label, made on first enable
    int length = 0;                               ///< digits of the fort level, minus one

    /// The held target, null when none (read by the weapon at each volley).
    [[nodiscard]] Zombie* AimTarget() const { return aimTarget.Get(); }

    /// Starts searching for a target (without stopping anything that runs).
    void AimNearestBrick();
    /// The same as AimNearestBrick.
    void DoFindTarget() { AimNearestBrick(); }
    /// Clears the target and stops every routine of the fort (searching, turning, tracking).
    void StopAimNearestBrick();
    /// Clears the target, stops the routines and searches again.
    void ChangeTarget();
    /// Chooses the target; returns its transform, or the fort's own when there is none.
    engine::Transform* GetNearestZombie();
    /// Chooses the target and starts turning towards it (or towards world +z).
    void RotateToBrick();
    /// Starts the turning routine towards `targetDirction` (ending a turn that runs).
    void StartRotate(glm::vec3 targetDirction);
    /// Starts the tracking routine.
    void StartLookAt();
    /// The nearest object tagged "Brick" (first found on ties), or the fort's own transform.
    engine::Transform* GetNearestBrick();
    /// The point of the first "floor" hit of a ray from the main camera through the pointer
    /// at `screen`; (0, 0, 0) without such a hit.
    [[nodiscard]] static glm::vec3 GetMousPos(const glm::vec2& screen);
    /// The player's forts in the IO battle do not aim.
    void BattleAim() {}

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine FindTraget();
    engine::Routine Rotate(glm::vec3 direction);
    engine::Routine LookAt();
    [[nodiscard]] int FortLevel() const;
    [[nodiscard]] glm::vec3 LabelPoint() const;
    void SetForward(const glm::vec3& forward);
};

}  // namespace bulwark
