#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// A pooled effect (hit spark, explosion, lightning) that goes back to its pool `lifeSeconds`
/// of game time after each time it is taken out. A copy that belongs to no pool (the pepper
/// bomb's blast) is destroyed then.
class PooledEffect : public engine::Behaviour {
public:
    float lifeSeconds = 1.5f;

    void OnEnable() override;
};

}  // namespace bulwark
