#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The manual aim of the main scene: while the player holds the aim area, turning forts
/// freeze (tracking forts keep following). Only the flag exists so far; the aim area and its
/// marker come with the manual aim.
class Targeting : public engine::Behaviour {
public:
    /// The scene's manual aim; null outside the main scene.
    [[nodiscard]] static Targeting* Instance();
    /// True while the player holds the aim area.
    [[nodiscard]] static bool IsAiming();

    bool targeting_self = false;  ///< the player holds the aim area

    void Awake() override;
};

}  // namespace bulwark
