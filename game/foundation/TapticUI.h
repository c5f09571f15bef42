#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace bulwark {

/// A light vibration on every press of the button on the same object (when "vibration" is 1).
class TapticUI : public engine::Behaviour {
public:
    /// Hooks the press once, however often the object is shown.
    void OnEnable() override;

private:
    engine::ListenerId listener_;
};

}  // namespace bulwark
