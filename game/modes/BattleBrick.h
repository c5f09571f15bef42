#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class TextMesh;
}  // namespace engine

namespace bulwark {

class PSManager;

/// A brick of the IO battle: it falls onto the field, lands (only then is it tagged "Brick"),
/// settles and steps towards its end, and is hurt only by the balls of the side it runs to.
class BattleBrick : public engine::Behaviour {
public:
    static constexpr int kBallLayer = 9;
    static constexpr float kStep = 5.0f;        ///< local z of one step
    static constexpr float kStepSeconds = 0.6f;
    static constexpr float kLandedHeight = -31.0f;  ///< local height once landed

    bool onFloor = false;
    bool moveToMe = true;      ///< runs towards the player
    float healthInt = 0.0f;    ///< remaining hit points
    engine::Handle<PSManager> psManager;
    std::string brickShadow;   ///< template of the hit pulse
    engine::Handle<engine::TextMesh> healthText;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Describe(nlohmann::json& out) const override;

    /// A hit of `atk` from a ball tagged `tag` at `at`; returns true when it hurt the brick.
    bool TakeBall(const std::string& tag, float atk, const glm::vec3& at);
    /// Removed at settlement: the burst, no sound.
    void DestroyThis();
    /// True once the brick steps towards its end.
    [[nodiscard]] bool IsStepping() const { return stepping_; }

private:
    void Land();
    void Step();
    void OnAttacked();
    void OnOtherAttacked() {}
    void OnDestroied();
    void HitSounds();
    void UpdateLabel();

    bool stepping_ = false;
    bool gone_ = false;
};

}  // namespace bulwark
