#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

namespace bulwark {

/// The seven-day check-in: once a calendar day (the daily reset writes "NewDay" = 1) the next
/// day of the cycle pays, free or doubled for a video. "CheckInDay" counts the days claimed
/// in the cycle (0 to 7); the opening after day 7 starts a new cycle. The pop pauses the game
/// while it is up and does not count itself among the counting pops.
class CheckIn : public engine::Behaviour {
public:
    static constexpr int kDays = 7;
    static constexpr int kVideoPlacement = -13;
    /// Seconds of real time between two tests of a waiting opening.
    static constexpr float kWaitSeconds = 3.0f;
    static constexpr float kScaleSeconds = 0.3f;
    static constexpr float kStampSeconds = 0.2f;
    /// After a failed network check, seconds of game time before the next one.
    static constexpr float kNetworkRetrySeconds = 5.0f;
    /// After an answered network check, seconds of game time before the due test.
    static constexpr float kNetworkSettleSeconds = 3.0f;

    [[nodiscard]] static CheckIn* Instance();

    // Scene data.
    engine::Handle<engine::Image> sp;               ///< the red dot on the check-in button
    engine::Handle<engine::GameObject> checkInPop;  ///< the pop's root (mask and content)
    std::array<engine::Handle<engine::GameObject>, kDays> gettedGOs;  ///< the "claimed" stamps, day order
    engine::Handle<engine::Button> claimBtn;
    engine::Handle<engine::Button> adBtn;
    engine::Handle<engine::GameObject> tomorrow;   ///< "come back tomorrow"
    engine::Handle<engine::GameObject> content;     ///< the panel that scales in and out
    engine::Handle<engine::GameObject> generateStarPos;
    engine::Handle<engine::GameObject> checkInButton;  ///< the main screen's check-in button

    std::array<int, kDays> rewards{};  ///< diamonds of each day (days without diamonds: 0)
    bool autoPop = false;              ///< open after the offline-earnings pop

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Opens the pop as soon as the game runs and no hint or guide is on (tested at once,
    /// then every 3 s of real time). Each call waits on its own.
    void OnOpenBtn();
    /// The free claim.
    void OnClaimBtn();
    /// The claim doubled by a video (placement -13); the other claims are off while it plays.
    void OnAdBtn();
    void OnCloseBtn();
    /// The buttons for today's state.
    void CheckButton();
    /// The red dot: on unless today's reward is claimed.
    void NeedCheckIn();
    void SetVisible(bool visible);
    /// Opens the pop by itself when today's reward waits (after the offline pop, if that is up).
    void CheckNewDay();
    /// Asks the network-time page; failed, again 5 s of game time later; answered, the due
    /// test 3 s of game time later (delayed calls, no routine kept).
    void CheckNetWork();
    /// Unlocks the main check-in button the first time the pop closes.
    void UnlockCheckInPop();

    /// The daily reset has written the day's keys: the red dots and buttons read them again.
    static void OnDailyReset();
    /// Opens the check-in (the promotion to league 1); without one in the scene it counts as
    /// closed at once.
    static void Open();
    /// Whether the opening of the check-in the league-1 promotion asked for ends there: at
    /// league 1 with "Signin" 1 the level-bar swap runs and "Signin" becomes 2.
    static void FinishPromotion();

    /// True when today's reward is still unclaimed ("NewDay" absent or above 0).
    [[nodiscard]] static bool IsDue();
    /// "CheckInDay" read back in 0..7; a stored value outside is clamped, written back and logged.
    [[nodiscard]] static int ReadCheckInDay();
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool IsVideoPending() const noexcept { return videoPending_; }
    [[nodiscard]] int WaitingOpenings() const noexcept { return waiting_; }

private:
    engine::Routine OnOpenBtnIE();
    [[nodiscard]] static bool MayOpen();
    void Show();
    /// Pays day `day` (0-based) with `factor` 1 (free) or 2 (video).
    void Pay(int day, int factor);
    /// Writes the claim and pays; false when today's reward is not due.
    bool Claim(int factor);
    void AfterClaim(int day);

    bool videoPending_ = false;
    bool closing_ = false;
    int waiting_ = 0;
    int networkSerial_ = 0;
};

/// A red dot elsewhere on the screen that shows whether today's check-in waits.
class CheckInTip : public engine::Behaviour {
public:
    [[nodiscard]] static CheckInTip* Instance();
    engine::Handle<engine::Image> sp;

    void Awake() override;
    void NeedCheckIn();
    void SetVisible(bool visible);
};

}  // namespace bulwark
