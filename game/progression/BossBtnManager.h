#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bulwark {

/// A boss button with a countdown label: `timeCd` seconds after the time saved under
/// "SaveLastTimeTo" + `bossStr` the label goes and the button takes taps. Nothing in the game
/// saves that time and no screen places this button yet; it is ready for one that does.
class BossBtnManager : public engine::Behaviour {
public:
    float timeCd = 600.0f;
    float realCd = 0.0f;
    std::string bossStr = "bossTimeStr";
    bool boolNum = true;  ///< the button has not been released yet
    engine::Handle<engine::Text> timeTxt;
    engine::Handle<engine::Button> bossBtn;

    void Awake() override;
    void Update() override;
};

/// A blinking text: three blinks (alpha up in 1 s, down in 1 s, one every 2 s), then its own
/// colour back and the object hidden. Runs again each time the object is shown.
class BossTip : public engine::Behaviour {
public:
    static constexpr int kBlinks = 3;
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] int BlinksDone() const noexcept { return blinks_; }

private:
    engine::Routine Blink();
    int blinks_ = 0;
    bool finishing_ = false;
};

}  // namespace bulwark
