#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace bulwark {

/// The IO battle's controller on the main scene. So far it keeps the achievement red dot on
/// the battle entry and the running flag.
class Battle : public engine::Behaviour {
public:
    /// The scene's battle; null outside the main scene.
    [[nodiscard]] static Battle* Instance();
    /// True while a battle runs (false without a battle component).
    [[nodiscard]] static bool IsBattling();

    // Scene data.
    engine::Handle<engine::Image> sp;             ///< the achievement red dot on the battle entry
    engine::Handle<engine::GameObject> battleUI;  ///< the battle entry on the main screen

    bool battling = false;  ///< from entering a battle until leaving it

    void Awake() override;
    /// Hides the child "battle" (the entries) up to "maxFortLv" 5; the entry itself shows once
    /// the first battle has been settled ("BattleUnlock" 1).
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// Shows or hides the red dot.
    void SetVisible(bool visible);
    /// Reloads every achievement row from the store and shows the red dot while one of them can
    /// be claimed: not claimed for the day, a step left, and its counter at that step's target.
    void CheckAchievement();
    /// True when some achievement row can be claimed now (the rows reloaded from the store).
    [[nodiscard]] static bool AnyAchievementClaimable();
};

}  // namespace bulwark
