#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// Who fires the physics balls in the main mode: while numbered or holiday bricks are on
/// the field, the forts of the front row (the firing slots 10 to 14) run their ball fire loop
/// beside their own weapon, along their facing; once no brick is left the loops stop. The
/// other forts, and every fort while no brick is there, only use their weapons.
class BrickFire : public engine::Behaviour {
public:
    static constexpr int kFirstFiringSlot = 10;
    static constexpr float kCheckSeconds = 0.1f;

    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// Looks at the field once: starts or stops the loops.
    void Check();
    /// True while the front row fires balls.
    [[nodiscard]] bool IsFiring() const noexcept { return firing_; }

private:
    bool firing_ = false;
};

}  // namespace bulwark
