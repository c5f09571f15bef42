#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The speed-up button on the board (an object with a collider): a press opens the speed-up
/// pop, unless a counting pop is open or another hint runs; a press during the speed-up hint
/// ends the hint and shows the pop's free button.
class SpeedUp_3DBtn : public engine::Behaviour {
public:
    void OnPointerDown(const engine::PointerEvent&) override;
    /// True when a press would be ignored now.
    [[nodiscard]] static bool IsBlocked();
};

}  // namespace bulwark
