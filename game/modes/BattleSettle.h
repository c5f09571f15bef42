#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bulwark {

/// The battle's settlement pop: it counts the stars against the day (at most 50 a day are
/// paid), shows the result and pays it on confirm.
class BattleSettle : public engine::Behaviour {
public:
    static constexpr int kDailyCap = 50;

    int starInt = 0;      ///< stars to pay
    int integralInt = 0;  ///< the integral change
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::Text> integralText;
    engine::Handle<engine::GameObject> mask;  ///< the settlement mask

    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;
    void OnSureBtn();

    /// Counts `stars` against the day ("BattleStar"); true when the day's count, with them,
    /// is above the cap, and nothing is paid.
    [[nodiscard]] static bool CountAgainstDay(int stars);
};

}  // namespace bulwark
