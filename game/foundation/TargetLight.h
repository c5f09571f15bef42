#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The pulsing ring under a slot: while active it shrinks from its scale to 2.3 in 0.7 s of
/// game time, over and over; deactivated it stops and rests at 3.7, where the next pulse
/// starts.
class TargetLight : public engine::Behaviour {
public:
    static constexpr float kPulseTo = 2.3f;
    static constexpr float kPulseSeconds = 0.7f;
    static constexpr float kRestScale = 3.7f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bulwark
