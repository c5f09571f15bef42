#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace bulwark {

/// The targeting part of a fort, on its root: picks the nearest attackable zombie, turns the
/// root towards it (fort models face the root's -z, so the root's forward points from the
/// target to the fort), and keeps the fort's level label over it on the screen.
class TankController : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> lvAnchor;  ///< its x and z place the level label
    engine::Handle<engine::GameObject> aimTarget; ///< the held target, null when none
    engine::Handle<engine::GameObject> lvText;    ///< the level label, made on first enable
    int length = 0;                               ///< digits of the fort level, minus one

    /// Starts searching for a target (without stopping anything that runs).
    void AimNearestBrick();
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
