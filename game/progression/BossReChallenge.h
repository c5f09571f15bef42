#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {
class RectTransform;
}

namespace bulwark {

/// The re-challenge button: after a promotion ("bossbtn_state" 1) it offers the previous
/// league's boss again. The first start after the promotion ("IsMove" 1) flies it in from the
/// side; its press opens the re-challenge panel (the template `ReBossChallenge`, named
/// "BossReChallenge(Clone)" under "Canvas") and pauses the game, from league 1 up.
///
/// The fly-in runs on real time and leaves the time scale alone: a guide's or a pop's pause
/// holds while the button comes in.
class BossReChallenge : public engine::Behaviour {
public:
    static constexpr float kFlySeconds = 0.5f;
    std::string ReBossChallenge = "UI/BossReChallenge";  ///< the re-challenge panel's template
    engine::Handle<engine::GameObject> BossReChallengeBtn;  ///< the button itself
    engine::Handle<engine::GameObject> BtnSpecialEffects;   ///< its glow once it has landed
    engine::Handle<engine::GameObject> panel;               ///< the trail shown during the flight
    engine::Handle<engine::RectTransform> TargtTransform;   ///< where it lands

    void Start() override;
    /// Shows the button where it belongs when it is due, hides it otherwise.
    void Refresh();
    /// The button's press.
    void ShowBossChallengePanel();
    /// The button at its place without the flight.
    void setPosition();
    [[nodiscard]] bool IsFlying() const noexcept { return flying_; }

private:
    bool flying_ = false;
};

/// The re-challenge button's tap.
class BossReChallengeButton : public engine::Behaviour {
public:
    engine::Handle<BossReChallenge> owner;
    void OnPointerClick(const engine::PointerEvent&) override;
};

}  // namespace bulwark
