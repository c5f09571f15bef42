#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
class Text;
}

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

    engine::Handle<engine::GameObject> offlineGO;  ///< the offline earnings pop; hidden, or shown with the game paused
    engine::Handle<engine::Text> offlineGold;      ///< the pop's amount label
    float offlineGoldInt = 0.0f;                   ///< the offered amount G

    /// Raised after a daily reset has refilled the day's offers, so that what read the daily
    /// keys when it started (prices, red dots) reads them again.
    engine::Signal<> dailyReset;

    /// Raised on return from the background, once the drag hint is done, with the whole seconds
    /// away; the speed-up and auto-merge countdowns lower themselves with `LowerCountdown`.
    engine::Signal<int> returned;

    /// Resumes the game (every load of the main scene starts unpaused) and starts the daily
    /// routine, which runs the daily reset one frame later.
    void Awake() override;
    /// Once the drag hint is done: the offline offer when due, and the moment of leaving
    /// written 5 s of game time later.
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
    /// The same span as `OfflineTime_Seconds` in whole minutes, truncated toward zero.
    int OfflineTime();

    /// The daily reset: when today's local date differs from the one of the last reset, the
    /// day of the year and the date are stored and the nine daily keys refilled in their
    /// order; the holiday button follows "guoqing" in every case. Whether it refilled.
    /// A save from before the date was kept compares the day of the year, once.
    bool RunDailyReset();
    /// A local date as year x 10000 + month x 100 + day.
    [[nodiscard]] static int FullDate(const std::tm& date) noexcept;

    /// Offers the offline earnings after at least five minutes away: shows the pop, closes
    /// the fort shop page, pauses the game and shows the amount. Back from the challenge
    /// ("FromChallenge" 1) it offers nothing once; a clock set back offers nothing.
    void AutoPopOffline();
    /// What the best fort earns in `minutes` away (at most 180 count): its fire power x 60 x
    /// minutes x the offline gold factor of the highest level reached.
    [[nodiscard]] static float OfflineAmount(int minutes);

    /// The free claim: G in four flying credits, then the check-in when it is due.
    void GetOfflineReward();
    /// The diamond claim: 2 G for the diamond price, or the "NoDiamond" toast when short.
    void GetStarOfflineReward();
    /// The video claim's pay, once the video was watched: 10 G / 3.
    void GetAdOfflineReward();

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
    /// The fewest whole minutes away that bring the offer.
    static constexpr int kOfferMinutes = 5;
    /// The most minutes away that pay.
    static constexpr int kMostMinutes = 180;

private:
    engine::Routine DailyRoutine();
    /// Closes the pop and pays `amount` four times over, then opens a due check-in.
    void PayAndClose(float amount);
};

}  // namespace bulwark
