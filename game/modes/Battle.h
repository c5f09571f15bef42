#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The IO battle's flow on the main scene. Only its running flag exists so far: the battle's
/// entry and exit come with the battle itself, so in this build it never runs.
class Battle : public engine::Behaviour {
public:
    /// The scene's battle; null outside the main scene.
    [[nodiscard]] static Battle* Instance();
    /// True while a battle runs (false without a battle component).
    [[nodiscard]] static bool IsBattling();

    bool battling = false;  ///< from entering a battle until leaving it

    void Awake() override;
};

}  // namespace bulwark
