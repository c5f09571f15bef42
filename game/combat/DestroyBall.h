#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// A zone that takes balls out of play: a ball on the ball layer (9) that enters it flying
/// back faster than 10 units a second leaves 0 to 0.2 s later (back to its pool, or
/// destroyed when it is of no pool). A ball put away meanwhile is left alone in its next use.
class DestroyBall : public engine::Behaviour {
public:
    static constexpr int kBallLayer = 9;
    static constexpr float kMinForwardSpeed = 10.0f;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine DestroyBall3D(engine::Handle<engine::GameObject> trans, int appearance);
};

}  // namespace bulwark
