#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The pooled coin that hops and spins where a normal zombie or an elite died (the gold was
/// already paid at the kill). Each time it is taken out: two hops (up and back, 0.2 s each
/// way), the second half as high, then it rises a little and goes back to the pool 1 s later
/// (game time). It spins about its own up axis at 360 degrees a second of game time.
class EnemyDeadCoin : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;

    float firstHop = 2.0f;   ///< the first hop's height, world units
    float secondHop = 1.0f;  ///< the second hop's height
    float rest = 0.3f;       ///< how much higher it waits after the hops
};

}  // namespace bulwark
