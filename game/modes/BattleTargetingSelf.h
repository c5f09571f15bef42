#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace bulwark {

class ShootBall3D;

/// The battle's tap area: every press fires one shot from each of the player's battle forts
/// and charges the power bar (with a tap mark where the press was); a full bar turns on the
/// power mode, which doubles the shots' attack until a press finds the bar nearly empty.
class BattleTargetingSelf : public engine::Behaviour {
public:
    static constexpr float kCharge = 0.065f;
    static constexpr float kEmpty = 0.05f;
    static constexpr float kFull = 0.95f;

    [[nodiscard]] static BattleTargetingSelf* Instance();
    /// True while the power mode is on (false without the tap area).
    [[nodiscard]] static bool IsBowing();

    std::vector<engine::Handle<ShootBall3D>> shootBall3d;  ///< the player's battle fort weapons
    bool bowing = false;                                   ///< the power mode
    engine::Handle<engine::GameObject> circleParent;       ///< parent of the tap marks

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

    /// One press at `screen`: the shots, then the bar.
    void Press(const glm::vec2& screen);
};

}  // namespace bulwark
