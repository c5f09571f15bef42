/*
 * Checks the shows that go with rewards: the banner and glow of the five-fold modes and the coin
 * rain of a triple claim. The tests start them through the game's own entry points, or through
 * RewardShows::Play, and watch the objects switch on and off. Real and game time are kept apart on
 * purpose: the banner flies on while the game is paused, whereas the glow and the rain wait.
 * Boot() must come before any of the fixture's accessors.
 */
#include "game/foundation/RewardShows.h"

#include "engine/core/Time.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/FiveAnima.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GoldDown.h"
#include "game/foundation/RadomCoinPop.h"
#include "game/foundation/UIText.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

using bulwark::RewardMoment;
using bulwark::RewardShows;

namespace {

class RewardShowsTest : public testutil::MainSceneTest {
protected:
    RewardShows& shows() { return *RewardShows::Instance(); }
    engine::GameObject& banner() { return *shows().banner.Get(); }
    engine::GameObject& glow() { return *shows().glow.Get(); }
    engine::GameObject& rain() { return *shows().rain.Get(); }
    std::string BannerKey() { return banner().GetComponentInChildren<bulwark::UIText>(true)->key; }
    bulwark::GoldDown& goldDown() { return *rain().GetComponent<bulwark::GoldDown>(); }
};

}  // namespace

TEST_F(RewardShowsTest, EachFiveFoldModeFliesItsBannerAndGlowsForItsLength) {
    struct Case {
        const char* name;
        // A plain function pointer, which a lambda without captures converts to. The instance is
        // looked up when start is called, after Boot(), not while the table is being built.
        void (*start)();
        const char* key;
        float seconds;
    };
    const Case cases[] = {
        {"sunflower", [] { bulwark::SunFlower::Instance()->StartCoin5X(); }, "SunflowerFiveFold", 60.0f},
        {"earnings", [] { bulwark::FlyDiamond::Instance()->StartAddtionBuff(20); }, "GoldFiveFold", 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        auto* anima = banner().GetComponent<bulwark::FiveAnima>();
        ASSERT_FALSE(banner().IsActiveSelf());
        c.start();
        EXPECT_TRUE(banner().IsActiveSelf());
        EXPECT_EQ(BannerKey(), c.key);
        EXPECT_TRUE(glow().IsActiveSelf());
        // In 1 s, rest, out in 0.8 s on real time: through even while the game is paused.
        engine::Time::SetTimeScale(0.0f);
        driver.RunSeconds(2.0);
        EXPECT_FALSE(banner().IsActiveSelf());
        EXPECT_EQ(anima->GetFlights(), 1);
        engine::Time::SetTimeScale(1.0f);
        // For the 20 s mode this stops at 19.8 s of game time, with the glow still on; the next
        // 0.4 s reach 20.2 s, where it must be off.
        driver.RunSeconds(c.seconds - 0.2f);  // the paused seconds were no game time
        EXPECT_TRUE(glow().IsActiveSelf()) << "glows while the mode runs";
        driver.RunSeconds(0.4);
        EXPECT_FALSE(glow().IsActiveSelf());
    }
}

TEST_F(RewardShowsTest, ATripleClaimRainsCoinsOnGameTimeThenStops) {
    Boot();
    ASSERT_FALSE(rain().IsActiveSelf());
    RewardShows::Play(RewardMoment::TripleClaim);
    EXPECT_TRUE(rain().IsActiveSelf());
    driver.RunSeconds(0.5);
    // The number dropped so far is the mark for the pause: a full second at time scale 0 must not
    // add a coin.
    const int dropped = goldDown().GetDroppedCount();
    EXPECT_GE(dropped, 2);
    // Paused: no coin falls.
    engine::Time::SetTimeScale(0.0f);
    driver.RunSeconds(1.0);
    EXPECT_EQ(goldDown().GetDroppedCount(), dropped);
    engine::Time::SetTimeScale(1.0f);
    // With the 0.5 s before the pause this makes 1.6 s of game time, just past the rain's length,
    // so the total read next must be final.
    driver.RunSeconds(1.1);  // the rain's 1.5 s of game time are over
    const int total = goldDown().GetDroppedCount();
    driver.RunSeconds(1.0);
    EXPECT_EQ(goldDown().GetDroppedCount(), total) << "stopped";
    EXPECT_TRUE(rain().IsActiveSelf()) << "its last coins still fall";
    driver.RunSeconds(2.1);
    EXPECT_FALSE(rain().IsActiveSelf());
    EXPECT_EQ(rain().GetTransform()->GetChildCount(), 1) << "only the coin template is left";
}

TEST_F(RewardShowsTest, TheRandomCoinPopsVideoClaimRainsCoins) {
    Boot();
    auto& pop = *bulwark::SunFlower::Instance()->radomCoinPop.Get();
    int got = 0;
    pop.Open();
    // The callback receives the multiple claimed, 3 through the video and 1 for a plain claim. It
    // writes to a local by reference, so that local is declared before the pop is used.
    pop.Refresh(10.0f, [&got](int times) { got = times; });
    driver.RunSeconds(0.5);
    pop.ADClick();
    driver.RunSeconds(0.5);
    EXPECT_EQ(got, 3);
    EXPECT_TRUE(rain().IsActiveSelf());
    // Long enough for the rain to end and its last coins to fall. It must be off before the second
    // claim, or the final check could not tell an old rain from a new one.
    driver.RunSeconds(5.0);
    EXPECT_FALSE(rain().IsActiveSelf());
    pop.Open();
    pop.Refresh(10.0f, [&got](int times) { got = times; });
    driver.RunSeconds(0.5);
    // The local still holds 3 from the first claim, so reading 1 afterwards proves that the second
    // callback ran.
    pop.GetClick();
    driver.RunSeconds(0.5);
    EXPECT_EQ(got, 1);
    EXPECT_FALSE(rain().IsActiveSelf()) << "a plain claim shows no rain";
}
