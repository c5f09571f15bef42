/*
 * Checks when and how often the coin flight pays a reward into the gold balance. A call to Refresh
 * starts the flight, and the balance is read before and after the expected arrival, with the clock
 * running or stopped. Further tests overlap two flights, take pictures away and start a flight
 * from the envelope's pop. The balance changes on arrival, not at the call, so each test has to
 * run frames before it looks for the payment.
 */
#include "game/rewards/GetCoinPop.h"

#include "engine/core/Time.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

using bulwark::GetCoinPop;

namespace {

class GetCoinPopTest : public testutil::MainSceneTest {
protected:
    GetCoinPop& flight() { return *GetCoinPop::Instance(); }
    [[nodiscard]] static float Balance() { return bulwark::Gold::ReadBalance(); }
};

}  // namespace

TEST_F(GetCoinPopTest, TheFirstCoinToArriveCreditsTheRewardPausedOrNot) {
    struct Case {
        const char* name;
        bool sunflower;
        bool paused;
        double creditAt;  ///< seconds after the call
    };
    for (Case c : {Case{"sunflower coin", true, false, 0.9}, Case{"envelope", false, false, 1.9},
                   Case{"sunflower coin, game paused", true, true, 0.9}, Case{"envelope, game paused", false, true, 1.9}}) {
        SCOPED_TRACE(c.name);
        Boot();
        if (c.paused) engine::Time::SetTimeScale(0.0f);
        const float before = Balance();
        flight().Refresh(40.0f, c.sunflower);
        // The two checks enclose the arrival by a tenth of a second on each side: for the
        // sunflower coin nothing is paid at 0.8 s and all 40 at 1.0 s.
        driver.RunSeconds(c.creditAt - 0.1);
        EXPECT_FLOAT_EQ(Balance(), before);
        driver.RunSeconds(0.2);
        EXPECT_FLOAT_EQ(Balance(), before + 40.0f);
        driver.RunSeconds(1.0);
        EXPECT_FLOAT_EQ(Balance(), before + 40.0f) << "the other coins credit nothing";
        EXPECT_EQ(flight().GetGameObject()->GetTransform()->GetChildCount(),
                  static_cast<int>(flight().coinImage.size()) + 1)
            << "the copies are gone; the pictures and the counter mark stay";
        // The time scale is global, so a paused case has to restore it before the next boot.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(GetCoinPopTest, OverlappingCallsCreditBothAndNoPicturesCreditNothing) {
    Boot();
    const float before = Balance();
    flight().Refresh(10.0f, true);
    driver.RunFrames(3);
    // Starts while the first flight is still in the air. The wait of 2.5 s covers both arrivals,
    // at about 0.9 s and 1.9 s, and each brings its own amount: 10 + 25 = 35.
    flight().Refresh(25.0f, false);
    driver.RunSeconds(2.5);
    EXPECT_FLOAT_EQ(Balance(), before + 35.0f);
    EXPECT_EQ(flight().GetCredits(), 2);
    // A missing first picture: the first one that flies carries the credit.
    flight().coinImage.front() = {};
    flight().Refresh(5.0f, true);
    driver.RunSeconds(2.5);
    EXPECT_FLOAT_EQ(Balance(), before + 40.0f);
    // With an empty list no coin flies, and since the credit travels with a coin, the 10 is never
    // paid: the balance stays at the 40 reached above.
    flight().coinImage.clear();
    flight().Refresh(10.0f, true);
    driver.RunSeconds(2.5);
    EXPECT_FLOAT_EQ(Balance(), before + 40.0f);
}

TEST_F(GetCoinPopTest, TheEnvelopesVideoPaysThroughTheCoinFlight) {
    Boot();
    auto& shop = *bulwark::ShootShop3D::Instance();
    shop.FreeCoinPop->SetActive(true);
    driver.RunFrames(1);
    const float before = Balance();
    ASSERT_TRUE(driver.Tap("Canvas/envelopeRewardPop/adBtn"));
    EXPECT_FALSE(shop.FreeCoinPop->IsActiveSelf());
    EXPECT_FLOAT_EQ(Balance(), before) << "not at once";
    // Long enough for the envelope's flight, which pays after 1.9 s. The offer's amount is not
    // read here, so the next check asks only for an increase.
    driver.RunSeconds(2.0);
    EXPECT_GT(Balance(), before);
    EXPECT_EQ(flight().GetCredits(), 1);
}
