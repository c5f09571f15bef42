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

    void Awake() override;
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// Stops firing, hides the beam and returns the model to "Idle" (the player picked the fort up).
    void StopShoot();
    /// Double animation speed while the speed-up boost runs.
    void SpeedUp();
    void StopSpeedUp();

    /// Attack per second of this weapon.
    [[nodiscard]] float FirePower() const noexcept { return shootAtack / shootRate; }
    /// The target of the current volley, null when none.
    [[nodiscard]] Zombie* ControllerTarget() const { return targetCell_ ? targetCell_->Get() : nullptr; }

private:
    engine::Routine ShootZombie();
    [[nodiscard]] float SpeedFactor() const;
    void PlayShot() const;
    void FlashMuzzle();

    // The target of the current volley, shared with the fire lines in flight: a line arriving
    // after its fort left the board still hits the last target that fort held.
    std::shared_ptr<ZombieRef> targetCell_ = std::make_shared<ZombieRef>();
    engine::RoutineHandle shootCoroutine_;
};

}  // namespace bulwark
