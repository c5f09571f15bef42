/*
 * Checks how the moment of leaving is stored, read back and turned into seconds away. The first
 * two tests call the static text and countdown functions without a scene; the others boot the main
 * scene with a chosen stamp and clock. The stored text links them: it is written a while after the
 * start, on going to the background and on quitting, and read on return.
 */
#include "game/rewards/OfflineReward.h"

#include "game/foundation/RecorderKey.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::OfflineReward;

namespace {

constexpr double kNoon = 1'800'000'000.0;  // a fixed wall clock, whole seconds

class OfflineRewardTest : public testutil::MainSceneTest {
protected:
    OfflineReward& reward() { return *OfflineReward::Instance(); }
    // Stores a stamp relative to kNoon, so the engine clock has to be set to kNoon as well for the
    // difference to hold.
    void LeftSecondsAgo(double seconds) {
        prefs().SetString(bulwark::RecorderKey::offlineTime, OfflineReward::ToTickText(kNoon - seconds));
    }
    std::string Stored() { return prefs().GetString(bulwark::RecorderKey::offlineTime, ""); }
    // A missing or unreadable stamp gives -1, which no expected moment here equals.
    double StoredMoment() { return OfflineReward::FromTickText(Stored()).value_or(-1.0); }
};

}  // namespace

TEST(OfflineRewardTicks, TheStoredTextIsLocalTicksAndReadsBack) {
    // The Unix epoch is 621355968000000000 ticks; the top bit marks the local kind, so the
    // text is that count minus 2^63.
    EXPECT_EQ(OfflineReward::ToTickText(0.0), "-8602016068854775808");
    for (double t : {0.0, 1.0, 1'700'000'123.0, kNoon}) EXPECT_EQ(OfflineReward::FromTickText(OfflineReward::ToTickText(t)), t);
    // Ticks of another kind (no flag, or the universal-time flag) are read as well.
    EXPECT_EQ(OfflineReward::FromTickText("621355968010000000"), 1.0);
    EXPECT_EQ(OfflineReward::FromTickText(std::to_string(621355968010000000LL | 0x4000000000000000LL)), 1.0);
    // The whole text must be a number in range: stray letters and a leading space fail, twenty
    // nines overflow 64 bits, and the last value is one tick past the largest .NET date.
    for (const char* bad : {"", "abc", "12x", " 12", "99999999999999999999", "2026-12-27 06:00:00", "3155378976000000000"})
        EXPECT_FALSE(OfflineReward::FromTickText(bad).has_value()) << bad;
}

TEST(OfflineRewardTicks, ARunningCountdownLosesTheTimeAwayDownToOneSecond) {
    struct Case {
        int remaining, away, expected;
    };
    // The time away is subtracted, but a running countdown stops at 1 so that it can still expire
    // in play: 60 - 100 gives 1. One already at 0 stays 0, and a clock set back lengthens it: 50 +
    // 20 = 70.
    for (Case c : {Case{60, 100, 1}, Case{160, 100, 60}, Case{0, 100, 0}, Case{300, 300, 1}, Case{300, 299, 1},
                   Case{50, -20, 70}, Case{10, 0, 10}})
        EXPECT_EQ(OfflineReward::LowerCountdown(c.remaining, c.away), c.expected) << c.remaining << " s, " << c.away << " s away";
}

TEST_F(OfflineRewardTest, TimeAwayIsReadFromTheStoredMoment) {
    struct Case {
        const char* name;
        const char* text;  ///< stored text, or null for an absent key
        double leftAgo;    ///< used when `text` is empty
        int expected;
        bool warns;
    };
    for (Case c : {Case{"absent", nullptr, 0, 0, false}, Case{"two minutes", "", 120.4, 120, false},
                   Case{"clock set back", "", -50.0, -50, false}, Case{"not a moment", "yesterday", 0, 0, true}}) {
        SCOPED_TRACE(c.name);
        engine.GetClock().SetWallClock(kNoon);
        prefs().DeleteKey(bulwark::RecorderKey::offlineTime);
        if (c.text && *c.text) prefs().SetString(bulwark::RecorderKey::offlineTime, c.text);
        if (c.text && !*c.text) LeftSecondsAgo(c.leftAgo);
        Boot();
        // Cleared after Boot, so only the explicit read below can supply the expected warning.
        warnings.clear();
        // Boot itself advances the clock by about a second, so it is put back to make 120.4 s come
        // out as 120.
        engine.GetClock().SetWallClock(kNoon);
        EXPECT_EQ(reward().OfflineTime_Seconds(), c.expected);
        EXPECT_DOUBLE_EQ(reward().currentDate, kNoon);
        EXPECT_EQ(!warnings.empty(), c.warns);
    }
}

TEST_F(OfflineRewardTest, TheMomentIsWrittenFiveSecondsAfterStartOnlyOnceTheDragHintIsDone) {
    for (int dragDone : {1, 0}) {
        SCOPED_TRACE(dragDone);
        prefs().SetInt("DragGuide", dragDone);
        engine.GetClock().SetWallClock(kNoon);
        LeftSecondsAgo(1000.0);
        Boot();  // 1 s
        // Boot's second plus 3.8 s is 4.8 s, just before the write; the 0.4 s that follow pass the
        // five-second mark at 5.2 s.
        driver.RunSeconds(3.8);
        EXPECT_DOUBLE_EQ(StoredMoment(), kNoon - 1000.0) << "the boosts still see the moment of leaving";
        driver.RunSeconds(0.4);
        if (dragDone)
            EXPECT_NEAR(StoredMoment(), kNoon + 5.0, 0.1);
        else
            EXPECT_DOUBLE_EQ(StoredMoment(), kNoon - 1000.0);
    }
}

TEST_F(OfflineRewardTest, BackgroundAndQuitWriteTheMomentAndAReturnReportsTheTimeAwayOnce) {
    Boot();
    std::vector<int> reports;
    auto link = reward().returned.Connect([&](int away) { reports.push_back(away); });
    engine.GetClock().SetWallClock(kNoon);
    driver.Pause();
    EXPECT_DOUBLE_EQ(StoredMoment(), kNoon);
    driver.AdvanceRealTime(100.0);
    driver.Resume();
    EXPECT_EQ(reports, std::vector<int>{100});
    EXPECT_DOUBLE_EQ(StoredMoment(), kNoon) << "a return rewrites nothing";
    driver.RunSeconds(2.0);
    engine.RaiseApplicationQuit();
    // 100 s in the background plus 2 s of play put the quit at 102 s.
    EXPECT_NEAR(StoredMoment(), kNoon + 102.0, 0.1);

    prefs().SetInt("DragGuide", 0);
    driver.Pause();
    driver.Resume();
    EXPECT_EQ(reports.size(), 1u) << "before the drag hint is done a return takes nothing off";
}
