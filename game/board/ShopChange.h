#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The attack and discount upgrade panel. So far only its refresh exists, which the quick buy
/// calls before it re-chooses its offer; the panel's steps come with the upgrades page.
class ShopChange : public engine::Behaviour {
public:
    /// The scene's upgrade panel; null outside the main scene.
    [[nodiscard]] static ShopChange* Instance();

    void Awake() override;
    /// Refreshes the panel's prices and buttons.
    void UpdateUI();
};

}  // namespace bulwark
