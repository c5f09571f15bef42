#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// An end line of the battle field: the first landed brick that reaches it decides the
/// battle (a brick running to the opponent wins it, one running to the player loses it).
class BattleEndTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace bulwark
