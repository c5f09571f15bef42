#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/TextMesh.h"
#include "game/combat/SunFlower.h"
#include "game/combat/SunFlowerCoin.h"
#include "game/foundation/Gold.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/RadomCoinPop.h"
#include "game/rewards/GetCoinPop.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

using bulwark::SunFlower;
using bulwark::SunFlowerCoin;

namespace {

/// The main scene's sunflower, with the waves stopped and the taps going through the real
/// input routing (a tap on "SunFlower/coinDrapPos" presses the screen where the pile lies).
class SunFlowerTest : public testutil::CombatTest {
protected:
    SunFlowerTest() { engine::InstallPointerRoute(driver, engine); }

    SunFlower& flower() { return *SunFlower::Instance(); }
    bulwark::RadomCoinPop& pop() { return *flower().radomCoinPop.Get(); }

    /// Boots with the waves stopped and the sunflower's clock at zero.
    void Start() {
        BootQuiet();
        flower().counter = 0.0f;
        flower().curGetCoinTImes = 0;
        start_ = engine::Time::GameTime();
    }
    [[nodiscard]] double Since() const { return engine::Time::GameTime() - start_; }

    /// Runs until the next coin is thrown and gives it `value` (instead of the league's).
    SunFlowerCoin* NextCoin(float value) {
        const int before = flower().curGetCoinTImes;
        EXPECT_TRUE(driver.RunUntil([&] { return flower().curGetCoinTImes > before; }, 10.0));
        SunFlowerCoin* coin = flower()._coin_prefab.Get();
        if (!coin || coin->num > 0.0f || !coin->canStart) coin = flower()._coin.Get();
        if (coin && coin->canStart) coin->_num = value;
        return coin;
    }
    /// A pile of `coins` coins of `value` each, landed.
    SunFlowerCoin* Pile(int coins, float value) {
        for (int i = 0; i < coins; ++i) NextCoin(value);
        driver.RunSeconds(1.1);
        return flower().GetPile();
    }
    [[nodiscard]] std::string Total() {
        engine::GameObject* text = flower().coinText.Get();
        return text && text->IsActiveSelf() ? text->GetComponent<engine::TextMesh>()->text : std::string();
    }
    void TapPile() { ASSERT_TRUE(driver.Tap("SunFlower/coinDrapPos")); }
    /// Runs long enough for a collected pile to fly home and the coin flight to pay.
    void RunPayment() { driver.RunSeconds(3.5); }

    double start_ = 0.0;
};

}  // namespace

struct ThrowCase {
    const char* name;
    bool fiveFold;
    double seconds;  ///< game seconds from the start
    int coins;       ///< thrown by then
};

TEST_F(SunFlowerTest, CoinsComeEveryFiveSecondsAndEverySecondInFiveFoldMode) {
    const ThrowCase cases[] = {
        {"11 coins just before a minute", false, 59.9, 11},
        {"the 12th at a minute", false, 60.05, 12},
        {"five-fold: 10 coins in 10 s", true, 10.05, 10},
        {"five-fold: 30 coins in 30 s", true, 30.05, 30},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.fiveFold) flower().StartCoin5X();
        driver.RunUntil([&] { return Since() >= c.seconds; }, c.seconds + 1.0);
        EXPECT_EQ(flower().curGetCoinTImes, c.coins);
        if (c.fiveFold && c.seconds < SunFlower::kFiveFoldSeconds)
            EXPECT_FLOAT_EQ(flower().curCoinInterval, 1.0f);
        engine.GetScenes().LoadScene(bulwark::kLoadingScene);
        driver.RunFrames(2);
    }
}

TEST_F(SunFlowerTest, FiveFoldModeEndsAfterAMinuteAndTheIdleClipRunsTwiceAsFastMeanwhile) {
    Start();
    engine::Animator& idle = *flower().animation.Get();
    ASSERT_TRUE(idle.IsPlaying("Idle"));
    flower().StartCoin5X();
    driver.RunSeconds(1.0);
    const float t0 = idle.GetNormalizedTime();
    driver.RunSeconds(0.6);
    const float fast = idle.GetNormalizedTime() - t0;
    driver.RunSeconds(SunFlower::kFiveFoldSeconds);
    EXPECT_FLOAT_EQ(flower().curCoinInterval, flower().coinInterval);
    const float t1 = idle.GetNormalizedTime();
    driver.RunSeconds(0.6);
    EXPECT_NEAR(idle.GetNormalizedTime() - t1, fast / 2.0f, 0.01f);
}

TEST_F(SunFlowerTest, ThePileShowsItsTotalAndATapPaysItIntoTheGoldCounter) {
    Start();
    SunFlowerCoin* pile = Pile(3, 10.0f);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(Total(), "30");
    EXPECT_FLOAT_EQ(pile->num, 30.0f);
    const float before = GoldNow();
    TapPile();
    EXPECT_EQ(Total(), "") << "the total goes with the pile";
    EXPECT_EQ(flower().GetPile(), nullptr);
    EXPECT_FLOAT_EQ(GoldNow(), before) << "paid when the first coin of the flight arrives";
    RunPayment();
    EXPECT_FLOAT_EQ(GoldNow(), before + 30.0f);
    EXPECT_EQ(bulwark::GetCoinPop::Instance()->GetCredits(), 1);
    EXPECT_EQ(flower().curGetCoinTImes, 0);
}

TEST_F(SunFlowerTest, TheOfferTriplesThePileForAVideoAndOpensOnlyFromTenCoins) {
    struct Case {
        const char* name;
        int coinsSinceCollection;
        const char* button;  ///< pressed in the offer; null when no offer may open
        float paid;
    };
    const Case cases[] = {
        {"nine coins: collected at once", 9, nullptr, 30.0f},
        {"ten coins, claimed", 10, "Canvas/RadomCoinPop/panel/getBtn", 30.0f},
        {"ten coins, the video watched", 10, "Canvas/RadomCoinPop/panel/adBtn", 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        flower().offerPercent = 100;
        Pile(3, 10.0f);
        ASSERT_EQ(Total(), "30");
        flower().curGetCoinTImes = c.coinsSinceCollection;
        const float before = GoldNow();
        TapPile();
        if (!c.button) {
            EXPECT_FALSE(pop().IsShowing());
        } else {
            ASSERT_TRUE(pop().IsShowing());
            EXPECT_EQ(bulwark::Gold::PopCount(), 1);
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
            driver.RunSeconds(0.5);
            EXPECT_TRUE(driver.Tap(c.button));
            driver.RunSeconds(0.5);
            EXPECT_FALSE(pop().IsShowing());
            EXPECT_EQ(bulwark::Gold::PopCount(), 0);
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        }
        EXPECT_EQ(flower().curGetCoinTImes, 0);
        RunPayment();
        EXPECT_FLOAT_EQ(GoldNow(), before + c.paid);
        engine.GetScenes().LoadScene(bulwark::kLoadingScene);
        driver.RunFrames(2);
    }
}

TEST_F(SunFlowerTest, TheOfferClosesOnceSoThePilePaysOnce) {
    Start();
    flower().offerPercent = 100;
    Pile(3, 10.0f);
    flower().curGetCoinTImes = 10;
    const float before = GoldNow();
    TapPile();
    ASSERT_TRUE(pop().IsShowing());
    driver.RunSeconds(0.4);
    // A claim, then more presses while the pop closes: the claim again, the video, a direct close.
    EXPECT_TRUE(driver.Tap("Canvas/RadomCoinPop/panel/getBtn"));
    pop().GetClick();
    pop().ADClick();
    pop().Close(3);
    driver.RunSeconds(0.5);
    EXPECT_EQ(bulwark::Gold::PopCount(), 0);
    RunPayment();
    EXPECT_FLOAT_EQ(GoldNow(), before + 30.0f) << "paid once, with the claim's multiplier";
    EXPECT_EQ(bulwark::GetCoinPop::Instance()->GetCredits(), 1);
    // A second tap where the pile was finds nothing to collect.
    TapPile();
    RunPayment();
    EXPECT_FLOAT_EQ(GoldNow(), before + 30.0f);
}

TEST_F(SunFlowerTest, ACoinThrownWhileThePileFliesHomeStartsTheNextPile) {
    Start();
    Pile(2, 10.0f);
    NextCoin(5.0f);  // thrown while a pile lies there, landing after it is collected
    TapPile();
    driver.RunSeconds(1.1);
    SunFlowerCoin* next = flower().GetPile();
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->num, 5.0f);
    EXPECT_EQ(Total(), "5");
    RunPayment();
    TapPile();
    RunPayment();
    EXPECT_EQ(bulwark::GetCoinPop::Instance()->GetCredits(), 2);
}

TEST_F(SunFlowerTest, APileOrFlightWhoseObjectIsGoneEndsQuietly) {
    Start();
    const float before = GoldNow();

    // The pile is destroyed while its offer is open: the offer still closes and resumes.
    flower().offerPercent = 100;
    SunFlowerCoin* pile = Pile(1, 10.0f);
    flower().curGetCoinTImes = 10;
    TapPile();
    ASSERT_TRUE(pop().IsShowing());
    engine.Destroy(pile->GetGameObject());
    driver.RunSeconds(0.5);
    EXPECT_TRUE(driver.Tap("Canvas/RadomCoinPop/panel/adBtn"));
    driver.RunSeconds(0.5);
    EXPECT_FALSE(pop().IsShowing());
    EXPECT_EQ(bulwark::Gold::PopCount(), 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // A pile destroyed on its way home pays nothing.
    flower().offerPercent = 0;
    pile = Pile(1, 10.0f);
    TapPile();
    engine.Destroy(pile->GetGameObject());
    RunPayment();

    // A coin flight whose effect is gone pays nothing either.
    Pile(1, 10.0f);
    TapPile();
    driver.RunSeconds(1.6);  // the pile has handed its gold to the flight
    engine.Destroy(bulwark::GetCoinPop::Instance()->GetGameObject());
    RunPayment();

    EXPECT_FLOAT_EQ(GoldNow(), before);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The sunflower goes on throwing.
    const int thrown = flower().curGetCoinTImes;
    driver.RunSeconds(5.1);
    EXPECT_GT(flower().curGetCoinTImes, thrown);
}
