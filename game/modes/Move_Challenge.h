#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// Pushes a challenge level's brick wall towards the bottom line: a step of `speed` along +z
/// in 0.5 s, then 0.5 s of rest, for as long as it is enabled.
class Move_Challenge : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> brick;  ///< the wall
    float speed = 1.0f;

    void OnEnable() override;

private:
    engine::Routine Step();
};

}  // namespace bulwark
