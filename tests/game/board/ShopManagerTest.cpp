#include "game/board/ShopManager.h"

#include "game/foundation/RecorderKey.h"
#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;

namespace {

class ShopManagerTest : public testutil::EngineTest {
protected:
    ShopManager* Build() { return scene().CreateGameObject("ShopManager")->AddComponent<ShopManager>(); }
    void Bought(int index, int times) { engine.GetPrefs().SetInt(RecorderKey::Indexed("buyTimes", index), times); }
};

}  // namespace

TEST_F(ShopManagerTest, BasePricesAreSinglePrecisionPowersOfThreePointOne) {
    ShopManager* shop = Build();
    ASSERT_EQ(shop->fortInitPrice.size(), 51u);
    EXPECT_EQ(shop->fortInitPrice[0], 100.0f);
    EXPECT_EQ(shop->fortInitPrice[1], 750.0f);
    EXPECT_EQ(shop->fortInitPrice[2], 2325.0f);
    // 3.1 is not exact in single precision, so level 4 is a hair under 7207.5.
    EXPECT_EQ(shop->fortInitPrice[3], 0x1.c277fep+12f);
    EXPECT_EQ(shop->fortInitPrice[9], 6396681.0f);
    EXPECT_EQ(shop->fortInitPrice[19], 0x1.e84876p+38f);
    EXPECT_EQ(shop->fortInitPrice[49], 0x1.dd9636p+87f);
    EXPECT_EQ(shop->fortInitPrice[50], 0x1.722134p+89f);
    EXPECT_EQ(ShopManager::Instance(), shop);
}

TEST_F(ShopManagerTest, CurrentPricesAfterPurchasesAndDiscountSteps) {
    struct Case {
        int index, purchases, downLevel;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 1, 100.0f},
        {0, 5, 10, 0x1.1882acp+7f},   // level 1 takes no discount: 100 × 1.07^5
        {0, 30, 1, 0x1.7c9d02p+9f},
        {1, 0, 10, 0x1.c20002p+7f},   // 750 × 0.3 in single precision
        {1, 1, 2, 0x1.a297fep+9f},
        {4, 10, 1, 0x1.b5cf24p+16f},  // ten purchases of level 5: about five times its base
        {9, 3, 4, 0x1.db0478p+22f},
        {19, 7, 10, 0x1.c4f53ap+38f},
        {49, 2, 6, 0x1.49af20p+87f},
    };
    for (const Case& c : cases) {
        engine.GetPrefs().DeleteAll();
        Bought(c.index, c.purchases);
        engine.GetPrefs().SetInt(RecorderKey::downLevel, c.downLevel);
        ShopManager* shop = Build();
        EXPECT_EQ(shop->fortCurPrice[c.index], c.expected) << "index " << c.index << " after " << c.purchases;
        EXPECT_EQ(ShopManager::PriceAfter(c.index, c.purchases, c.downLevel), c.expected);
    }
}

TEST_F(ShopManagerTest, FreshGameTablesAndFactors) {
    ShopManager* shop = Build();
    EXPECT_EQ(ShopManager::UpAddition(), 1.0f);
    EXPECT_EQ(ShopManager::DownAddition(), 1.0f);
    EXPECT_EQ(shop->fortStarPrice[0], 1);
    EXPECT_EQ(shop->fortStarPrice[49], 1250);
    EXPECT_EQ(shop->atkNums[11], 7168.0f);
    EXPECT_EQ(shop->atkNums[12], 6144.0f);  // shown as it is, lower than level 12
    EXPECT_EQ(shop->fortRate[16], 2.0f);
    EXPECT_EQ(shop->boxLv[49], 40);
    EXPECT_EQ(shop->fortName[0], "PlantFort1");
    EXPECT_EQ(shop->fortIntroduce[49], "Dec50");
    for (int lv = 1; lv <= 50; ++lv) {
        engine.GetPrefs().SetInt(RecorderKey::maxFortLv, lv);
        EXPECT_EQ(shop->GetStarPrice(), 20);
    }
    engine.GetPrefs().SetInt(RecorderKey::upLevel, 10);
    engine.GetPrefs().SetInt(RecorderKey::downLevel, 10);
    EXPECT_EQ(ShopManager::UpAddition(), 6.0f);
    EXPECT_EQ(ShopManager::DownAddition(), 0.3f);
    engine.GetPrefs().SetInt(RecorderKey::downLevel, 12);  // a step out of range is clamped
    EXPECT_EQ(ShopManager::DownAddition(), 0.3f);
}

TEST_F(ShopManagerTest, PerfectFortPicksTheCheapestWayToTheTopGoldLevel) {
    ShopManager* shop = Build();
    for (int lv = 1; lv <= 5; ++lv) {
        engine.GetPrefs().SetInt(RecorderKey::maxFortLv, lv);
        EXPECT_EQ(shop->GetPerfectFort(), 0);
    }
    engine.GetPrefs().SetInt(RecorderKey::maxFortLv, 6);
    EXPECT_EQ(shop->GetPerfectFort(), 0);  // 100 × 2 against 750
    // At level 12 the window is indices 2..7 (top 7): level 3 doubled five times is the cheapest
    // way, until ten purchases make it dearer than level 4 doubled four times.
    engine.GetPrefs().SetInt(RecorderKey::maxFortLv, 12);
    EXPECT_EQ(shop->GetPerfectFort(), 2);
    Bought(2, 10);
    EXPECT_EQ(shop->GetPerfectFort(), 3);
    engine.GetPrefs().SetInt(RecorderKey::FreeBuy, 1);  // a free row takes the top gold level: window 1..6
    EXPECT_EQ(shop->GetPerfectFort(), 1);
}
