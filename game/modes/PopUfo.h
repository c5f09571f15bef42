#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// An image of the UFO event that blinks while active: out in 0.45 s, back in 0.45 s, a
/// pause of 0.9 s, on real time.
class PopUfo : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    engine::Routine Blink();
};

}  // namespace bulwark
