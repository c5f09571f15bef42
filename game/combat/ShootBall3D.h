#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/combat/Zombie.h"

#include <memory>
#include <string>
#include <vector>

namespace bulwark {

class LaserBullet;
class TankAnimation;
class TankController;

/// A fort's weapon kind.
enum class Bullet : int { FireLine = 0, Bezier = 1, Laser = 2 };

/// The weapon of a fort, on its model child "RealTank": it fires, at the fort's own interval,
/// at the target its `TankController` holds at the start of each volley. A volley fires once
/// per muzzle: fire lines that hit on arrival, one arcing bomb launched on the attack
/// animation's key frame, or a laser beam that stays on its target. A fort's fire power is
/// `shootAtack / shootRate`.
class ShootBall3D : public engine::Behaviour {
public:
    engine::Handle<TankAnimation> ani;        ///< the model's animation
    engine::Handle<TankController> tController;
    Bullet bulletType = Bullet::FireLine;
    bool shootSwitch = false;  ///< firing allowed (off while coming out and while dragged)
    float shootAtack = 1.0f;   ///< base attack per shot
    float shootRate = 0.5f;    ///< seconds between volleys
    int fortLv = 1;            ///< 1 to 50
    bool ownFort = true;       ///< the player's fort (false: an opponent's)
    std::vector<engine::Handle<engine::GameObject>> bulletGenerate;  ///< muzzles; one shot each per volley
    std::string poolName;      ///< pool of the fire lines or bombs
    std::string bulletPrefab;  ///< template of the laser beam (laser forts)
    std::string shootAudio;    ///< the shot's clip
    engine::Handle<engine::GameObject> fireParticle;  ///< the muzzle flash
    float pointAdd = 1.0f;     ///< challenge-stage attack factor, read when the weapon becomes active
    engine::Handle<LaserBullet> laser;  ///< the fort's one beam (laser forts)

    // Physics balls: one per tap in the IO battle, and the ball fire loop `Shoot`.
    std::string ball;          ///< ball template used when the scene has no shop manager
    engine::Handle<engine::GameObject> ballParent;    ///< "BallParent", found when the weapon becomes active
    engine::Handle<engine::GameObject> generagePos;   ///< the balls' muzzle
    engine::Handle<engine::GameObject> generagePos2;  ///< the second muzzle, used when `shootDouble`
    float shootSpeed = 500.0f;  ///< the launch force of a ball (pushed with 0.7 of it)
    bool shootDouble = false;   ///< the ball loop also fires from `generagePos2`

    void Awake() override;
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// Stops firing, hides the beam and returns the model to "Idle" (the player picked the fort up).
    void StopShoot();
    /// Double animation speed while the speed-up boost runs.
    void SpeedUp();
    void StopSpeedUp();

    /// One IO-battle shot: a ball of the fort's level along the fort's facing, tagged "ownFort".
    void BattleShoot();
    /// Starts the ball fire loop `Shoot` unless it runs; it runs until stopped, or until the
    /// model is disabled or destroyed, and idles while firing is off.
    void StartShoot();
    void StopShootBalls();
    [[nodiscard]] bool IsShootingBalls() const { return ballCoroutine_.IsRunning(); }
    /// Forgets every trail of `go` and its children.
    static void ClearTrail(engine::GameObject* go);
    /// The direction the balls fly: the model's facing (models face their -z, towards the target).
    [[nodiscard]] glm::vec3 BallDirection() const;

    /// Attack per second of this weapon.
    [[nodiscard]] float FirePower() const noexcept { return shootAtack / shootRate; }
    /// The target of the current volley, null when none.
    [[nodiscard]] Zombie* ControllerTarget() const { return targetCell_ ? targetCell_->Get() : nullptr; }

private:
    engine::Routine ShootZombie();
    engine::Routine Shoot();
    engine::GameObject* MakeBall(engine::GameObject* muzzle, bool fromLoop);
    void Push(engine::GameObject& ball, float force) const;
    [[nodiscard]] float SpeedFactor() const;
    void PlayShot() const;
    void FlashMuzzle();

    // The target of the current volley, shared with the fire lines in flight: a line arriving
    // after its fort left the board still hits the last target that fort held.
    std::shared_ptr<ZombieRef> targetCell_ = std::make_shared<ZombieRef>();
    engine::RoutineHandle shootCoroutine_;
    engine::RoutineHandle ballCoroutine_;
};

}  // namespace bulwark
