#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The battle's tap area: holds the power mode that doubles the battle balls' attack.
class BattleTargetingSelf : public engine::Behaviour {
public:
    [[nodiscard]] static BattleTargetingSelf* Instance();
    /// True while the power mode is on (false without the tap area).
    [[nodiscard]] static bool IsBowing();

    bool bowing = false;  ///< the power mode

    void Awake() override;
};

}  // namespace bulwark
