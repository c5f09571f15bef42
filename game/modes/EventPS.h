#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// An object of the UFO event that pulses: a punch of its scale by 0.1 over 0.5 s, back and
/// forth for ever, from its first frame.
class EventPS : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace bulwark
