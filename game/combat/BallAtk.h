#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The attack a physics ball carries: what a brick it touches loses. Set by the weapon that
/// fires the ball.
class BallAtk : public engine::Behaviour {
public:
    float atk = 0.0f;
};

}  // namespace bulwark
