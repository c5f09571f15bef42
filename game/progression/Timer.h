#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

#include <string>

namespace bulwark {

/// The speed-up boost's countdown. `moneyTimeInt` holds the remaining whole seconds (0: no
/// speed-up); the countdown ticks once a second of real time, so a pop that pauses the game
/// or the accelerate factor does not change its pace. While the application is paused (in
/// the background, or the window without focus) the countdown stands still: the time away is
/// taken off once on return (`OfflineReward`) and at the next start, never ticked through.
/// A frame after a long stall brings at most one tick.
class Timer : public engine::Behaviour {
public:
    /// The scene's countdown; null outside the main scene.
    [[nodiscard]] static Timer* Instance();

    int moneyTimeInt = 0;  ///< remaining speed-up seconds; 0 means no speed-up

    /// Raised once when a countdown runs out; the end handler (subscribed at start) stops the speed-up.
    engine::Signal<> TimeFinish;

    void Awake() override;
    /// Restores the saved countdown less the time away (or ends it when the time away is not shorter).
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Describe(nlohmann::json& out) const override;

    /// Stops the running countdown and starts one of `time` seconds: the first tick is at once,
    /// so n seconds show n - 1 now, 0 after n - 1 s, and end after n s.
    void StartCountDown(float time);
    [[nodiscard]] bool IsCounting() const noexcept { return counting_; }

    /// Two-digit minutes ":" two-digit seconds; hours are dropped (3600 gives "00:00").
    [[nodiscard]] static std::string FormatTime(int totalSeconds);
    /// The same from the whole part of `totalSeconds`.
    [[nodiscard]] static std::string formatTime(float totalSeconds);

private:
    void Tick(bool readBack);
    void HandleTimeFinish();

    float left_ = 0.0f;           ///< the countdown's own count, re-read when `moneyTimeInt` is changed from outside
    double sinceTick_ = 0.0;      ///< real seconds since the last tick
    bool counting_ = false;
    bool appPaused_ = false;
    engine::MemberSubscription finish_;
    engine::MemberSubscription returned_;
};

}  // namespace bulwark
