#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The shop button on the board (an object with a collider): a press opens the fort shop
/// page, unless a counting pop is open or a hint other than the accelerate hint runs.
class ShootShopShop_Button : public engine::Behaviour {
public:
    void OnPointerDown(const engine::PointerEvent&) override;

    /// True when a press would be ignored now.
    [[nodiscard]] static bool IsBlocked();
};

}  // namespace bulwark
