/*
 * Checks the countdown behind the shop's speed-up: its text, its restore after time away, its end,
 * and the grants that extend it. The pop's buttons and the check-in hand seconds to Timer, which
 * ticks once a second, and when it finishes the shop goes back to normal speed. Time away comes
 * from the saved seconds and the saved leaving moment, set against the wall clock. A start ticks
 * at once, so a countdown begun with n seconds reads n - 1 right after.
 */
#include "game/progression/Timer.h"

#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "game/progression/SpeedUpPop.h"
#include "game/progression/TimeManage.h"
#include "game/rewards/OfflineReward.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using bulwark::ShootShop3D;
using bulwark::SpeedUpPop;
using bulwark::Timer;

namespace {

// A fixed wall-clock reading in seconds; times away are offsets from it, so the results don't
// depend on the machine's clock.
constexpr double kNoon = 1'800'000'000.0;

class BoostTimerTest : public testutil::MainSceneTest {
protected:
    Timer& timer() { return *Timer::Instance(); }
    SpeedUpPop& pop() { return *SpeedUpPop::Instance(); }
    ShootShop3D& shop() { return *ShootShop3D::Instance(); }
    // Saved speed-up seconds and the moment of leaving `away` seconds before the start.
    void Saved(int seconds, double away) {
        prefs().SetInt("moneyTimeInt", seconds);
        prefs().SetString("offlineTime", bulwark::OfflineReward::ToTickText(kNoon - away));
        engine.GetClock().SetWallClock(kNoon);
    }
};

}  // namespace

TEST(BoostTimerFormat, MinutesAndSecondsWithTwoDigitsAndHoursDropped) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Hours fall away: 3725 s is 1 h 2 min 5 s and shows as 02:05, and a full hour looks the same
    // as zero.
    for (Case c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{600, "10:00"}, Case{3600, "00:00"}, Case{3725, "02:05"},
                   Case{599, "09:59"}})
        EXPECT_EQ(Timer::FormatTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(Timer::formatTime(61.9f), "01:01");
}

TEST_F(BoostTimerTest, TheSavedCountdownRestoresLessTheTimeAway) {
    struct Case {
        const char* name;
        int saved;
        double away;
        int expected;  ///< the countdown right after the start (its first tick has run)
    };
    // Saved seconds less the time away, less the first tick: 300 - 60 leaves 240 and reads 239. A
    // clock set back adds time: 300 + 40.5 is cut to 340 and ticks to 339. An expected -1 means
    // that no countdown starts at all.
    for (Case c : {Case{"299 s away", 300, 299.0, 0}, Case{"300 s away", 300, 300.0, -1}, Case{"nothing saved", 0, 10.0, -1},
                   Case{"clock set back", 300, -40.5, 339}, Case{"a minute away", 300, 60.0, 239}}) {
        SCOPED_TRACE(c.name);
        Saved(c.saved, c.away);
        engine.GetScenes().LoadScene(bulwark::kMainScene);
        for (int i = 0; i < 120 && !Timer::Instance(); ++i) driver.RunFrames(1);
        driver.RunFrames(2);  // the start has run, the next tick is a second away
        if (c.expected < 0) {
            EXPECT_EQ(timer().moneyTimeInt, 0);
            EXPECT_FALSE(shop().speedUp);
            EXPECT_EQ(prefs().GetInt("moneyTimeInt"), 0);
        } else {
            // Even the 0 of the 299 s case has the boost on, since the finish comes one tick after
            // the count reaches 0.
            EXPECT_TRUE(shop().speedUp);
            EXPECT_FLOAT_EQ(shop().speed, 0.5f);
            EXPECT_EQ(timer().moneyTimeInt, c.expected);
        }
    }
}

TEST_F(BoostTimerTest, ACountdownFromOneSecondEndsOnceASecondLater) {
    Boot();
    int finished = 0;
    auto link = timer().TimeFinish.Connect([&] { ++finished; });
    shop().StartSpeedUp();
    timer().StartCountDown(1.0f);
    EXPECT_EQ(timer().moneyTimeInt, 0);
    driver.RunSeconds(0.9);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(shop().speedUp);
    driver.RunSeconds(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(shop().speedUp);
    EXPECT_FLOAT_EQ(shop().speed, 1.0f);
    driver.RunSeconds(3.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(BoostTimerTest, GrantsStopShortOfAnHour) {
    struct Case {
        int remaining;
        bool granted;
    };
    // A grant adds 180 s and the sum must stay under 3600: 3419 + 180 = 3599 passes, 3420 + 180 =
    // 3600 is refused.
    for (Case c : {Case{3419, true}, Case{3420, false}, Case{0, true}}) {
        SCOPED_TRACE(c.remaining);
        Boot();
        prefs().SetInt("star", 50);
        if (c.remaining) {
            shop().StartSpeedUp();
            // One more than wanted, because the start takes its first tick at once.
            timer().StartCountDown(static_cast<float>(c.remaining + 1));
        }
        ASSERT_EQ(timer().moneyTimeInt, c.remaining);
        pop().OnStarBtn();
        EXPECT_EQ(prefs().GetInt("star"), c.granted ? 30 : 50);
        EXPECT_EQ(ToastCount("MaximumTime"), c.granted ? 0 : 1);
        // Granted time counts on from the sum, less the first tick.
        EXPECT_EQ(timer().moneyTimeInt, c.granted ? c.remaining + 180 - 1 : c.remaining);
        EXPECT_TRUE(shop().speedUp || !c.granted);
    }
}

TEST_F(BoostTimerTest, CountdownsRunUnderAPausingPopAndStandStillWhileTheAppIsAway) {
    Boot();
    driver.RunSeconds(5.0);  // past the moment's first write
    pop().OnFreeBtn();
    const int start = timer().moneyTimeInt;
    EXPECT_EQ(start, 179);
    engine::Time::SetTimeScale(0.0f);  // a pop pauses the game
    driver.RunSeconds(10.0);
    EXPECT_EQ(timer().moneyTimeInt, start - 10);
    engine::Time::SetTimeScale(1.0f);
    engine.GetClock().SetWallClock(kNoon);
    driver.Pause();
    EXPECT_EQ(prefs().GetInt("moneyTimeInt"), start - 10);
    driver.RunSeconds(5.0);  // the window lost focus: frames go on
    EXPECT_EQ(timer().moneyTimeInt, start - 10);
    driver.AdvanceRealTime(100.0);
    engine.GetClock().SetWallClock(kNoon + 105.0);
    driver.Resume();
    // 169 - 105 = 64: the 105 s are the 5 s of frames and the 100 s skipped, taken together from
    // the wall clock.
    EXPECT_EQ(timer().moneyTimeInt, start - 10 - 105) << "the time away comes off once";
    driver.RunFrames(2);
    EXPECT_EQ(timer().moneyTimeInt, start - 10 - 105) << "a return brings no burst of ticks";
    driver.RunSeconds(1.05);
    EXPECT_EQ(timer().moneyTimeInt, start - 10 - 106);
}

TEST_F(BoostTimerTest, TheCheckInGrantSetsAnHourAbove3300AndAddsWithoutACeilingOtherwise) {
    struct Case {
        int remaining;
        int expected;
    };
    // Above 3300 the count is set to 3600 and ticks to 3599. From 3300 down 360 s are added, so
    // 3300 ends at 3659, past the hour that stops the star grant.
    for (Case c : {Case{3400, 3599}, Case{3300, 3659}, Case{0, 359}}) {
        SCOPED_TRACE(c.remaining);
        Boot();
        if (c.remaining) {
            shop().StartSpeedUp();
            timer().StartCountDown(static_cast<float>(c.remaining + 1));
        }
        const int pops = bulwark::Gold::PopCount();
        pop().Day3CheckIn(2.0f);
        EXPECT_EQ(timer().moneyTimeInt, c.expected);
        EXPECT_TRUE(shop().speedUp);
        EXPECT_EQ(bulwark::Gold::PopCount(), pops);
    }
}

TEST_F(BoostTimerTest, ASavedStampReadsBackAndAnUnsavedOneIsZero) {
    Boot();
    // An unknown key gives the same 0 as a stamp saved this very second, so the result alone can't
    // tell them apart.
    EXPECT_EQ(bulwark::TimeManage::CheckTime("never"), 0);
    engine.GetClock().SetWallClock(kNoon);
    bulwark::TimeManage::SaveNowTime("boss");
    engine.GetClock().SetWallClock(kNoon + 75.0);
    EXPECT_EQ(bulwark::TimeManage::CheckTime("boss"), 75);
}
