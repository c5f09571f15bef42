#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bulwark {

/// The clock between two visits of the player: the moment of leaving is kept in "offlineTime"
/// and the boosts take the time away off their countdowns. The moment is written when the app
/// goes to the background, at quit, and 5 s of game time after the main scene starts once the
/// drag hint is done ("DragGuide"); a return from the background reads it but rewrites nothing.
class OfflineReward : public engine::Behaviour {
public:
    /// The scene's instance; null outside the main scene.
    [[nodiscard]] static OfflineReward* Instance();

    double currentDate = 0.0;  ///< the wall clock (epoch seconds) of the last measurement of the time away

    /// Raised on return from the background, once the drag hint is done, with the whole seconds
    /// away; the speed-up and auto-merge countdowns lower themselves with `LowerCountdown`.
    engine::Signal<int> returned;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Describe(nlohmann::json& out) const override;

    /// Whole seconds from "offlineTime" to now, truncated toward zero (negative when the clock
    /// was set back); 0 when the key is absent, and 0 with a log line when its text is not a
    /// moment. Sets `currentDate` to now.
    int OfflineTime_Seconds();
    /// "offlineTime" = now.
    static void SetCurrentTime();

    /// A running countdown of `remaining` seconds after `away` seconds away: 0 stays 0, a
    /// shorter time away is taken off (a negative one adds), a longer or equal one leaves 1 s.
    [[nodiscard]] static int LowerCountdown(int remaining, int away) noexcept;

    /// The stored form of a moment: the decimal text of the signed 64-bit count of
    /// 100-nanosecond ticks since 0001-01-01 00:00 UTC, with the top bit set to mark a local time.
    [[nodiscard]] static std::string ToTickText(double epochSeconds);
    /// The moment (epoch seconds) of a tick text, local or not; nothing when the text is not
    /// a whole number or its ticks lie outside the calendar.
    [[nodiscard]] static std::optional<double> FromTickText(const std::string& text);

    /// Seconds of game time after the start before the moment is first written.
    static constexpr float kFirstWriteSeconds = 5.0f;
};

}  // namespace bulwark
