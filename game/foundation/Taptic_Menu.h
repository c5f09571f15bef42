#pragma once
#include "engine/core/Component.h"

#include <string>

namespace bulwark {

/// The sound-effects switch of the settings page, on a button image ("audioSwitch" holds
/// it: 1 on, 0 off). It also tells the interface sounds whether to play.
class Taptic_Menu : public engine::Behaviour {
public:
    std::string open;   ///< sprite shown while on
    std::string close;  ///< sprite shown while off
    int state = 1;

    /// Shows the saved state and passes it to the interface sounds.
    void OnEnable() override;
    /// The button's press: flips the switch and saves it.
    void OnTapticBtn();

private:
    void ShowState();
};

}  // namespace bulwark
