/*
 * Drives the quick-buy button and its shop through real taps in the main scene, checking the
 * price, the level on offer, the refusals, the pop-ups and the speed-up. A purchase runs from the
 * tap through the block checks and the balance to a fort on the first free slot, and it raises
 * counters kept in the preferences. The offer depends on both the stored top level and the
 * balance, so a test that changes either refreshes the shop before reading it. Pop-ups pause the
 * game through the time scale, which the tests read along with the pop count. The last suite
 * covers the first two purchases of the tutorial.
 */
#include "engine/core/Time.h"
#include "game/board/FortLevelUp.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShootShopBuy_Button.h"
#include "game/board/ShootShopShop_Button.h"
#include "game/combat/LaserBullet.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/TankAnimation.h"
#include "game/foundation/Gold.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

using bulwark::FortLevelUp;
using bulwark::Gold;
using bulwark::ShootShop3D;
using testutil::MainSceneTest;

// shop() looks the instance up on each call, so the helpers still reach the current shop after a
// test reloads the scene.
class QuickBuy : public MainSceneTest {
protected:
    ShootShop3D& shop() { return *ShootShop3D::Instance(); }
    void SetGold(float gold) {
        // Writing the balance does not go through a purchase, so Refresh has to follow for the
        // offered level and the price colour to match it.
        Gold::WriteBalance(gold);
        shop().Refresh();
    }
    /// A press on the board's buy button, as a finger makes it.
    void TapBuy() {
        driver.Tap("ShootShopBuy_Button");
        driver.RunFrames(1);
    }
    [[nodiscard]] int Forts() {
        int n = 0;
        for (int i = 0; i < board().SlotCount(); ++i) n += board().OccupantOf(i) != nullptr;
        return n;
    }
};

TEST_F(QuickBuy, APurchaseChargesThePriceAndTakesTheFirstFreeSlot) {
    // Slots 0, 1 and 3 are taken, so the first purchase fills the gap at 2 and the next one goes
    // to 4.
    Boot({{0, 2}, {1, 3}, {3, 1}});
    EXPECT_FLOAT_EQ(shop().curPrice, 100.0f);
    EXPECT_EQ(shop().curPriceTxt, "100");
    TapBuy();
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), 900.0f);
    EXPECT_EQ(board().SlotLevel(2), 1) << "slot 2 is the first free one";
    EXPECT_EQ(prefs().GetInt("buyTimes0"), 1);
    EXPECT_EQ(prefs().GetInt("BuyFortCount"), 1);
    EXPECT_NEAR(shop().curPrice, 107.0f, 1e-3f) << "the next one costs 100 x 1.07";
    // The slot is filled within a frame of the tap, but the stored board is read only after a
    // second of running.
    driver.RunSeconds(1.0);
    EXPECT_EQ(SavedLevels()[2], 1);
    TapBuy();
    EXPECT_EQ(board().SlotLevel(4), 1);
    EXPECT_NEAR(Gold::ReadBalance(), 900.0f - 107.0f, 0.5f);
}

TEST_F(QuickBuy, AFullBoardOrTooLittleGoldBuysNothing) {
    std::map<int, int> full;
    for (int i = 0; i < 15; ++i) full[i] = 1 + i % 3;
    Boot(full);
    TapBuy();
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), 1000.0f);
    EXPECT_EQ(prefs().GetInt("BuyFortCount"), 0);

    engine.GetScenes().LoadScene(bulwark::kMainScene);
    // The keys are cleared after LoadScene is called but before a frame runs. The board is
    // expected to come up empty, so the restore must read them later than this.
    for (int i = 0; i < 15; ++i) prefs().SetInt(bulwark::Plantform3D::SlotKey(i), 0);
    driver.RunSeconds(1.0);
    // Keeps the free-coin offer from coming up on the refused taps below.
    shop().probNum = 0;
    for (float gold : {40.0f, 100.0f}) {  // short, and exactly the price (shown as affordable, still refused)
        SetGold(gold);
        TapBuy();
        EXPECT_EQ(Forts(), 0) << gold;
        EXPECT_FLOAT_EQ(Gold::ReadBalance(), gold);
    }
    EXPECT_TRUE(shop().priceColor == shop().canColor) << "gold equal to the price shows the price as affordable";
    SetGold(101.0f);
    TapBuy();
    EXPECT_EQ(Forts(), 1);
}

TEST_F(QuickBuy, TheOfferFollowsTheTopLevelAndStepsDownAtMostTwice) {
    struct Case {
        int maxFortLv;
        float gold;
        int expectLevel;
        bool affordable;
    };
    Boot();
    // GetFortPrice takes an index from zero, so index 3 is the price of level 4. Top level 10
    // offers level 6; a balance between p5 and p6 steps down to 5, and one below p4 stops at 4
    // after two steps, shown as not affordable.
    const float p4 = ShootShop3D::GetFortPrice(3), p5 = ShootShop3D::GetFortPrice(4), p6 = ShootShop3D::GetFortPrice(5);
    for (const Case& c : {Case{1, 1000.0f, 1, true}, Case{5, 1000.0f, 1, true}, Case{10, p6 + 1.0f, 6, true},
                          Case{10, (p5 + p6) / 2.0f, 5, true}, Case{10, p4 - 1.0f, 4, false}}) {
        prefs().SetInt("maxFortLv", c.maxFortLv);
        SetGold(c.gold);
        EXPECT_EQ(shop().quickBuyIndex + 1, c.expectLevel) << c.maxFortLv << " " << c.gold;
        EXPECT_EQ(shop().priceColor == shop().canColor, c.affordable) << c.maxFortLv << " " << c.gold;
    }
    EXPECT_FLOAT_EQ(ShootShop3D::GetFortPrice(0), 100.0f) << "level 1 takes no discount";
    EXPECT_EQ(ShootShop3D::GetFortBuyLevel(5), 1);
    EXPECT_EQ(ShootShop3D::GetFortBuyLevel(10), 6);
}

TEST_F(QuickBuy, EveryTwentiethEligiblePurchaseOpensTheLevelUpOffer) {
    prefs().SetInt("maxFortLv", 11);  // offers level 7, which is below 11 - 3
    // The first tap raises the counter from 19 to 20 and still buys. The next tap finds 20, opens
    // the offer instead and sets the counter back to 0.
    prefs().SetInt("FortLevelUp", 19);
    Boot();
    SetGold(1.0e9f);
    ASSERT_EQ(shop().quickBuyIndex, 6);
    TapBuy();
    EXPECT_EQ(board().SlotLevel(0), 7);
    EXPECT_EQ(prefs().GetInt("FortLevelUp"), 20);

    // Both values are taken before the tap, because accepting must charge the price of level 7
    // although it delivers level 8.
    const float gold = Gold::ReadBalance();
    const float price = shop().curPrice;
    TapBuy();
    FortLevelUp& offer = *FortLevelUp::Instance();
    EXPECT_TRUE(offer.IsOpen());
    EXPECT_EQ(offer.offeredLevel, 7);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(prefs().GetInt("FortLevelUp"), 0);
    EXPECT_EQ(board().OccupantOf(1), nullptr) << "the offer replaces the purchase";
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), gold);

    offer.Accept();  // a level higher for the same price
    driver.RunFrames(1);
    EXPECT_EQ(board().SlotLevel(1), 8);
    // Near 1e9 neighbouring floats are 64 apart, so the tolerance grows with the balance.
    EXPECT_NEAR(Gold::ReadBalance(), gold - price, gold * 1e-6f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // Setting the counter to 20 skips the counting, so the very next tap opens the offer.
    prefs().SetInt("FortLevelUp", 20);
    TapBuy();
    ASSERT_TRUE(offer.IsOpen());
    offer.ClosePop();  // declining buys the offered level
    driver.RunFrames(1);
    EXPECT_EQ(board().SlotLevel(2), 7);
    EXPECT_FALSE(offer.IsOpen());
}

TEST_F(QuickBuy, LowTopLevelsNeverCountTowardsTheOffer) {
    // Top level 4 offers level 1, which is not below 4 - 3 = 1, so the purchases leave the counter
    // alone.
    prefs().SetInt("maxFortLv", 4);
    Boot();
    for (int i = 0; i < 3; ++i) TapBuy();
    EXPECT_EQ(prefs().GetInt("FortLevelUp"), 0);
}

TEST_F(QuickBuy, ARefusedTapMayOfferFreeCoins) {
    Boot();
    SetGold(10.0f);
    // At 100 the offer does not depend on chance.
    shop().probNum = 100;
    TapBuy();
    EXPECT_TRUE(shop().FreeCoinPop->IsActiveSelf());
    EXPECT_TRUE(shop().isActiceFromBuyPlant);
    EXPECT_EQ(shop().notNumber, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(QuickBuy, TheButtonsRefusePressesWhilePopsOrHintsRun) {
    Boot();
    // Each block is set alone and cleared before the next, so a refused press has one possible
    // cause.
    Gold::SetPopCount(1);
    TapBuy();
    EXPECT_EQ(Forts(), 0);
    Gold::SetPopCount(0);
    auto* hints = bulwark::GuideManager::Instance();
    hints->mergeGuiding = true;
    TapBuy();
    EXPECT_EQ(Forts(), 0);
    hints->mergeGuiding = false;
    hints->buyGuiding = true;  // the buy hint leads to the buy button, so it lets the press through
    TapBuy();
    EXPECT_EQ(Forts(), 1);
    EXPECT_TRUE(bulwark::ShootShopShop_Button::IsBlocked()) << "but it blocks the shop button";
    hints->buyGuiding = false;
    hints->accelerateGuiding = true;
    EXPECT_FALSE(bulwark::ShootShopShop_Button::IsBlocked());
    EXPECT_TRUE(bulwark::ShootShopBuy_Button::IsBlocked());
}

TEST_F(QuickBuy, TheShopPageCountsOnceWhileOpen) {
    Boot();
    driver.Tap("ShootShopShop_Button");
    EXPECT_EQ(Gold::PopCount(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(shop().shop->IsActiveSelf());
    shop().OnShopBackBtn();
    driver.RunSeconds(0.3);  // the closing runs on real time, also while the game is paused
    EXPECT_EQ(Gold::PopCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(shop().shop->IsActiveSelf());
    shop().OnShopBackBtn();  // closing a closed page does nothing
    driver.RunSeconds(0.3);
    // A close that counted down a second time would leave -1 here.
    EXPECT_EQ(Gold::PopCount(), 0);
}

TEST_F(QuickBuy, SpeedUpHalvesTheFireRateFactorAndDoublesTheFortAnimations) {
    Boot({{0, 6}});
    shop().StartSpeedUp();
    // The factor and the animation speed are reciprocal: 0.5 against 2, and both return to 1.
    EXPECT_FLOAT_EQ(shop().speed, 0.5f);
    EXPECT_TRUE(shop().speedUp);
    EXPECT_FLOAT_EQ(Fort(0)->shootBall->ani->animationSpeed, 2.0f);
    shop().StopSpeedUp();
    EXPECT_FLOAT_EQ(shop().speed, 1.0f);
    EXPECT_FLOAT_EQ(Fort(0)->shootBall->ani->animationSpeed, 1.0f);
}

class FirstPurchases : public MainSceneTest {};

TEST_F(FirstPurchases, TheFirstTwoQuickBuysHandTheTutorialItsTwoForts) {
    // Set before Boot so that the scene starts with the purchase tutorial still to do.
    prefs().SetInt("BuyGuide", 0);
    Boot();
    driver.Tap("ShootShopBuy_Button");
    driver.RunFrames(1);
    EXPECT_EQ(prefs().GetInt("BuyGuide"), 1);
    auto* hints = bulwark::GuideManager::Instance();
    // The first fort becomes the start of the drag hint and the second its end, so the order of
    // the two purchases matters.
    EXPECT_EQ(hints->dragStart.Get(), board().OccupantOf(0));
    driver.Tap("ShootShopBuy_Button");
    driver.RunFrames(1);
    EXPECT_EQ(prefs().GetInt("BuyGuide"), 2);
    EXPECT_EQ(hints->dragEnd.Get(), board().OccupantOf(1));
}
