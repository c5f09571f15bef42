#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace bulwark {

/// The speed-up boost's pop: sells speed-up time (free, for diamonds or for a video), shows
/// the countdown `Timer` holds, and grants the check-in's day-3 reward. Its root is the quick
/// buy's `speedUpPop`, which the opener shows (and so pauses the game), counts in
/// `Gold::PopCount` and fills with `InitSpeedUp`. The way back gives the count and the game
/// back once the panel has shrunk. Every paid or free grant is refused with "MaximumTime"
/// when it would bring the countdown to an hour.
class SpeedUpPop : public engine::Behaviour {
public:
    [[nodiscard]] static SpeedUpPop* Instance();

    // Scene data.
    engine::Handle<engine::GameObject> root;     ///< the pop's root (the quick buy's `speedUpPop`)
    engine::Handle<engine::GameObject> child;    ///< the panel that scales in and out (optional)
    engine::Handle<engine::GameObject> freeBtn;  ///< the free button, shown only while a speed-up hint ends
    engine::Handle<engine::Text> starText;       ///< the diamond price
    engine::Handle<engine::Text> remaining;      ///< the countdown label
    engine::Handle<engine::Image> fillImage;     ///< fill bars: remaining time / 3600
    engine::Handle<engine::Image> fillImage2;
    engine::Handle<engine::GameObject> _back, _adbtn, _content, _image, _starbtn;  ///< what `Reset` shrinks
    int starPrice = 20;

    static constexpr float kSeconds = 0.3f;
    static constexpr int kDiamondPrice = 20;
    static constexpr int kVideoPlacement = -4;
    /// Above this many seconds the check-in's grant sets the countdown to an hour.
    static constexpr int kCheckInCeilingFrom = 3300;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Fills the pop and scales its panel in (after the opener has shown and counted it).
    void InitSpeedUp();
    /// The way back; a second press while the panel shrinks is ignored.
    void OnBackBtn();
    /// Shows the price on the diamond button.
    void CheckButton();

    /// 20 diamonds for a grant; the pop stays open. Too few diamonds: "NoDiamond", nothing charged.
    void OnStarBtn();
    /// A grant, then the way back.
    void OnFreeBtn();
    /// A grant for a watched video (placement -4), then the way back; a failed video grants nothing.
    void OnAdBtn();
    /// A free grant that leaves the pop open.
    void GetTime();
    /// The check-in's day-3 reward, `duble` 1 or 2 grants at once; above 3300 s left it sets an
    /// hour, otherwise it adds without a ceiling. Pop, counter and time scale are left alone.
    void Day3CheckIn(float duble);
    /// The double-attack guide's step: the free button, copied by the guide.
    void Teach();

    /// Starts the speed-up with one grant.
    void StartCountDown();
    /// Adds one grant to the running countdown (clamped to an hour with "MaximumTime").
    void AddCountDown();
    /// Scales the panel in; at its end a running double-attack guide moves on.
    void Show();
    /// Shrinks the pop's parts (`_back`, `_adbtn`, ...) to 0.
    void Reset();
    /// Starts the display 0.5 s after the first start when the pop shows.
    void RestoreCD();
    /// The display: the countdown text and the fills from `Timer.moneyTimeInt`.
    void CountDown();

    /// One grant: 180 + (int) buff 8 + (int) buff 15 seconds.
    [[nodiscard]] static int GrantSeconds();
    [[nodiscard]] bool IsClosing() const noexcept { return closing_; }

private:
    void ApplyGrant(bool tweenFills);
    [[nodiscard]] static int Remaining();

    bool closing_ = false;
    bool displaying_ = false;
};

}  // namespace bulwark
