#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "game/rewards/Envelope.h"
#include "game/rewards/EnvelopePanel.h"
#include "game/rewards/GetCoinPop.h"
#include "game/rewards/envelopeRewardPop.h"
#include "game/tutorial/GuideManager.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "sdkbridge/desktop/DesktopPlatform.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::Envelope;
using bulwark::EnvelopePanel;
using bulwark::envelopeRewardPop;

namespace {

constexpr const char* kEnvelope = "Canvas/EnvelopePanel/envelope";
constexpr const char* kPop = "Canvas/envelopeRewardPop";
constexpr float kFrame = 1.0f / 60.0f + 1e-4f;  // a tap runs one frame of play

/// The main scene without waves (nothing pauses the game by itself), the envelope's
/// controller and its pop.
class EnvelopeTest : public testutil::CombatTest {
protected:
    EnvelopePanel& panel() { return *EnvelopePanel::Instance(); }
    engine::GameObject& envelope() { return *panel().envelope; }
    engine::GameObject& pop() { return *driver.Find(kPop); }
    envelopeRewardPop& offer() { return *pop().GetComponent<envelopeRewardPop>(); }
    bulwark::ShootShop3D& shop() { return *bulwark::ShootShop3D::Instance(); }

    /// The real times at which the envelope showed and hid during `seconds` of frames.
    std::vector<double> Toggles(double seconds) {
        std::vector<double> out;
        bool shown = envelope().IsActiveSelf();
        const double from = engine::Time::RealTime();
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            driver.RunFrames(1);
            if (envelope().IsActiveSelf() != shown) {
                shown = !shown;
                out.push_back(engine::Time::RealTime() - from);
            }
        }
        return out;
    }
    /// Brings the envelope out now and taps it.
    void TapEnvelope() {
        panel()._time = 0.01f;
        ASSERT_TRUE(driver.RunUntil([this] { return envelope().IsActiveSelf(); }, 1.0));
        ASSERT_TRUE(driver.Tap(kEnvelope));
    }
    bulwark::sdk::DesktopHost* AsDevice(bulwark::sdk::AdAnswer answer) {
        engine.Get<engine::Application>().isEditor = false;
        return &bulwark::sdk::InstallDesktopHost(engine, answer);
    }
};

// The clock in real time, from the scene's creation: out at 20 s, gone at the 1 s mark of its
// 15 s countdown (14 s later), back 30 s after that; twice as fast in an accelerated game;
// never before the second fort purchase or while the merge finger shows.
TEST_F(EnvelopeTest, TheEnvelopeComesAt20sStays14sAndComesBackEvery30s) {
    struct Case {
        const char* name;
        int buyGuide;
        int accelerateSeconds;  // a saved accelerate run (time scale 2)
        bool mergeFinger;
        std::vector<double> toggles;  // show, hide, show ... (real seconds from the scene's start)
    };
    const std::vector<Case> cases{
        {"settled", 2, 0, false, {20.0, 34.0, 64.0, 78.0}},
        {"accelerated", 2, 600, false, {10.0, 17.0, 32.0, 39.0, 54.0, 61.0, 76.0}},
        {"one fort bought", 1, 0, false, {}},
        {"merge finger shown", 2, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.GetPrefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        prefs().SetInt("BuyGuide", c.buyGuide);
        prefs().SetInt("AccelerateMergeTime", c.accelerateSeconds);
        const double start = engine::Time::RealTime();
        BootQuiet();
        if (c.mergeFinger) {
            engine::GameObject* finger = bulwark::GuideManager::Instance()->mergeFinger.Get();
            finger->SetActive(true);
            ASSERT_TRUE(finger->IsActiveInHierarchy());
        }
        EXPECT_FALSE(envelope().IsActiveSelf());
        const float held = panel()._time;
        const double booted = engine::Time::RealTime() - start;
        std::vector<double> seen = Toggles(80.0 - booted);
        for (double& t : seen) t += booted;
        ASSERT_EQ(seen.size(), c.toggles.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.toggles[i], 0.1) << "toggle " << i;
        if (c.buyGuide != 2 || c.mergeFinger) EXPECT_FLOAT_EQ(panel()._time, held) << "the clock stood still";
        if (c.buyGuide != 2) EXPECT_FLOAT_EQ(held, 20.0f);
    }
}

// While it is out the envelope drifts at `Speed` along its direction, whatever the frame.
TEST_F(EnvelopeTest, ItDriftsInsideItsBoxAndTurnsBackAtTheEdges) {
    BootQuiet();
    Envelope& drift = *envelope().GetComponent<Envelope>();
    EXPECT_NEAR(drift.Speed, 100.0f, 1.0f);
    const glm::vec3 start = envelope().GetTransform()->GetLocalPosition();
    EXPECT_LE(std::abs(start.x), 200.0f);
    EXPECT_LE(std::abs(start.y), 300.0f);

    // The four edge tests in order; each one that holds draws a direction, the last wins.
    struct Case {
        float x, y;
        int xFrom, xTo, yFrom, yTo;  // tenths
    };
    const std::vector<Case> cases{
        {0.0f, 0.0f, -5, -5, -5, -5},     // inside: the direction stays
        {210.0f, 0.0f, -9, -3, 1, 8},     // right edge: tests 1 and 2 hold, the second wins
        {0.0f, 360.0f, 2, 8, -9, -2},     // far top: tests 1 and 4
        {0.0f, 320.0f, 2, 8, -9, -2},     // top: test 4
        {0.0f, -360.0f, 2, 8, 1, 8},      // far bottom: tests 2 and 3
        {0.0f, -320.0f, 2, 8, 1, 8},      // bottom: test 3
        {-210.0f, 0.0f, 2, 8, -9, -2},    // left edge: tests 3 and 4
        {210.0f, -320.0f, 2, 8, 1, 8},    // bottom right: tests 1, 2 and 3
        {210.0f, 320.0f, 2, 8, -9, -2},   // top right: tests 1, 2 and 4 (on to the right, downwards)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        for (int draw = 0; draw < 40; ++draw) {
            drift.start_x = c.x;
            drift.start_y = c.y;
            drift.vector = {-0.5f, -0.5f};
            drift.Drift(0.0f);
            EXPECT_GE(drift.vector.x, c.xFrom / 10.0f - 1e-5f);
            EXPECT_LE(drift.vector.x, c.xTo / 10.0f + 1e-5f);
            EXPECT_GE(drift.vector.y, c.yFrom / 10.0f - 1e-5f);
            EXPECT_LE(drift.vector.y, c.yTo / 10.0f + 1e-5f);
        }
    }
    // One second at (-0.5, -0.3): 50 and 30 units; none while the game is paused.
    drift.start_x = 0.0f;
    drift.start_y = 0.0f;
    drift.vector = {-0.5f, -0.3f};
    drift.Drift(1.0f);
    EXPECT_FLOAT_EQ(envelope().GetTransform()->GetLocalPosition().x, -50.0f);
    EXPECT_FLOAT_EQ(envelope().GetTransform()->GetLocalPosition().y, -30.0f);
    panel()._time = 0.01f;
    driver.RunFrames(2);
    ASSERT_TRUE(envelope().IsActiveSelf());
    engine::Time::SetTimeScale(0.0f);
    const glm::vec3 held = envelope().GetTransform()->GetLocalPosition();
    driver.RunSeconds(1.0);
    EXPECT_EQ(envelope().GetTransform()->GetLocalPosition(), held);
    engine::Time::SetTimeScale(1.0f);
    driver.RunSeconds(0.5);
    EXPECT_NE(envelope().GetTransform()->GetLocalPosition(), held);
}

// The pop's offer: the quick-buy price rounded to a whole number (halves away from zero),
// times 10, shown as "X" and the number form.
TEST_F(EnvelopeTest, TheOfferIsTenTimesTheRoundedQuickBuyPrice) {
    struct Case {
        int maxFortLv, purchases;
        float gold;
        const char* text;
    };
    const std::vector<Case> cases{
        {1, 0, 1000.0f, "X1,000"},   // 100
        {3, 2, 1140.0f, "X1,140"},   // 114.49: down
        {5, 3, 1230.0f, "X1,230"},   // 122.5043: up
        {6, 0, 7500.0f, "X7,500"},   // level 2 from the sixth level on: 750
    };
    BootQuiet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prefs().SetInt("maxFortLv", c.maxFortLv);
        prefs().SetInt(c.maxFortLv >= 6 ? "buyTimes1" : "buyTimes0", c.purchases);
        pop().SetActive(true);
        EXPECT_FLOAT_EQ(offer().gold, c.gold);
        EXPECT_EQ(offer().GoldText->text, c.text);
        pop().SetActive(false);
    }
}

// A tap opens the pop with the game paused; watched, the pop closes, the next envelope waits
// 30 s and the coin flight pays 1.9 s later. Opened by the quick buy, the pop leaves the
// envelope's clock alone, watched or closed.
TEST_F(EnvelopeTest, ThePopRestartsTheClockUnlessTheQuickBuyOpenedIt) {
    BootQuiet();
    bulwark::GetCoinPop& flight = *bulwark::GetCoinPop::Instance();
    TapEnvelope();
    EXPECT_FALSE(envelope().IsActiveSelf());
    EXPECT_TRUE(pop().IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const float price = offer().gold;
    const float before = bulwark::Gold::ReadBalance();
    ASSERT_TRUE(driver.Tap(std::string(kPop) + "/adBtn"));
    EXPECT_FALSE(pop().IsActiveSelf());
    EXPECT_NEAR(panel()._time, 30.0f, kFrame);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    engine::Time::SetTimeScale(0.0f);  // the flight runs on real time
    driver.RunSeconds(1.85);
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), before);
    driver.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), before + price);
    EXPECT_EQ(flight.GetCredits(), 1);
    engine::Time::SetTimeScale(1.0f);

    // Closed after a tap: 30 s again.
    TapEnvelope();
    ASSERT_TRUE(driver.Tap(std::string(kPop) + "/backBtn"));
    EXPECT_FALSE(pop().IsActiveSelf());
    EXPECT_NEAR(panel()._time, 30.0f, kFrame);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    for (const char* button : {"/backBtn", "/adBtn"}) {
        SCOPED_TRACE(button);
        panel()._time = 12.0f;
        shop().isActiceFromBuyPlant = true;
        pop().SetActive(true);
        engine::Time::SetTimeScale(0.0f);
        ASSERT_TRUE(driver.Tap(std::string(kPop) + button));
        EXPECT_FALSE(pop().IsActiveSelf());
        EXPECT_FALSE(shop().isActiceFromBuyPlant);
        EXPECT_NEAR(panel()._time, 12.0f, kFrame) << "only the frame of the tap";
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

// At league 2 or above the accelerate panel shows 20 s after the start until its guide is
// done, at once after it; below league 2 only a promotion's claim asks for it.
TEST_F(EnvelopeTest, TheAcceleratePanelShowsAfter20sFromLeague2) {
    struct Case {
        int league, guide;
        bool atStart, at20s;
    };
    const std::vector<Case> cases{
        {2, 0, false, true},
        {7, 0, false, true},
        {1, 0, false, false},
        {1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("league " + std::to_string(c.league) + " guide " + std::to_string(c.guide));
        engine.GetPrefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        prefs().SetInt("league", c.league);
        prefs().SetInt("maxLeague", c.league);
        prefs().SetInt("AccelerateGuid", c.guide);
        const double start = engine::Time::GameTime();
        BootQuiet();
        EXPECT_EQ(panel().AccleratePanel->IsActiveSelf(), c.atStart);
        driver.RunSeconds(19.5 - (engine::Time::GameTime() - start));
        EXPECT_EQ(panel().AccleratePanel->IsActiveSelf(), c.atStart);
        driver.RunSeconds(1.0);
        EXPECT_EQ(panel().AccleratePanel->IsActiveSelf(), c.at20s);
    }
    // Its button opens the accelerate pop.
    ASSERT_TRUE(driver.Tap("Canvas/EnvelopePanel/AccleratePanel/accelerateBtn"));
    driver.RunSeconds(0.5);
    EXPECT_TRUE(driver.Find("Canvas/AccelerateMergePopLayer")->IsActiveSelf());
}

// While the video is pending the pop's buttons are off; the answer pays once, and only
// while the pop still shows since the request.
TEST_F(EnvelopeTest, AVideoPaysOnceAndOnlyToThePopThatAskedForIt) {
    bulwark::sdk::DesktopHost* host = AsDevice(bulwark::sdk::AdAnswer::Watch);
    BootQuiet();
    driver.RunSeconds(3.0);  // the first unit loads
    auto buttons = [this] {
        return std::pair{offer().adBtn->IsInteractable(), offer().backBtn->IsInteractable()};
    };
    const float before = bulwark::Gold::ReadBalance();
    TapEnvelope();
    const float gold = offer().gold;
    ASSERT_TRUE(driver.Tap(std::string(kPop) + "/adBtn"));
    ASSERT_TRUE(offer().IsVideoPending());
    EXPECT_EQ(buttons(), std::pair(false, false));
    driver.RunFrames(2);
    ASSERT_TRUE(host->IsShowingAd());
    driver.Tap(std::string(kPop) + "/backBtn");
    driver.Tap(std::string(kPop) + "/adBtn");
    EXPECT_TRUE(pop().IsActiveSelf()) << "the close is off while the video plays";
    ASSERT_TRUE(driver.RunUntil([this] { return !pop().IsActiveSelf(); }, 15.0));
    driver.RunSeconds(2.5);
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), before + gold) << "one video, one payment";

    // Hidden while the video plays (and shown again): the late answer pays nothing.
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "shown again" : "hidden");
        const float balance = bulwark::Gold::ReadBalance();
        pop().SetActive(true);
        ASSERT_TRUE(driver.Tap(std::string(kPop) + "/adBtn"));
        ASSERT_TRUE(offer().IsVideoPending());
        driver.RunFrames(2);
        ASSERT_TRUE(host->IsShowingAd());
        pop().SetActive(false);
        if (again) pop().SetActive(true);
        driver.RunSeconds(12.0);
        EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), balance);
        if (again) {
            EXPECT_EQ(buttons(), std::pair(true, true));
            ASSERT_TRUE(driver.Tap(std::string(kPop) + "/backBtn"));
        }
    }
}

}  // namespace
