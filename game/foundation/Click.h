#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// A button that only says "Insufficient" (not enough materials) when pressed.
class Click : public engine::Behaviour {
public:
    /// Listens to the button of the same object, exactly once.
    void OnEnable() override;
    void OnClick();
};

}  // namespace bulwark
