#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace bulwark {

/// Sits on each unlock button over a lockable base: its tap opens the unlock pop. With both
/// bases already open the button is handed to the keeper, which leaves it without action.
class ClickJiesuo : public engine::Behaviour {
public:
    engine::Handle<engine::Button> btn;  ///< the button it sits on (its own object's when unset)

    void Start() override;
};

}  // namespace bulwark
