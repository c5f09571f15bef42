#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace bulwark {

/// The weapon of a fort of the flat (two-dimensional) board: bursts of `shootNumber` balls
/// 0.1 s apart along its up axis, every `shootRate` seconds, while `shootSwitch` is on (the
/// flat board sets it). Balls are made from `ball` under "BallParent".
class ShootBall : public engine::Behaviour {
public:
    std::string ball;  ///< the 2D ball's template
    engine::Handle<engine::GameObject> ballParent;
    engine::Handle<engine::GameObject> generagePos;   ///< the child "generatePos"
    engine::Handle<engine::GameObject> generagePos2;  ///< the child "generatePos2"
    bool shootSwitch = false;
    float shootAtack = 1.0f;
    float shootRate = 0.5f;
    float shootSpeed = 500.0f;  ///< the launch force
    int shootNumber = 1;        ///< balls per burst
    bool shootDouble = false;   ///< also fire from `generagePos2`
    int fortLv = 1;

    void Start() override;
    /// Shots fired so far (each one or two balls).
    [[nodiscard]] int ShotCount() const noexcept { return shots_; }

private:
    engine::Routine Shoot();
    void FireOne();
    void MakeBall(engine::GameObject* at, float atk);

    int shots_ = 0;
};

}  // namespace bulwark
