/*
 * These tests check the prize wheel, from its table of odds and angles to the spins, upgrades and
 * daily limits a player meets. The table tests need no scene; the others boot the main scene, tap
 * the buttons and wait for the turn to end. Spins left, price, level and diamonds live in
 * preferences, while the open wheel keeps copies of some of them, so several tests check both. A
 * spin is drawn at the press but its free-spin count is stored only when the wheel stops, which
 * makes the order of checks around the wait matter.
 */
#include "game/rewards/TurnTable.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"
#include "game/progression/RankPop.h"
#include "game/progression/SelectBuffPop.h"
#include "game/rewards/SpeedUpGrant.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/MainSceneFixture.h"

#include "game/rewards/OfflineReward.h"
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using bulwark::TurnPrize;
using bulwark::TurnRow;
using bulwark::TurnTable;

namespace {

constexpr const char* kPanel = "Canvas/TurnTable/turntable";

class TurnTableTest : public testutil::MainSceneTest {
protected:
    // Today's daily reset has run already: the spins and price each test stores stay.
    TurnTableTest() { prefs().SetInt("DailyResetDate", bulwark::OfflineReward::FullDate(engine::Time::LocalNow())); }
    TurnTable& wheel() { return *TurnTable::Instance(); }
    int Int(const char* key, int fallback = 0) { return prefs().GetInt(key, fallback); }
    std::string Path(const char* child) { return std::string(kPanel) + "/" + child; }
    engine::GameObject* Find(const std::string& path) { return engine.Find(path, true); }
    // A missing object counts as hidden, just like one switched off by itself or by a parent.
    bool Shown(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->IsActiveInHierarchy();
    }
    // Opens through the scene's button, so it works only when that button is unlocked; the wait
    // lets the opening finish before anything is tapped.
    void Open() {
        ASSERT_TRUE(driver.Tap("Canvas/turntableBtn"));
        driver.RunSeconds(0.5);
        ASSERT_TRUE(wheel().IsOpen());
    }
    // The face's angle against the drawn stop angle, as orientations (mod 360).
    static float Orientation(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }
};

}  // namespace

// The six rows: which draws each takes (the odds), where the wheel stops, which picture and
// which frame it shows; the sectors follow one another from -25 to -385 degrees.
TEST(TurnTableRows, DrawsAnglesPicturesAndFrames) {
    struct Expected {
        TurnPrize prize;
        int draws;
        int fromAngle, toAngle, sprite, frame;
    };
    // The draws add up to 100: 1 + 2 + 2 + 35 + 30 + 30. The picture and the lit frame are
    // separate indices, so peppers use picture 1 but frame 3.
    const Expected table[] = {
        {TurnPrize::Peppers, 1, -213, -146, 1, 3},  {TurnPrize::Diamonds, 2, -384, -331, 0, 0},
        {TurnPrize::Gold, 2, -330, -273, 4, 1},     {TurnPrize::Forts, 35, -84, -25, 2, 5},
        {TurnPrize::Sunflower, 30, -144, -85, 3, 4}, {TurnPrize::SpeedUp, 30, -272, -213, 5, 2},
    };
    // Running through all the draws from 0 to 99 counts the odds exactly, with no random sampling.
    std::map<TurnPrize, int> draws;
    for (int r = 0; r < 100; ++r) ++draws[TurnTable::RowOf(r).prize];
    for (const Expected& e : table) {
        SCOPED_TRACE(static_cast<int>(e.prize));
        EXPECT_EQ(draws[e.prize], e.draws);
        // The row is looked up by prize, so the order of kRows may differ from the order of this
        // table.
        const TurnRow* row = nullptr;
        for (const TurnRow& candidate : TurnTable::kRows)
            if (candidate.prize == e.prize) row = &candidate;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->fromAngle, e.fromAngle);
        EXPECT_EQ(row->toAngle, e.toAngle);
        EXPECT_EQ(row->sprite, e.sprite);
        EXPECT_EQ(row->frame, e.frame);
    }
    // Boundaries of the draws.
    for (auto [r, prize] : std::map<int, TurnPrize>{{0, TurnPrize::Peppers}, {1, TurnPrize::Diamonds}, {2, TurnPrize::Diamonds},
                                                    {3, TurnPrize::Gold}, {4, TurnPrize::Gold}, {5, TurnPrize::Forts},
                                                    {39, TurnPrize::Forts}, {40, TurnPrize::Sunflower}, {69, TurnPrize::Sunflower},
                                                    {70, TurnPrize::SpeedUp}, {99, TurnPrize::SpeedUp}})
        EXPECT_EQ(TurnTable::RowOf(r).prize, prize) << r;
    // Sectors by angle: forts, sunflower, peppers, speed-up, gold, diamonds, one after another.
    const TurnPrize order[] = {TurnPrize::Forts, TurnPrize::Sunflower, TurnPrize::Peppers,
                               TurnPrize::SpeedUp, TurnPrize::Gold, TurnPrize::Diamonds};
    // Walks down the wheel with the end of the previous sector. Forts end at -84 and the sunflower
    // starts at -85, within the allowed -86 to -84; peppers and speed-up share -213, which is why
    // an equal angle passes too.
    int edge = -25;
    for (TurnPrize p : order) {
        for (const TurnRow& row : TurnTable::kRows)
            if (row.prize == p) {
                EXPECT_GE(row.toAngle, edge - 2) << static_cast<int>(p);  // at most a degree between two
                EXPECT_LE(row.toAngle, edge) << static_cast<int>(p);
                // The lower angle of this sector is where the next one has to begin.
                edge = row.fromAngle;
            }
    }
    EXPECT_EQ(edge, -384);
}

TEST(TurnTableRows, TheSpeedUpPrizeByTheSecondsLeft) {
    // The prize adds 180 seconds to what is left, so 3300 gives 3480. Above 3300 the result is the
    // full 3600 at once, not 3481 for 3301, and a negative rest counts as 0.
    struct Case {
        int left, seconds;
    } cases[] = {{0, 180}, {1, 181}, {3300, 3480}, {3301, 3600}, {3600, 3600}, {-5, 180}};
    for (Case c : cases) EXPECT_EQ(bulwark::TurnTableSpeedUpSeconds(c.left), c.seconds) << c.left;
}

TEST_F(TurnTableTest, AVideoSpinThroughTheButtonsPaysItsPrizeAndCountsItsKeys) {
    // Stored before the load, so the wheel opens with a full day's spins.
    prefs().SetInt("FreeTurnTable", 3);
    Boot();
    Open();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(wheel().freeCountText->text, "3/3");
    ASSERT_TRUE(driver.Tap(Path("adBtn")));
    EXPECT_TRUE(wheel().IsSpinning());
    EXPECT_FALSE(wheel().backBtn->GetInteractableSelf()) << "no way back during the turn";
    EXPECT_FALSE(wheel().freeBtn->GetInteractableSelf());
    // The label counts the spin at the press, while the stored key still says 3 until the stop.
    EXPECT_EQ(wheel().freeCountText->text, "2/3");
    EXPECT_EQ(Int("FreeTurnTable"), 3) << "written when the wheel stops";
    EXPECT_EQ(Int("DrawCount"), 1);
    EXPECT_EQ(Int("CurTaskNum0"), 1);
    EXPECT_EQ(Int("TurntableGuide"), 1);
    // The draw is random, so everything after this is checked against the row that came up, not
    // against a fixed prize.
    const int row = wheel().LastRow();
    const TurnRow& drawn = TurnTable::kRows[static_cast<std::size_t>(row)];
    EXPECT_GE(wheel().LastAngle(), drawn.fromAngle);
    EXPECT_LE(wheel().LastAngle(), drawn.toAngle);
    // The turn takes kSpinSeconds; the extra half second leaves time for the stop to store the
    // count and show the reward.
    driver.RunSeconds(TurnTable::kSpinSeconds + 0.5);
    EXPECT_FALSE(wheel().IsSpinning());
    EXPECT_EQ(Int("FreeTurnTable"), 2);
    // The face may have made several full turns, so only the orientations are compared, to within
    // half a degree.
    EXPECT_NEAR(Orientation(wheel().fg->GetTransform()->GetLocalEulerAngles().z), Orientation(wheel().LastAngle()), 0.5f);
    EXPECT_TRUE(Shown("Canvas/TurnTable/rewardPop"));
    // Three different indices are at work: the row's frame picks the light, its sprite the
    // picture, and the prize's own value the name.
    EXPECT_TRUE(wheel().bounds[static_cast<std::size_t>(drawn.frame)]->IsActiveSelf()) << "the prize's sector lights";
    EXPECT_EQ(wheel().rewardImg->sprite, wheel().rewardSprites[static_cast<std::size_t>(drawn.sprite)]);
    EXPECT_EQ(wheel().rewardName->GetComponent<bulwark::UIText>()->key,
              wheel().rewardNames[static_cast<std::size_t>(drawn.prize)]);
    EXPECT_TRUE(wheel().backBtn->GetInteractableSelf());
    ASSERT_TRUE(driver.Tap("Canvas/TurnTable/rewardPop/panel/closeBtn"));
    driver.RunSeconds(0.6);
    EXPECT_FALSE(Shown("Canvas/TurnTable/rewardPop"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the game runs behind the open wheel";
    EXPECT_TRUE(wheel().IsOpen());
}

TEST_F(TurnTableTest, TheThirdVideoSpinHidesTheVideoButtonAndTheNextOpeningShowsTheNotice) {
    // One spin left stands for a day on which two have been used already.
    prefs().SetInt("FreeTurnTable", 1);
    Boot();
    Open();
    ASSERT_TRUE(driver.Tap(Path("adBtn")));
    EXPECT_FALSE(Shown(Path("adBtn"))) << "hidden before the wheel turns";
    EXPECT_TRUE(Shown(Path("NoticeText")));
    driver.RunSeconds(TurnTable::kSpinSeconds + 0.5);
    EXPECT_EQ(Int("FreeTurnTable"), 0);
    // The button is hidden by now, so the handler is called directly to show that it checks the
    // count itself.
    wheel().OnAdBtn();  // no spin left: nothing
    EXPECT_FALSE(wheel().IsSpinning());
    EXPECT_EQ(Int("DrawCount"), 1);
    ASSERT_TRUE(driver.Tap(Path("closeBtn")));
    driver.RunSeconds(0.5);
    EXPECT_FALSE(wheel().IsOpen());
    Open();
    EXPECT_FALSE(Shown(Path("adBtn")));
    EXPECT_FALSE(Shown(Path("freeCountText")));
    EXPECT_TRUE(Shown(Path("NoticeText")));
}

TEST_F(TurnTableTest, ADiamondSpinCostsFiveAndNeitherADrawNorAVideo) {
    // Below the price of 5, so the first press must neither spin nor take anything.
    prefs().SetInt("star", 3);
    Boot();
    Open();
    ASSERT_TRUE(driver.Tap(Path("freeBtn")));
    EXPECT_FALSE(wheel().IsSpinning()) << "too few diamonds";
    EXPECT_EQ(Int("star"), 3);
    // Changed under the open wheel: the next press has to work from the stored balance, not from
    // the 3 present at opening.
    prefs().SetInt("star", 12);
    ASSERT_TRUE(driver.Tap(Path("freeBtn")));
    EXPECT_TRUE(wheel().IsSpinning());
    ASSERT_TRUE(driver.Tap(Path("freeBtn")));  // not while it turns
    driver.RunSeconds(TurnTable::kSpinSeconds + 0.5);
    // The draw is random and row 1 pays 20 diamonds, so the balance ends at 12 - 5 = 7, or at 27.
    // A second charge for the tap made during the turn would leave 2 or 22.
    const int prizeDiamonds = wheel().LastRow() == 1 ? 20 : 0;
    EXPECT_EQ(Int("star"), 7 + prizeDiamonds);
    EXPECT_EQ(Int("DrawCount"), 0);
    EXPECT_EQ(Int("CurTaskNum0"), 0);
    // With a fallback of 3 the check holds whether the key was never written or still has its full
    // count.
    EXPECT_EQ(Int("FreeTurnTable", 3), 3);
}

TEST_F(TurnTableTest, TheHintedFirstSpinLandsOnTheSpeedUpAndStartsIt) {
    Boot();
    // Opening the wheel takes this flag over: the manager's goes off and the wheel's own turnGuide
    // goes on, staying so until the spin has ended.
    bulwark::GuideManager::Instance()->turntableGuiding = true;
    Open();
    EXPECT_FALSE(bulwark::GuideManager::Instance()->turntableGuiding);
    EXPECT_TRUE(wheel().turnGuide);
    ASSERT_TRUE(driver.Tap(Path("adBtn")));
    // Only the hint makes this draw certain; without it any row could come up.
    EXPECT_EQ(TurnTable::kRows[static_cast<std::size_t>(wheel().LastRow())].prize, TurnPrize::SpeedUp);
    driver.RunSeconds(TurnTable::kSpinSeconds + 0.5);
    EXPECT_TRUE(bulwark::ShootShop3D::Instance()->speedUp);
    // No speed-up was running, so the prize is the plain 180 seconds.
    EXPECT_EQ(bulwark::SpeedUpSecondsLeft(), 180);
    EXPECT_FALSE(wheel().turnGuide);
}

TEST_F(TurnTableTest, ThreeUpgradesCostFiveTenFifteenAndTopTheWheel) {
    prefs().SetInt("star", 100);
    Boot();
    Open();
    EXPECT_EQ(wheel().turntableLv->text, "1.0");
    ASSERT_TRUE(driver.Tap(Path("upgradeBtn")));
    driver.RunSeconds(0.3);
    EXPECT_EQ(wheel().nextText->text, "1.5");
    // The same button buys each upgrade; its popup closes after a purchase and has to be opened
    // again for the next.
    const std::string buy = std::string("Canvas/TurnTable/upgradePop/panel/starBtn");
    ASSERT_TRUE(driver.Tap(buy));
    EXPECT_EQ(Int("star"), 95);
    EXPECT_EQ(Int("TurntablePrice"), 10);
    EXPECT_FLOAT_EQ(static_cast<float>(prefs().GetFloat("UpgradeTurn", 0.0)), 1.5f);
    EXPECT_FALSE(Shown("Canvas/TurnTable/upgradePop"));
    driver.RunSeconds(1.0);
    // Levels rise by 0.5 and each has its own look: 1.0 uses index 0, 1.5 index 1 and 2.5 index 3.
    EXPECT_TRUE(wheel().turntableBG[1]->IsActiveSelf());
    EXPECT_FALSE(wheel().turntableBG[0]->IsActiveSelf()) << "the old look goes once the new one is in";
    // The remaining purchases cost 10 and 15, taking 95 to 85 and then 70, while the price ends at
    // 20.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(driver.Tap(Path("upgradeBtn")));
        driver.RunSeconds(0.3);
        ASSERT_TRUE(driver.Tap(buy));
        driver.RunSeconds(1.0);
    }
    EXPECT_EQ(Int("star"), 70);
    EXPECT_EQ(Int("TurntablePrice"), 20);
    EXPECT_FLOAT_EQ(static_cast<float>(prefs().GetFloat("UpgradeTurn", 0.0)), 2.5f);
    EXPECT_EQ(wheel().turntableLv->text, "2.5");
    EXPECT_TRUE(wheel().turntableBG[3]->IsActiveSelf());
    EXPECT_FALSE(wheel().starBtn->GetInteractableSelf());
    // The button is off at this price, so the direct call shows that the handler refuses as well,
    // though 70 diamonds would cover 20.
    wheel().OnStarBtn();
    EXPECT_EQ(Int("star"), 70) << "nothing more to buy today";
}

TEST_F(TurnTableTest, TheDailyResetReachesAWheelThatReadItsPriceAtStart) {
    // A price of 20 stands for a day with all upgrades bought, and the wheel copies it at start.
    prefs().SetInt("TurntablePrice", 20);
    Boot();
    EXPECT_EQ(wheel().starPrice, 20);
    prefs().SetInt("TurntablePrice", 5);
    prefs().SetFloat("UpgradeTurn", 1.0);
    prefs().SetInt("FreeTurnTable", 3);
    // Writing the preferences alone does not reach the wheel's copy; this call passes the new
    // values on to the price, its label and the button.
    TurnTable::OnDailyReset();
    EXPECT_EQ(wheel().starPrice, 5);
    EXPECT_EQ(wheel().starText->text, "5");
    EXPECT_TRUE(wheel().starBtn->GetInteractableSelf());
}

TEST_F(TurnTableTest, StoredSpinsOutOfRangeAreClampedWithALogLine) {
    // Each pair is the stored value and the one expected back: 9 is cut to 3, -2 raised to 0, and
    // 2 passes unchanged.
    for (auto [stored, read] : std::map<int, int>{{9, 3}, {-2, 0}, {2, 2}}) {
        warnings.clear();
        prefs().SetInt("FreeTurnTable", stored);
        EXPECT_EQ(TurnTable::ReadFreeSpins(), read);
        // The corrected value is written back too; the fallback of -99 would expose a missing key.
        EXPECT_EQ(prefs().GetInt("FreeTurnTable", -99), read);
        // A log line appears exactly when the value had to be changed.
        EXPECT_EQ(warnings.empty(), stored == read) << stored;
    }
}

TEST_F(TurnTableTest, ABuffTakenRaisesTheLabelsMaximum) {
    prefs().SetInt("FreeTurnTable", 3);
    Boot();
    Open();
    EXPECT_EQ(wheel().freeCountText->text, "3/3");
    prefs().SetFloat("PlayerBuffData6", 1.0);
    // Setting the key changes nothing on an open wheel by itself; this signal makes it work out
    // its maximum again, from 3 to 4, while the spins left stay at 3.
    bulwark::SelectBuffPop::Instance()->callback.Emit();
    EXPECT_EQ(wheel().maxCount, 4);
    EXPECT_EQ(wheel().freeCountText->text, "3/4");
}

TEST_F(TurnTableTest, ClosingAtLeagueFiveRunsTheHeldBackSwapOnceAndUnlocksTheButton) {
    // The stored state is that of a promotion just made: league 5, the swap still to come and the
    // button locked.
    prefs().SetInt("league", 5);
    prefs().SetInt("Turntable", 1);
    prefs().SetInt("LucklyTurn_LIMIT_1", 0);
    Boot();
    // The counter is shared by the whole program run, so only its increase is compared.
    const int swaps = bulwark::RankPop::LevelBarSwapCount();
    // The promotion opens it the first time (its button is still locked), the button the next.
    for (int i = 0; i < 2; ++i) {
        if (i == 0) {
            TurnTable::Open();
            driver.RunSeconds(0.5);
            ASSERT_TRUE(wheel().IsOpen());
        } else {
            // Goes through the scene's button, so it succeeds only if the first closing unlocked
            // it.
            Open();
        }
        ASSERT_TRUE(driver.Tap(Path("closeBtn")));
        driver.RunSeconds(0.5);
        EXPECT_FALSE(wheel().IsOpen());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    // Two closings but a single swap: the first moves the Turntable key from 1 to 2, and the
    // second must not repeat it.
    EXPECT_EQ(bulwark::RankPop::LevelBarSwapCount(), swaps + 1);
    EXPECT_EQ(Int("Turntable"), 2);
    EXPECT_EQ(Int("LucklyTurn_LIMIT_1"), 1);
}
