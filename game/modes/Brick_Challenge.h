#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextMesh.h"

#include <string>

namespace bulwark {

/// A numbered brick of a challenge level: a ball's touch takes its attack off. A
/// "Brick_normal" brick breaks at zero and the last brick to go wins the level; bricks of
/// other names stay whatever their health.
class Brick_Challenge : public engine::Behaviour {
public:
    static constexpr float kEffectSeconds = 2.0f;

    float healthInt = 1.0f;                       ///< remaining health
    engine::Handle<engine::TextMesh> healthText;  ///< the label, from the child "health" at start
    std::string brickShadow;                      ///< template of the hit flash

    [[nodiscard]] bool IsNormal() const;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Describe(nlohmann::json& out) const override;

    /// One hit of `atk` by the ball `ball` (null: no contact point).
    void Hit(float atk, engine::Transform* ball);
    void BrickAttacked(engine::Transform* ball);
    void BrickDestroied();
    /// Starts the win when this is the last brick and no win pop is open.
    void CheckChallengePass();
    /// Leaves with its break effect (the lose sequence clears the field).
    void AllDestroied();
    void RewardBasedVideo_OnAdClosed() {}

private:
    void Effect(const std::string& templ, const glm::vec3& at);
    void ShowHealth();
};

}  // namespace bulwark
