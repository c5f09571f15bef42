/*
 * Checks on which starts of the main scene the day's offers are refilled, and what a refill
 * writes. The clock is set, the daily keys are put to used-up values and the scene is booted;
 * NewDay back at 1 then shows that the reset ran. The decision rests on the stored full date, or
 * on the day of the year for a save that has only that. OfflineReward runs the reset one frame
 * after the scene is made, and the later tests also call it directly to see its writes, its notice
 * and its result.
 */
#include "engine/core/Time.h"
#include "game/foundation/RecorderKey.h"
#include "game/rewards/OfflineReward.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::OfflineReward;

namespace {

// The nine daily keys, in the order the reset writes them.
const std::vector<std::string> kDailyKeys = {"NewDay",          "giftLevel",      "adViewNumber",
                                             "FreeTurnTable",   "RemainChallenge", "TurntablePrice",
                                             "UpgradeTurn",     "BattleStar",      "guoqing"};

class DailyReset : public testutil::MainSceneTest {
protected:
    // ASSERT needs a void function and leaves only this helper, so after a failed parse the clock
    // keeps its former time.
    void SetNow(const char* when) {
        double epoch = 0.0;
        ASSERT_TRUE(engine::Time::ParseLocal(when, epoch)) << when;
        engine.GetClock().SetWallClock(epoch);
    }
    // Everything a day's play uses up, so that a refill shows.
    void SpendTheDay() {
        prefs().SetInt("NewDay", 0);
        prefs().SetInt("giftLevel", 3);
        prefs().SetInt("adViewNumber", 4);
        prefs().SetInt("FreeTurnTable", 0);
        prefs().SetInt("RemainChallenge", 0);
        prefs().SetInt("TurntablePrice", 15);
        prefs().SetFloat("UpgradeTurn", 2.5);
        prefs().SetInt("BattleStar", 9);
        // Neither of the values a reset writes, 0 and 1, so a refill shows in any month.
        prefs().SetInt("guoqing", 7);
    }
    // A start of the main scene on `when`; whether it refilled the day's offers.
    bool StartOn(const char* when) {
        // The order matters: the boot runs the reset, so the date and the used-up values must be
        // there before it.
        SetNow(when);
        SpendTheDay();
        Boot();
        const bool refilled = prefs().GetInt("NewDay", 0) == 1;
        if (refilled) {
            // The fallbacks differ from the expected values, so a missing key fails the check too.
            EXPECT_EQ(prefs().GetInt("giftLevel", 0), 1);
            EXPECT_EQ(prefs().GetInt("adViewNumber", -1), 0);
            EXPECT_EQ(prefs().GetInt("FreeTurnTable", 0), 3);
            EXPECT_EQ(prefs().GetInt("RemainChallenge", 0), 3);
            EXPECT_EQ(prefs().GetInt("TurntablePrice", 0), 5);
            EXPECT_DOUBLE_EQ(prefs().GetFloat("UpgradeTurn", 0.0), 1.0);
            EXPECT_EQ(prefs().GetInt("BattleStar", -1), 0);
            // Either value will do, since this helper is used for dates in and out of the holiday;
            // the holiday cases below check the exact one.
            const int guoqing = prefs().GetInt("guoqing", -1);
            EXPECT_TRUE(guoqing == 0 || guoqing == 1) << guoqing;
        } else {
            EXPECT_EQ(prefs().GetInt("giftLevel", 0), 3) << "nothing is refilled";
            EXPECT_EQ(prefs().GetInt("FreeTurnTable", -1), 0);
            EXPECT_EQ(prefs().GetInt("guoqing", -1), 7);
        }
        return refilled;
    }
};

struct Start {
    const char* when;
    bool refills;
};

// The starts run in order on one store, so each is judged against the date the one before it left.
struct ResetCase {
    const char* name;
    std::vector<Start> starts;
    int oldDayOfYear = 0;  ///< a save from before the full date was kept: its day of the year
};

}  // namespace

TEST_F(DailyReset, TheDayChangesOncePerDateWhateverTheYearOrTheDirection) {
    // The day of the year alone would miss some changes. 29 February 2028 is 31 + 29 = 60 and 1
    // March 2029 is 31 + 28 + 1 = 60, yet the second start must refill. 10 March 2025 is 31 + 28 +
    // 10 = 69, so an old save holding 69 is not refilled that day, but is a year later, when the
    // full date is known. An old save holding 68 is refilled at once.
    const ResetCase cases[] = {
        {"first start", {{"2025-03-10T09:00:00", true}}},
        {"same day", {{"2025-03-10T09:00:00", true}, {"2025-03-10T23:59:00", false}}},
        {"next day", {{"2025-03-10T09:00:00", true}, {"2025-03-11T00:01:00", true}}},
        {"31 Dec -> 1 Jan", {{"2024-12-31T23:50:00", true}, {"2025-01-01T00:10:00", true}, {"2025-01-01T12:00:00", false}}},
        {"a day back, then the same day again",
         {{"2025-03-11T09:00:00", true}, {"2025-03-10T09:00:00", true}, {"2025-03-10T10:00:00", false}}},
        {"the same day a year later", {{"2025-03-10T09:00:00", true}, {"2026-03-10T09:00:00", true}}},
        {"1 March after 29 February, both day 60", {{"2028-02-29T09:00:00", true}, {"2029-03-01T09:00:00", true}}},
        {"an old save on its own day compares the day of the year once",
         {{"2025-03-10T09:00:00", false}, {"2026-03-10T09:00:00", true}},
         69},
        {"an old save on another day", {{"2025-03-10T09:00:00", true}}, 68},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases begin on 2025-03-10, so a date left by the case before would turn their
        // first start into a same-day one.
        for (const std::string& k : kDailyKeys) prefs().DeleteKey(k);
        prefs().DeleteKey("DayOfYear");
        prefs().DeleteKey("DailyResetDate");
        if (c.oldDayOfYear) prefs().SetInt("DayOfYear", c.oldDayOfYear);
        for (const Start& s : c.starts) {
            SCOPED_TRACE(s.when);
            EXPECT_EQ(StartOn(s.when), s.refills);
        }
        // Cuts year, month and day out of the text: "2025-03-11T00:01:00" gives 20250311. It is
        // expected even when the last start refilled nothing.
        const std::string last = c.starts.back().when;
        const int date = std::stoi(last.substr(0, 4)) * 10000 + std::stoi(last.substr(5, 2)) * 100 + std::stoi(last.substr(8, 2));
        EXPECT_EQ(prefs().GetInt("DailyResetDate", 0), date) << "the full date is kept beside the day of the year";
    }
}

TEST_F(DailyReset, OneFrameAfterTheStartTheNineKeysAreWrittenInOrderAndTheHolidayFollowsOctober) {
    std::vector<std::string> writes;
    SetNow("2025-10-03T10:00:00");
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    // Steps one frame at a time and stops as soon as the instance exists, because a longer run
    // would go past the frame in which the reset still waits.
    for (int frames = 0; !OfflineReward::Instance() && frames < 5; ++frames) driver.RunFrames(1);
    ASSERT_NE(OfflineReward::Instance(), nullptr);
    EXPECT_FALSE(prefs().HasKey("NewDay")) << "the reset waits a frame after the scene is made";
    driver.RunFrames(1);
    EXPECT_EQ(prefs().GetInt("NewDay", 0), 1) << "one frame later";
    // The writes of a reset, alone: nothing else runs while it does.
    prefs().DeleteKey("DailyResetDate");
    prefs().DeleteKey("DayOfYear");
    // Notes daily keys only, and a key written twice in a row counts once.
    prefs().SetKeyObserver([&](const std::string& k) {
        for (const std::string& d : kDailyKeys)
            if (k == d && (writes.empty() || writes.back() != k)) writes.push_back(k);
    });
    EXPECT_TRUE(OfflineReward::Instance()->RunDailyReset());
    // Taken off before the starts below, whose writes would otherwise be added to the list.
    prefs().SetKeyObserver(nullptr);
    ASSERT_GE(writes.size(), kDailyKeys.size());
    // Only the first nine notes are compared; later writes to the same keys are allowed.
    writes.resize(kDailyKeys.size());
    EXPECT_EQ(writes, kDailyKeys);
    // 3 October 2025: 273 days up to the end of September, plus 3.
    EXPECT_EQ(prefs().GetInt("DayOfYear", 0), 276);
    EXPECT_EQ(prefs().GetInt("guoqing", -1), 1) << "1 to 7 October";

    struct Holiday {
        const char* when;
        int guoqing;
    };
    // Both edges of the holiday. Each date differs from the one before it, also where it goes back
    // to September, so each start refills.
    for (Holiday h : {Holiday{"2025-10-07T22:00:00", 1}, Holiday{"2025-10-08T08:00:00", 0}, Holiday{"2025-09-30T08:00:00", 0},
                      Holiday{"2026-10-01T00:00:05", 1}}) {
        SCOPED_TRACE(h.when);
        ASSERT_TRUE(StartOn(h.when));
        EXPECT_EQ(prefs().GetInt("guoqing", -1), h.guoqing);
    }
}

TEST_F(DailyReset, AResetTellsTheReadersOfTheDailyKeysAndADayLongSessionWaitsForTheNextLoad) {
    SetNow("2025-03-10T23:50:00");
    Boot();
    int notices = 0;
    // Connected after the boot, so the reset of the start itself is not counted.
    auto subscription = OfflineReward::Instance()->dailyReset.Connect([&] { ++notices; });
    SpendTheDay();
    // Across midnight in the background: nothing is refilled until the scene loads again.
    driver.Pause();
    // 900 seconds after 23:50 is 00:05 on 11 March.
    driver.AdvanceRealTime(900.0);
    driver.Resume();
    driver.RunSeconds(1.0);
    EXPECT_EQ(prefs().GetInt("FreeTurnTable", -1), 0);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(OfflineReward::Instance()->RunDailyReset()) << "11 March now";
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(prefs().GetInt("FreeTurnTable", -1), 3);
    // The date is now stored, so a second call on the same day refills nothing and sends no
    // notice.
    EXPECT_FALSE(OfflineReward::Instance()->RunDailyReset());
    EXPECT_EQ(notices, 1);
}
