#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// Two rings turning against each other (a decoration): the outer +45 degrees a second, the
/// inner -45, about the screen axis, on real time, while enabled.
class ChallengeRotate : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> outside;
    engine::Handle<engine::GameObject> inside;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bulwark
