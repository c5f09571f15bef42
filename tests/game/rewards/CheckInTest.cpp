/*
 * Takes the check-in pop of a booted main scene through its openings, free and video claims and
 * closings, and checks what each leaves in the prefs. NewDay at 1 means today's reward waits,
 * CheckInDay is the place in the seven-day cycle, and CheckInCount keeps counting across cycles.
 * Keys that steer the start are seeded before Boot. An open pop holds the time scale at 0 and
 * closing it restores 1, so a test that goes on to another day or another boot closes the pop
 * first.
 */
#include "game/rewards/CheckIn.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "engine/platform/NetworkTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/PackageManager.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/Pepper.h"
#include "game/foundation/FlyDiamond.h"
#include "game/progression/RankPop.h"
#include "game/rewards/SpeedUpGrant.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <map>

using bulwark::CheckIn;

namespace {

constexpr const char* kContent = "Canvas/CheckIn/content";

class CheckInTest : public testutil::MainSceneTest {
protected:
    // The settled player's check-in button is unlocked here (the settled keys leave it locked).
    CheckInTest() { prefs().SetInt("CheckIn_LIMIT_1", 1); }
    // Asks for the instance on each call instead of keeping it, because some tests boot the scene
    // more than once. Call it only after Boot.
    CheckIn& checkIn() { return *CheckIn::Instance(); }
    int Int(const char* key, int fallback = 0) { return prefs().GetInt(key, fallback); }
    std::string Path(const char* child) { return std::string(kContent) + "/" + child; }
    // Looks at the whole parent chain, so a button inside a closed pop counts as not shown, as
    // does a path that is not found.
    bool Shown(const std::string& path) {
        engine::GameObject* go = engine.Find(path, true);
        return go && go->IsActiveInHierarchy();
    }
    // Needs an unlocked button, running time and no hint on screen; otherwise the tap does not
    // open the pop within the half second.
    void Open() {
        ASSERT_TRUE(driver.Tap("Canvas/checkInBtn"));
        driver.RunSeconds(0.5);
        ASSERT_TRUE(checkIn().IsOpen());
    }
    void Close() {
        ASSERT_TRUE(driver.Tap(Path("closeBtn")));
        driver.RunSeconds(0.5);
        ASSERT_FALSE(checkIn().IsOpen());
    }
    float Peppers() { return bulwark::Pepper::Instance()->extraNum; }
};

}  // namespace

// More than a cap on the sum. 1000 + 180 gives 1180 and 3300 + 360 = 3660 is cut to 3600, but 3301
// + 180 = 3481 is also expected to give the full 3600.
TEST(CheckInGrants, TheDayThreeSpeedUpAddsItsGrantUpToTheHour) {
    struct Case {
        int left, grant, seconds;
    } cases[] = {{0, 180, 180}, {0, 360, 360}, {1000, 180, 1180}, {3300, 360, 3600}, {3301, 180, 3600}, {3400, 360, 3600}};
    for (Case c : cases) EXPECT_EQ(bulwark::CheckInSpeedUpSeconds(c.left, c.grant), c.seconds) << c.left << "+" << c.grant;
}

// Seven days claimed in a row, each on a new day: the day table's free column, the stamps,
// the count; the opening after day 7 starts a new cycle that pays day 1 again.
TEST_F(CheckInTest, ACycleAcrossDaySevenThroughTheButtons) {
    prefs().SetInt("star", 0);
    Boot();
    auto& shop = *bulwark::ShootShop3D::Instance();
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE(day);
        // Makes a new day by hand, the flag and then the notice, without moving the clock.
        prefs().SetInt("NewDay", 1);
        CheckIn::OnDailyReset();
        EXPECT_TRUE(checkIn().sp->GetGameObject()->IsActiveSelf()) << "the red dot after the reset";
        // Taken before the claim, so the differences checked below belong to this day's reward.
        const int star = Int("star");
        const float peppers = Peppers();
        const bool speedUp = shop.speedUp;
        Open();
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(Shown(Path("claimBtn")));
        EXPECT_FALSE(Shown(Path("tomorrow")));
        // CheckInDay counts from 0 before a claim. The seventh claim leaves it at 7, and the
        // eighth opening puts it back to 0, so the eighth claim ends at 1 while CheckInCount
        // reaches 8.
        const int expectedDay = day == 8 ? 0 : day - 1;
        EXPECT_EQ(Int("CheckInDay"), expectedDay) << "the opening after day 7 starts again";
        ASSERT_TRUE(driver.Tap(Path("claimBtn")));
        EXPECT_EQ(Int("CheckInDay"), expectedDay + 1);
        // The fallback of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(Int("NewDay", -1), 0);
        EXPECT_EQ(Int("CheckInCount"), day);
        EXPECT_FALSE(Shown(Path("claimBtn")));
        EXPECT_FALSE(Shown(Path("adBtn")));
        EXPECT_TRUE(Shown(Path("tomorrow")));
        EXPECT_FALSE(checkIn().sp->GetGameObject()->IsActiveSelf());
        EXPECT_TRUE(checkIn().gettedGOs[static_cast<std::size_t>(expectedDay)]->IsActiveSelf());
        // Keyed by the zero-based day: days 1 and 5 pay 5 diamonds and day 7 pays 30. On the other
        // days the balance must not move.
        const std::map<int, int> diamonds{{0, 5}, {4, 5}, {6, 30}};
        const auto paid = diamonds.find(expectedDay);
        EXPECT_EQ(Int("star"), star + (paid == diamonds.end() ? 0 : paid->second));
        if (expectedDay == 1) {
            EXPECT_FLOAT_EQ(Peppers(), peppers + 2.0f);
        }
        if (expectedDay == 2) {
            EXPECT_FALSE(speedUp);
            EXPECT_TRUE(shop.speedUp);
            // Nothing was running before the claim, so the grant of 180 seconds stands alone.
            EXPECT_EQ(bulwark::SpeedUpSecondsLeft(), 180);
        }
        if (expectedDay == 3) {
            EXPECT_EQ(bulwark::FlyDiamond::Instance()->addtion, 5) << "five-fold gold";
        }
        if (expectedDay == 5) {
            const auto& drops = *bulwark::PackageManager::Instance();
            EXPECT_TRUE(drops.saveNumber > 0 || drops.accuing) << "the forts' burst";
        }
        checkIn().OnClaimBtn();  // a second claim the same day pays nothing
        EXPECT_EQ(Int("CheckInCount"), day);
        Close();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    EXPECT_EQ(Int("CheckInDay"), 1);
}

TEST_F(CheckInTest, TheVideoClaimPaysDoubleAndCountsTheVideo) {
    prefs().SetInt("star", 0);
    prefs().SetInt("NewDay", 1);
    Boot();
    Open();
    // The reward is there as soon as the tap returns, with no overlay to close; the device test
    // below turns isEditor off to get one. Day 1 pays 5, doubled to 10.
    ASSERT_TRUE(driver.Tap(Path("adBtn")));
    EXPECT_EQ(Int("star"), 10);
    EXPECT_EQ(Int("CheckInDay"), 1);
    EXPECT_EQ(Int("CheckInCount"), 1);
    // The same key holds the progress of the achievement page's video task.
    EXPECT_EQ(Int("CurTaskNum0"), 1);
    EXPECT_FALSE(checkIn().IsVideoPending());
    checkIn().OnAdBtn();  // claimed: nothing more
    EXPECT_EQ(Int("star"), 10);
}

TEST_F(CheckInTest, AnOpeningWaitsForTheGameToRunAndNoHintToShow) {
    prefs().SetInt("NewDay", 1);
    engine.Get<engine::NetworkTime>().SetOnline(false);  // no opening by itself meanwhile
    Boot();
    // The two obstacles are tried one at a time: first stopped time, then a buy hint with time
    // running. The tap is not lost meanwhile but kept as one waiting opening.
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(driver.Tap("Canvas/checkInBtn"));
    driver.RunSeconds(4.0);
    EXPECT_FALSE(checkIn().IsOpen());
    EXPECT_EQ(checkIn().WaitingOpenings(), 1);
    engine::Time::SetTimeScale(1.0f);
    bulwark::GuideManager::Instance()->buyGuiding = true;
    driver.RunSeconds(4.0);
    EXPECT_FALSE(checkIn().IsOpen());
    bulwark::GuideManager::Instance()->buyGuiding = false;
    // With both obstacles gone 3.1 seconds are enough, so the 4 second waits above were long
    // enough to show that the pop was held back.
    driver.RunSeconds(3.1);
    EXPECT_TRUE(checkIn().IsOpen());
    EXPECT_EQ(checkIn().WaitingOpenings(), 0);
}

// Unlocked, the check-in asks the network and opens by itself when today's reward waits; off
// the network it keeps asking and never opens; still locked it waits for its button.
TEST_F(CheckInTest, ADueCheckInOpensByItselfOnceTheNetworkAnswers) {
    // The pop opens by itself only when all three hold; each of the last three cases takes away
    // one of them.
    struct Case {
        const char* name;
        bool online;
        int unlocked;
        int newDay;
        bool opens;
    } cases[] = {{"due", true, 1, 1, true},
                 {"claimed today", true, 1, 0, false},
                 {"network off", false, 1, 1, false},
                 {"button still locked", true, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().SetInt("CheckIn_LIMIT_1", c.unlocked);
        prefs().SetInt("NewDay", c.newDay);
        engine.Get<engine::NetworkTime>().SetOnline(c.online);
        Boot();
        driver.RunSeconds(4.0);
        EXPECT_EQ(checkIn().IsOpen(), c.opens);
        EXPECT_EQ(checkIn().autoPop, c.opens);
        // An open pop would carry its stopped time into the next case's boot.
        if (checkIn().IsOpen()) Close();
    }
    engine.Get<engine::NetworkTime>().SetOnline(true);
}

TEST_F(CheckInTest, AStoredDayOutOfRangeIsClampedWithALogLine) {
    // The valid range is 0 to 7, where 7 is the state after the seventh claim and before the next
    // opening. 12 becomes 7 and -3 becomes 0, each with a warning; 4 passes without one.
    for (auto [stored, read] : std::map<int, int>{{12, 7}, {-3, 0}, {4, 4}}) {
        warnings.clear();
        prefs().SetInt("CheckInDay", stored);
        EXPECT_EQ(CheckIn::ReadCheckInDay(), read);
        // The read also writes the clamped value back to the store.
        EXPECT_EQ(Int("CheckInDay", -99), read);
        EXPECT_EQ(warnings.empty(), stored == read) << stored;
    }
}

TEST_F(CheckInTest, ClosingAtLeagueOneRunsTheHeldBackSwapOnceAndUnlocksTheButton) {
    prefs().SetInt("league", 1);
    prefs().SetInt("Signin", 1);
    prefs().SetInt("CheckIn_LIMIT_1", 0);
    Boot();
    // A baseline, because the count belongs to the class and may not start at zero here.
    const int swaps = bulwark::RankPop::LevelBarSwapCount();
    // The promotion opens it the first time (its button is still locked), the button the next.
    for (int i = 0; i < 2; ++i) {
        // CheckIn::Open works without the button, which is still locked. The first closing unlocks
        // it, so the second round can go through the fixture's tap.
        if (i == 0) {
            CheckIn::Open();
            driver.RunSeconds(0.5);
            ASSERT_TRUE(checkIn().IsOpen());
        } else {
            Open();
        }
        Close();
    }
    // The second closing adds no swap: Signin has already gone from 1 to 2.
    EXPECT_EQ(bulwark::RankPop::LevelBarSwapCount(), swaps + 1);
    EXPECT_EQ(Int("Signin"), 2);
    EXPECT_EQ(Int("CheckIn_LIMIT_1"), 1);
}

// On a device the video plays in front of the pop: until it answers the free claim is off, and
// the answer then pays the double claim once.
TEST_F(CheckInTest, WhileTheVideoPlaysTheFreeClaimIsOff) {
    // Both the editor flag and the host are set before the boot, so the scene starts as on a
    // device.
    engine.Get<engine::Application>().isEditor = false;
    engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(bulwark::sdk::DesktopHostSettings{}));
    prefs().SetInt("star", 0);
    prefs().SetInt("NewDay", 1);
    Boot();
    driver.RunSeconds(3.0);  // the platform loads its first units
    Open();
    ASSERT_TRUE(driver.Tap(Path("adBtn")));
    ASSERT_NE(engine.Find("AdOverlay"), nullptr);
    EXPECT_TRUE(checkIn().IsVideoPending());
    EXPECT_FALSE(checkIn().claimBtn->GetInteractableSelf());
    // The handlers are called directly, past the disabled button, so they have to refuse by
    // themselves while the video is pending.
    checkIn().OnClaimBtn();
    checkIn().OnAdBtn();
    EXPECT_EQ(Int("CheckInDay"), 0);
    driver.RunSeconds(5.1);
    ASSERT_TRUE(driver.Tap("AdOverlay/Close"));
    driver.RunFrames(2);
    EXPECT_FALSE(checkIn().IsVideoPending());
    EXPECT_EQ(Int("CheckInDay"), 1);
    // One doubled day 1 reward, 2 * 5, in spite of the extra calls made during the video.
    EXPECT_EQ(Int("star"), 10);
    EXPECT_EQ(Int("CheckInCount"), 1);
}
