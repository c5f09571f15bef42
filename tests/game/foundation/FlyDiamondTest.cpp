/*
 * Follows gold and stars from the moment a brick or boss is destroyed until the delayed credit
 * reaches the saved balance. Each test boots a quiet combat scene, triggers a reward and steps the
 * driver to just before and just after the credit is due. Gold credits and the boost countdown
 * follow the game's time scale, while stars go on when it is zero.
 */
#include "game/foundation/FlyDiamond.h"

#include "engine/core/Engine.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/progression/Progress.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using bulwark::FlyDiamond;
using bulwark::Gold;
using bulwark::Progress;

namespace {

class FlyDiamondTest : public testutil::CombatTest {
protected:
    FlyDiamond& fly() { return *FlyDiamond::Instance(); }
    Progress& progress() { return *Progress::Instance(); }
};

}  // namespace

// A reward of 10 is paid four times, so 40 arrives in all; under the boost each payment counts
// five-fold, 4 × 10 × 5 = 200.
TEST_F(FlyDiamondTest, DividedCreditsLandFourTimesHalfToOneSecondLaterWithTheBoost) {
    BootQuiet();
    const float start = Gold::ReadBalance();
    fly().DestroyBrick(10.0f, false, true);
    driver.RunSeconds(0.45);
    EXPECT_EQ(Gold::ReadBalance(), start);
    // All four payments are still waiting at 0.45 s, which is why the balance has not moved.
    EXPECT_EQ(fly().GetPendingCredits(), 4);
    driver.RunSeconds(0.6);
    EXPECT_EQ(Gold::ReadBalance(), start + 40.0f);

    fly().StartAddtionBuff(360);
    fly().DestroyBrick(10.0f, false, true);
    driver.RunSeconds(1.05);
    EXPECT_EQ(Gold::ReadBalance(), start + 40.0f + 200.0f);
}

TEST_F(FlyDiamondTest, TheProgressFeedIsScaledByLeagueAndNeverByTheBoost) {
    struct Case {
        int league;
        float reward;
        float fed;
    };
    for (Case c : {Case{0, 0.2f, 1.0f}, Case{7, 100.0f, 100.0f}, Case{12, 100.0f, 20.0f}, Case{25, 100.0f, 1.0f}}) {
        // The factor is 1 at leagues 0 and 7, 0.2 at 12 and 0.01 at 25. Rewards below 1 are raised
        // to 1 first, so 0.2 at league 0 feeds 1.
        EXPECT_FLOAT_EQ(FlyDiamond::LeagueFeedFactor(c.league) * std::max(c.reward, 1.0f), c.fed) << c.league;
    }
    prefs().SetInt("league", 12);
    BootQuiet();
    const float bar = progress().value;
    const float start = Gold::ReadBalance();
    fly().StartAddtionBuff(60);
    fly().GenerateFlyGoldWithPos(100.0f, true);
    driver.RunSeconds(1.05);
    // At league 12 the bar gets 100 × 0.2 = 20, while the gold below takes the boost: 100 × 5 =
    // 500.
    EXPECT_FLOAT_EQ(progress().value, bar + 20.0f);
    EXPECT_EQ(Gold::ReadBalance(), start + 500.0f);
}

TEST_F(FlyDiamondTest, AShortBoostEndsTheFiveFoldEarningsForAll) {
    BootQuiet();
    fly().StartAddtionBuff(360);
    driver.RunSeconds(10.0);
    // The new duration replaces the 350 s still left instead of adding to it, so the boost is over
    // 60.5 s later.
    fly().StartAddtionBuff();  // 60 s
    EXPECT_EQ(fly().addtion, 5);
    driver.RunSeconds(60.5);
    EXPECT_EQ(fly().addtion, 1);
    // While a pop holds the game, pending credits and the countdown wait.
    fly().StartAddtionBuff(1);
    engine.GetClock().SetTimeScale(0.0f);
    const float start = Gold::ReadBalance();
    fly().DestroyBrick(3.0f, false, false);
    driver.RunSeconds(5.0);
    EXPECT_EQ(fly().addtion, 5);
    EXPECT_EQ(Gold::ReadBalance(), start);
    engine.GetClock().SetTimeScale(1.0f);
    driver.RunSeconds(1.1);
    EXPECT_EQ(fly().addtion, 1);
    // This is a lower bound: the plain 3 passes, and so would a boosted 15.
    EXPECT_GE(Gold::ReadBalance(), start + 3.0f);
}

TEST_F(FlyDiamondTest, EachStarCreditsOneDiamondOnItsWayEvenWhilePaused) {
    BootQuiet();
    engine::GameObject* brick = engine.GetScenes().GetActiveScene()->CreateGameObject("brick");
    brick->GetTransform()->SetPosition({0.0f, 0.0f, -40.0f});
    const int before = bulwark::Diamond::ReadBalance();
    fly().DestroyBoss(brick->GetTransform(), 0);
    // Counts of zero and below launch nothing; the total of three below comes from the last call
    // alone.
    fly().DestroyBoss(brick->GetTransform(), -3);
    fly().DestroyBoss(brick->GetTransform(), 3);
    engine.GetClock().SetTimeScale(0.0f);
    driver.RunSeconds(0.9);
    EXPECT_EQ(bulwark::Diamond::ReadBalance(), before);
    driver.RunSeconds(0.7);
    EXPECT_EQ(bulwark::Diamond::ReadBalance(), before + 3);
    int stars = 0;
    // Each matching name adds 1 to the sum. The balance is already complete at 1.6 s with three
    // stars in the air, so the credit does not wait for the landing.
    engine.ForEachObject([&](engine::GameObject& go) { stars += go.GetName() == "FlyStar(Clone)"; });
    EXPECT_EQ(stars, 3) << "credited while still flying";
    driver.RunSeconds(1.0);
    stars = 0;
    engine.ForEachObject([&](engine::GameObject& go) { stars += go.GetName() == "FlyStar(Clone)"; });
    EXPECT_EQ(stars, 0) << "gone at the counter";
}
