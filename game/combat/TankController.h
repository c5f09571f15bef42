#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/combat/Zombie.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace bulwark {

/// The targeting part of a fort, on its root: picks the nearest zombie past the attack line,
/// turns the root towards it (fort models face the root's -z, so the root's forward points
/// from the target to the fort), and keeps the fort's level label over it on the screen.
///
/// Its aiming runs as three kinds of steps: searching (a look every 0.1 s of game time until a
/// target is held), turning (towards the target, once a frame, paused while the player aims by
/// hand) and tracking (following the held target once a frame); `StopAimNearestBrick` leaves
/// it idle, and the weapon then does not fire. The steps are kept in a small list of the fort's
/// own in the order they began and run after the frame's routines (in `LateUpdate`), so a
/// re-aim after every kill changes state instead of stopping and starting routines. A step
/// begun in a frame first runs in the next one; one begun from a call runs its first part at
/// once, as a started routine would.
class TankController final : public engine::Behaviour {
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
    /// Every fort of the board's front row (the firing slots) starts its search again.
    static void ReaimFrontRow();
    /// A zombie that can be aimed at and where it stands.
    struct Candidate {
        Zombie* zombie;
        glm::vec3 position;
    };
    /// The generator's zombies past the attack line that can be aimed at, in arrival order.
    [[nodiscard]] static std::vector<Candidate> Candidates();

    /// Clears the target, stops aiming and searches again.
    void ChangeTarget();
    /// The same, choosing among `field` (the `Candidates()` of this moment; a re-aim of every
    /// fort looks the field up once).
    void ChangeTarget(const std::vector<Candidate>& field);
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
    /// An opponent's fort in the IO battle: stops the zombie search and turns, in phases of a
    /// few seconds, towards the nearest brick and towards the brick nearest to the opponent's
    /// middle platform, until the fort is destroyed.
    void IOBattleAim();
    [[nodiscard]] bool IsIOBattleAiming() const { return ioAim_.IsRunning(); }

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class AimKind : std::uint8_t { Search, Turn, Track };
    struct AimStep {
        AimKind kind;
        std::uint64_t setOnFrame = 0;  // a wait never ends in the frame it began
        double until = 0.0;            // a search's next look, in game time
        glm::vec3 direction{0.0f};     // a turn's target direction
        bool dead = false;
    };
    // Each returns true when its step has ended (finished, or stopped from inside).
    bool SearchStep(std::size_t index);
    bool TurnStep(const glm::vec3& direction);
    bool TrackStep();
    void BeginSearch();
    void BeginTrack();
    void Push(AimStep step);
    void StopAim();
    void StopTurns();
    [[nodiscard]] int FortLevel() const;
    [[nodiscard]] glm::vec3 LabelPoint() const;
    void SetForward(const glm::vec3& forward);
    engine::Routine IOBattleAimIE();
    engine::Routine TurnTowards(engine::Handle<engine::GameObject> target, float* phase);

    engine::RoutineHandle ioAim_;

    std::vector<AimStep> aim_;  // the running steps, in the order they began
    const std::vector<Candidate>* field_ = nullptr;  // during ChangeTarget(field): the field to choose from
    bool stepping_ = false;     // inside LateUpdate's pass over aim_
};

}  // namespace bulwark
