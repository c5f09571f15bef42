#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The matching overlay's spinner: a turn of −45° every 0.2 s, ignoring the time scale.
class BattleLoading : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Turn();
};

}  // namespace bulwark
