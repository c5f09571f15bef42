#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}  // namespace engine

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
    engine::Handle<engine::Image> sp;  ///< the achievements button's red dot

    /// Shows the red dot while a task or achievement can be claimed (every row reloaded).
    void CheckAchievement();
    /// Enables or disables the red dot's image.
    void SetVisible(bool visible);

    void Awake() override;
};

}  // namespace bulwark
