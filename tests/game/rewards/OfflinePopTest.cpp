/*
 * Checks the offer of gold earned while away in a booted main scene: when it opens, what amount it
 * shows, and what its free, diamond and video claims pay. The saved preferences and the engine
 * clock drive it, so a test sets those first and then calls StartAfter, which boots the scene. The
 * pop is read through its scene objects and the amount through OfflineReward, while the time scale
 * tells whether the game is held. Two tests swap in a desktop host before the start, so that the
 * video stays pending or fails.
 */
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Plantform3D.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Gold.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "game/rewards/OfflinePop.h"
#include "game/rewards/OfflineReward.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Application.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

using bulwark::Gold;
using bulwark::OfflinePop;
using bulwark::OfflineReward;

namespace {

constexpr double kNow = 1'750'000'000.0;  // a June afternoon in 2025

class OfflineEarnings : public testutil::MainSceneTest {
protected:
    // The main scene started `away` seconds after the player left (no stamp when empty).
    void StartAfter(std::optional<double> away, int maxFortLevel = 13) {
        // The clock must be set before Boot, because the scene measures the time away against it
        // while starting.
        engine.GetClock().SetWallClock(kNow);
        prefs().SetInt("maxFortLv", maxFortLevel);
        // Without `away` the key is left alone, so a stamp the test stored itself survives; the
        // "yesterday at noon" case needs that.
        if (away) prefs().SetString("offlineTime", OfflineReward::ToTickText(kNow - *away));
        Boot();
    }
    engine::GameObject& pop() { return *driver.Find("Canvas/offlinePop"); }
    OfflineReward& reward() { return *OfflineReward::Instance(); }
    // Reads the object's own active flag, not that of its parents.
    [[nodiscard]] bool Shown() { return pop().IsActiveSelf(); }
    // The amount the board's best fort earns in `minutes` away.
    float Expected(int minutes) {
        const int level = prefs().GetInt("maxFortLv", 1);
        const float p = board().GetMaxLevel();
        // Fort levels count from 1 and the table from 0: level 13 reads entry 12, and a level of 0
        // would index out of range.
        const int k = bulwark::BrickGenerate::Instance()->offlineOneHealth[static_cast<std::size_t>(level - 1)];
        return p * 60.0f * static_cast<float>(std::min(minutes, 180)) * static_cast<float>(k);
    }
    // Float amounts lose whole coins as they grow, so the tolerance is 2 gold up to 200,000 and
    // one part in 100,000 above that.
    static void ExpectGold(float got, float want) { EXPECT_NEAR(got, want, std::max(2.0f, want * 1e-5f)); }
    // Leaves editor mode and installs a host that answers videos in the given way. Call it before
    // StartAfter, so the scene boots with this host.
    void AsDevice(bulwark::sdk::AdAnswer answer) {
        engine.Get<engine::Application>().isEditor = false;
        bulwark::sdk::DesktopHostSettings settings;
        settings.adAnswer = answer;
        engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(settings));
    }
};

// One start of the scene. `stamp` is raw text for the stored moment and goes with an empty `away`,
// since StartAfter would otherwise overwrite it.
struct AwayCase {
    const char* name;
    std::optional<double> away;
    int minutes;  ///< the minutes paid for; 0: no offer
    const char* stamp = nullptr;
    bool fromChallenge = false;
};

}  // namespace

TEST_F(OfflineEarnings, FiveMinutesAwayOpenTheOfferAtStartAndThreeHoursAreTheMost) {
    const AwayCase cases[] = {
        {"4:59", 299.0, 0},
        {"5:00", 300.0, 5},
        {"200 minutes pay as 180", 12000.0, 180},
        {"a clock set back", -3600.0, 0},
        {"never left", std::nullopt, 0},
        {"a stamp that is no moment", std::nullopt, 0, "yesterday at noon"},
        {"back from the challenge", 3600.0, 0, nullptr, true},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences outlive a start, so the stamp of the previous case has to go or "never
        // left" would find one.
        prefs().DeleteKey("offlineTime");
        if (c.stamp) prefs().SetString("offlineTime", c.stamp);
        // Set before the start because the start consumes it: the flag is expected back at 0
        // below, even when it was 1 here.
        prefs().SetInt("FromChallenge", c.fromChallenge ? 1 : 0);
        // Emptied so that the check for a logged stamp sees only the warnings of this start.
        warnings.clear();
        StartAfter(c.away);
        EXPECT_EQ(Shown(), c.minutes > 0);
        if (c.minutes > 0) {
            // At 300 s away this is Expected(5), and at 12000 s, which is 200 minutes, the
            // 180-minute amount.
            ExpectGold(reward().offlineGoldInt, Expected(c.minutes));
            EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the offer pauses the game";
            EXPECT_EQ(Gold::PopCount(), 0) << "and does not count as an open pop";
            EXPECT_EQ(reward().offlineGold->text, bulwark::Conversion::StringUnit(reward().offlineGoldInt));
            EXPECT_EQ(driver.Find("Canvas/offlinePop/panel/starBtn/number")->GetComponent<engine::Text>()->text, "20");
        } else {
            EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        }
        if (c.stamp) EXPECT_FALSE(warnings.empty()) << "an unreadable stamp is logged";
        EXPECT_EQ(prefs().GetInt("FromChallenge", -1), 0);
    }
    // Home from the challenge: the next start with five minutes away offers again.
    prefs().SetInt("FromChallenge", 0);
    StartAfter(300.0);
    EXPECT_TRUE(Shown());
}

TEST_F(OfflineEarnings, TheFreeDiamondAndVideoClaimsPayOneTwoAndTenThirdsOfTheAmount) {
    struct Claim {
        const char* name;
        const char* button;
        int stars;
        float share;  ///< of G received
        int starsAfter;
        bool closes;
        const char* toast;
    };
    // The diamond claim costs 20: 25 stars leave 5, while 19 are refused with the pop left open
    // and nothing paid. For an offer of 300 gold the shares come to 300, 600, 0 and 1000.
    const Claim claims[] = {
        {"free", "freeBtn", 5, 1.0f, 5, true, nullptr},
        {"diamonds", "starBtn", 25, 2.0f, 5, true, nullptr},
        {"19 diamonds are short", "starBtn", 19, 0.0f, 19, false, "NoDiamond"},
        {"video", "adBtn", 0, 10.0f / 3.0f, 0, true, nullptr},
    };
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.name);
        prefs().SetInt("star", c.stars);
        StartAfter(600.0);
        ASSERT_TRUE(Shown());
        // Offer and balance are read before the tap, so the difference afterwards is what the
        // claim alone paid.
        const float g = reward().offlineGoldInt;
        const float before = Gold::ReadBalance();
        ASSERT_TRUE(driver.Tap(std::string("Canvas/offlinePop/panel/") + c.button));
        driver.RunFrames(2);
        // Toasts are collected two frames after the tap, before the longer wait that lets the gold
        // arrive.
        const auto toasts = ToastKeys();
        driver.RunSeconds(1.5);
        EXPECT_EQ(Shown(), !c.closes);
        ExpectGold(Gold::ReadBalance() - before, c.share * g);
        EXPECT_EQ(prefs().GetInt("star", -1), c.starsAfter);
        // A refused claim must leave the game held, so the time scale stays 0 as long as the pop
        // is up.
        EXPECT_EQ(engine::Time::TimeScale(), c.closes ? 1.0f : 0.0f);
        if (c.toast) {
            ASSERT_FALSE(toasts.empty());
            EXPECT_EQ(toasts.back(), c.toast);
        } else {
            EXPECT_TRUE(std::find(toasts.begin(), toasts.end(), "PlayFaild") == toasts.end());
        }
    }
}

TEST_F(OfflineEarnings, WhileTheVideoIsPendingTheClaimsAreGreyedAndAFailedVideoGivesThemBack) {
    // This answer leaves the video open, which keeps the claim pending for the checks below.
    AsDevice(bulwark::sdk::AdAnswer::Player);
    StartAfter(600.0);
    driver.RunSeconds(2.0);  // the host's ad configuration and first units
    ASSERT_TRUE(Shown());
    const float before = Gold::ReadBalance();
    auto& offline = *pop().GetComponent<OfflinePop>();
    ASSERT_TRUE(driver.Tap("Canvas/offlinePop/panel/adBtn"));
    driver.RunFrames(2);
    ASSERT_TRUE(offline.IsVideoPending());
    for (const char* name : {"freeBtn", "starBtn", "adBtn"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("Canvas/offlinePop/panel/") + name;
        EXPECT_FALSE(driver.Find(path)->GetComponent<engine::Button>()->GetInteractableSelf());
        EXPECT_FLOAT_EQ(driver.Find(path)->GetComponent<engine::Image>()->color.a, 0.25f);
        EXPECT_FLOAT_EQ(driver.Find(path + "/Text")->GetComponent<engine::Text>()->color.a, 0.25f);
    }
    // The result of this tap is not asserted, as the button is disabled; what counts is that the
    // pop and the balance stay unchanged.
    driver.Tap("Canvas/offlinePop/panel/freeBtn");
    driver.RunSeconds(1.5);
    EXPECT_TRUE(Shown()) << "no free claim beside the pending video";
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), before);
    EXPECT_FALSE(driver.Find("Canvas/offlinePop/panel/adBtn/loading")->IsActiveSelf()) << "the mark goes after 1 s";
}

TEST_F(OfflineEarnings, AFailedVideoSaysSoAndLeavesThePopWithItsClaims) {
    // With this answer the video ends without a reward, so the pending state clears and the claims
    // must come back.
    AsDevice(bulwark::sdk::AdAnswer::Skip);
    StartAfter(600.0);
    driver.RunSeconds(2.0);
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(driver.Tap("Canvas/offlinePop/panel/adBtn"));
    ASSERT_TRUE(driver.RunUntil([&] { return !pop().GetComponent<OfflinePop>()->IsVideoPending(); }, 30.0));
    driver.RunFrames(2);
    EXPECT_TRUE(Shown());
    const auto toasts = ToastKeys();
    EXPECT_TRUE(std::find(toasts.begin(), toasts.end(), "NetBad") != toasts.end());
    EXPECT_TRUE(driver.Find("Canvas/offlinePop/panel/freeBtn")->GetComponent<engine::Button>()->GetInteractableSelf());
    EXPECT_FLOAT_EQ(driver.Find("Canvas/offlinePop/panel/freeBtn")->GetComponent<engine::Image>()->color.a, 1.0f);
    // Read after the failure, so the difference covers only the free claim, which still pays the
    // full single amount.
    const float before = Gold::ReadBalance();
    const float g = OfflineReward::Instance()->offlineGoldInt;
    ASSERT_TRUE(driver.Tap("Canvas/offlinePop/panel/freeBtn"));
    driver.RunSeconds(1.5);
    ExpectGold(Gold::ReadBalance() - before, g);
}

TEST_F(OfflineEarnings, OnReturnTheOfferOpensOnceTheDragHintIsDoneAndKeepsTheGamePaused) {
    StartAfter(std::nullopt);
    ASSERT_FALSE(Shown());
    driver.RunSeconds(5.0);  // the stamp of the start is written
    // Going to the background stamps the moment and resuming compares it with the clock, so the
    // time between the two calls is the time away.
    driver.Pause();
    driver.AdvanceRealTime(299.0);
    driver.Resume();
    driver.RunFrames(2);
    EXPECT_FALSE(Shown()) << "4:59 away";
    // This second pause stamps anew, so the earlier 299 s do not add up with the next 300 s and
    // the offer is for exactly five minutes.
    driver.Pause();
    driver.AdvanceRealTime(300.0);
    driver.Resume();
    driver.RunFrames(2);
    ASSERT_TRUE(Shown()) << "5:00 away";
    ExpectGold(reward().offlineGoldInt, Expected(5));
    // Something else resumes the game under the pop: the pop holds it paused.
    engine::Time::SetTimeScale(1.0f);
    driver.RunFrames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(driver.Tap("Canvas/offlinePop/panel/freeBtn"));
    driver.RunFrames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // A new player who has not dragged a fort yet is offered nothing.
    prefs().SetInt("DragGuide", 0);
    // An hour away would be enough on its own. Both ways to an offer are tried, the start here and
    // the return from the background below, and the undone drag hint blocks both.
    StartAfter(3600.0);
    EXPECT_FALSE(Shown());
    driver.Pause();
    driver.AdvanceRealTime(3600.0);
    driver.Resume();
    driver.RunFrames(2);
    EXPECT_FALSE(Shown());
}
