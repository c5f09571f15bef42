#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// On the pepper bomb's model: tells the pepper button whether the bomb is on screen, with a
/// diagnostic line at each change.
class CheckPepperVisible : public engine::Behaviour {
public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace bulwark
