#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace bulwark {

class ShootBall3D;
class TankAnimation;

/// What a fort template's model and weapon carry beyond its rate and attack: the art kit's
/// model of its level, the weapon kind of that model, one muzzle per barrel, the projectile
/// pool or beam, the shot sound and, for bomb forts, the attack key frame.
struct WeaponSetup {
    WeaponSetup() = delete;

    /// Fits the weapon on `model` (the fort's "RealTank") for `level`.
    static void Apply(engine::Scene& scene, engine::GameObject& model, ShootBall3D& weapon, TankAnimation& ani,
                      int level);
};

}  // namespace bulwark
