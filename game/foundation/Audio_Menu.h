#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <string>

namespace bulwark {

/// The music switch of the settings page, on a button image ("Taptic" holds it: 1 on, 0 off).
class Audio_Menu : public engine::Behaviour {
public:
    std::string open;   ///< sprite shown while on
    std::string close;  ///< sprite shown while off
    int state = 1;

    /// Shows the saved state.
    void OnEnable() override;
    /// The button's press: flips the switch, the music volume and the saved value.
    void OnTapticBtn();

private:
    void ShowState();
};

}  // namespace bulwark
