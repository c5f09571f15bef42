#pragma once
#include "engine/core/Component.h"

namespace bulwark {

class TankAnimation;
class TankController;

/// The weapon of a fort, on its model child "RealTank": the fort's level, its fire interval
/// and attack (from the fort's template), and whether it may fire. A fort's fire power is
/// `shootAtack / shootRate`.
class ShootBall3D : public engine::Behaviour {
public:
    engine::Handle<TankAnimation> ani;        ///< the model's animation
    engine::Handle<TankController> tController;
    bool shootSwitch = false;  ///< firing allowed
    float shootAtack = 1.0f;   ///< base attack per shot
    float shootRate = 0.5f;    ///< seconds between shots
    int fortLv = 1;            ///< 1 to 50
    bool ownFort = true;       ///< the player's fort (false: an opponent's)

    /// Stops firing and returns the model to "Idle" (the player picked the fort up).
    void StopShoot();
    /// Double animation speed while the speed-up boost runs.
    void SpeedUp();
    void StopSpeedUp();

    /// Attack per second of this weapon.
    [[nodiscard]] float FirePower() const noexcept { return shootAtack / shootRate; }

    void Describe(nlohmann::json& out) const override;
};

}  // namespace bulwark
