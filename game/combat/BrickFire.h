#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

class Plantform3D;

/// Who fires the physics balls in the main mode: while numbered or holiday bricks are on
/// the field, the forts of the front row (the firing slots 10 to 14) turn to the nearest
/// brick and run their ball fire loop along their facing (their own weapon idles without a
/// zombie held); once no brick is left the loops stop and they aim at zombies again. The
/// other forts, and every fort while no brick is there, only use their weapons.
class BrickFire : public engine::Behaviour {
public:
    static constexpr int kFirstFiringSlot = 10;
    static constexpr float kCheckSeconds = 0.1f;

    [[nodiscard]] static BrickFire* Instance();

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// Looks at the field once: starts or stops the loops.
    void Check();
    /// True when `fort` stands on a firing slot while the front row fires balls: it aims at
    /// the nearest brick rather than at a zombie.
    [[nodiscard]] static bool AimsAtBricks(const engine::GameObject& fort);
    /// True while the front row fires balls.
    [[nodiscard]] bool IsFiring() const noexcept { return firing_; }

private:
    void StartLoops(Plantform3D& board);

    bool firing_ = false;
};

}  // namespace bulwark
