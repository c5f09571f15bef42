#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace bulwark {

/// The drifting envelope's controller, the main scene's singleton: the clock that brings the
/// envelope out 20 s after the start and then every 30 s for a visible countdown from 15 s
/// to 1 s (game time, only once the second fort is bought and while the merge finger is
/// hidden), the clock the promotion pop, the rating prompt and the envelope reward pop
/// restart when they close, the timed reveal of the accelerate panel, and the holder of the
/// rating prompt, which it keeps hidden from the start.
class EnvelopePanel : public engine::Behaviour {
public:
    /// The scene's controller; null outside the main scene.
    [[nodiscard]] static EnvelopePanel* Instance();

    // Scene data.
    engine::Handle<engine::GameObject> envelope;        ///< the drifting envelope
    engine::Handle<engine::GameObject> AccleratePanel;  ///< the accelerate panel the reveal shows
    engine::Handle<engine::GameObject> ToCommentPop;    ///< the rating prompt, hidden at creation
    /// The tutorial's merge finger; the clock stands still while it shows. Unset, the tutorial's
    /// own is taken at the start.
    engine::Handle<engine::GameObject> MergeFigher;

    float _time = 20.0f;       ///< game seconds until the envelope comes out; negative while it is out
    float time = 0.0f;         ///< seconds left of the visible countdown
    bool isCountDown = false;  ///< the visible countdown runs
    int Nowleaguint = 0;       ///< the league at creation

    static constexpr float kFirstWait = 20.0f;  ///< the first envelope, after the start
    static constexpr float kWait = 30.0f;       ///< every later one
    static constexpr float kShown = 15.0f;      ///< the visible countdown starts here and ends at 1 s

    /// Registers the instance, hides the prompt and, at league 2 or above before the
    /// accelerate guide, asks for the accelerate panel 20 s later.
    void Awake() override;
    /// Hides the envelope; shows the accelerate panel at once once its guide is done.
    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// Hides the envelope and waits `delay` seconds for the next one (nothing without a
    /// controller in the scene).
    static void setTime(float delay);
    /// Asks for the accelerate panel 30 s of game time later.
    static void doDelay();
    /// Shows the rating prompt (nothing without a controller or a prompt).
    static void ShowToCommentPop();
    /// Waits `delay` seconds of game time, then shows the accelerate panel.
    void DODelay(float delay);

    /// One frame of the envelope clock over `dt` seconds of game time.
    void Tick(float dt);

private:
    engine::Routine Reveal(float delay);
    void Hide(engine::GameObject* go);
};

}  // namespace bulwark
