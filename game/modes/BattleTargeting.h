#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The battle field's aiming switch, read by the fort controller's aiming; set on the scene
/// object only.
class BattleTargeting : public engine::Behaviour {
public:
    [[nodiscard]] static BattleTargeting* Instance();

    bool targeting_self = false;

    void Awake() override;
};

}  // namespace bulwark
