#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The challenge level's touch area: holding it is aiming (`Targeting.targeting_self`), which
/// turns the shooter towards the finger.
class ChallengeAimArea : public engine::Behaviour {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDisable() override;
};

}  // namespace bulwark
