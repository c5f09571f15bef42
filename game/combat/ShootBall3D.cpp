#include "game/combat/ShootBall3D.h"

#include "game/combat/TankAnimation.h"

#include <nlohmann/json.hpp>

namespace bulwark {

void ShootBall3D::StopShoot() {
    shootSwitch = false;
    if (auto* a = ani.Get()) a->DoIdle();
}

void ShootBall3D::SpeedUp() {
    if (auto* a = ani.Get()) a->SetAnimationSpeed(2.0f);
}

void ShootBall3D::StopSpeedUp() {
    if (auto* a = ani.Get()) a->SetAnimationSpeed(1.0f);
}

void ShootBall3D::Describe(nlohmann::json& out) const {
    out["fortLv"] = fortLv;
    out["shootRate"] = shootRate;
    out["shootAtack"] = shootAtack;
    out["shootSwitch"] = shootSwitch;
}

}  // namespace bulwark
