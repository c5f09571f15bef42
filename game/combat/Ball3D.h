#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

#include <glm/vec4.hpp>

namespace bulwark {

/// A pooled 3D physics ball ("ball" + fort level): it faces its flight, shows its speed trail
/// during the speed-up boost, and leaves play at the first of 7.02 s after it came out,
/// touching an object tagged "Down", a ball removal zone, or the progress bar's ball clear.
///
/// Every road that puts it away ends its pending removal, so a ball taken out again lives
/// its full time.
class Ball3D : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 7.0f;
    static constexpr float kInitSeconds = 0.02f;
    /// The trail's colour at rest, (174, 210, 224).
    static constexpr glm::vec4 kTrailColor{174.0f / 255.0f, 210.0f / 255.0f, 224.0f / 255.0f, 1.0f};

    engine::Handle<engine::Rigidbody> rig;
    engine::Handle<engine::GameObject> speed;  ///< the trail shown during speed-up and in power mode
    glm::vec4 speedColor{1.0f};  ///< the trail's colour when the ball is put away
    glm::vec4 powerColor{1.0f};  ///< the trail's colour in power mode

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Describe(nlohmann::json& out) const override;

    /// 0.02 s after coming out: the speed trail, the 7 s removal and the turning to the flight.
    void Init();
    /// Back to its pool (velocity zero, trail hidden), or destroyed when it is of no pool.
    void DestroyGO();
    /// The IO battle's power mode: the trail in `powerColor`.
    void BattlePower();
    /// Forgets every trail of the ball's children.
    void ClearTrail();

    /// Sets the start colour of the speed trail's particles.
    void SetTrailColor(const glm::vec4& color);

    /// Counts the ball's appearances: a removal started in one appearance checks it.
    [[nodiscard]] int Appearance() const noexcept { return appearance_; }

private:
    engine::Routine ChangeForward();

    int appearance_ = 0;
};

}  // namespace bulwark
