/*
 * Plays the milestone chests from the kill counter to the payment, then checks the rules behind
 * them. Reached milestones are saved before the boot, the milestone page marks them as claimable,
 * and the claim page runs a draw that uses up one of them. The slot where the draw stops, not the
 * milestone used up, decides which chest is paid. The remaining tests cover the doubled claim, the
 * discounted gold target, the repair of stored values and the speed-up countdown. The pages share
 * the time scale and the count of open pops, which must be back to normal once all are closed.
 */
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/RecorderKey.h"
#include "game/rewards/Boxaward.h"
#include "game/rewards/BoxawardItem.h"
#include "game/rewards/BoxawardSystem.h"
#include "game/rewards/GetBoxAward.h"
#include "game/progression/Timer.h"
#include "game/rewards/GetItem.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using bulwark::BoxawardSystem;
using bulwark::GetBoxAward;
using bulwark::GetState;

constexpr const char* kCounterTap = "Canvas/ZombieDeadCountTips/tapArea";
constexpr const char* kGoClaim = "Canvas/BoxawardPage/bg/GetButton";
constexpr const char* kOpen = "Canvas/GetBoxAward/bg/getBtn";
// This object exists only while a reward pop is open, so looking up the path also tells whether
// the pop has appeared or gone.
constexpr const char* kClaim = "Canvas/GetBoxAward/PageMaskPage(Clone)/content";
constexpr const char* kDouble = "Canvas/GetBoxAward/PageMaskPage(Clone)/doubleBtn";

/// The milestone chests of a booted main scene, driven by taps: the kill counter opens the
/// milestone page, its button the claim page, whose draw opens a chest's reward pop.
class MilestoneChestsTest : public testutil::CombatTest {
protected:
    GetBoxAward& claim() { return *GetBoxAward::Instance(); }
    bulwark::Boxaward& page() { return *bulwark::Boxaward::Instance(); }
    /// The first chest of the claim page (found by path: the page has not woken yet).
    bulwark::BoxawardItem* GetBoxAwardChest() {
        // The claim page may still be inactive, hence the second search through the scene itself.
        // If both fail the result is null, which the caller has to check.
        engine::GameObject* go = engine.Find("Canvas/GetBoxAward/bg/slots/slot0/chest");
        if (!go) go = engine.GetScenes().GetActiveScene()->Find("Canvas/GetBoxAward/bg/slots/slot0/chest", true);
        return go ? go->GetComponent<bulwark::BoxawardItem>() : nullptr;
    }
    /// The first milestones (50 kills, 10 forts bought) reached before the start.
    void BootWithTwoReached() {
        // 60 kills pass the first target of 50, and 10 purchases meet theirs exactly. Both must be
        // saved before the boot, which reads the progress.
        prefs().SetInt("deadZombieCount", 60);
        prefs().SetInt("BuyFortCount", 10);
        BootQuiet();
    }
    void OpenClaimPage() {
        ASSERT_TRUE(driver.Tap(kCounterTap));
        driver.RunSeconds(0.5);
        ASSERT_TRUE(driver.Tap(kGoClaim));
        driver.RunSeconds(0.5);
        ASSERT_TRUE(claim().GetGameObject()->IsActiveInHierarchy());
    }
    /// Taps the claim button and runs the draw to its reward pop; the slot it stopped on.
    int DrawFrom(int k, int& steps) {
        // Setting the start slot before the tap makes the stop predictable. The step count is read
        // straight after the tap, once the draw has chosen it, and the stop slot once CanStart has
        // gone false. The checks here are EXPECT because gtest's fatal assertions cannot be used
        // in a function that returns a value.
        claim().index = k;
        EXPECT_TRUE(driver.Tap(kOpen));
        steps = claim().totalCount;
        EXPECT_TRUE(driver.RunUntil([this] { return !claim().CanStart; }, 60.0));
        const int stop = claim().last;
        EXPECT_TRUE(driver.RunUntil([this] { return engine.Find(kClaim) != nullptr; }, 10.0));
        driver.RunSeconds(0.6);  // the pop has grown in
        return stop;
    }
};

}  // namespace

TEST_F(MilestoneChestsTest, ADrawStopsOnSlotKPlusTMinusOneAndTheChestThereIsPaid) {
    BootWithTwoReached();
    OpenClaimPage();
    EXPECT_EQ(page().canGetNum, 2) << "the page's walk marked both reached milestones";
    EXPECT_EQ(prefs().GetInt("NowTarget"), 2);
    const int slots = claim().SlotCount();
    ASSERT_EQ(slots, 8);
    ASSERT_EQ(claim().bg.size(), claim().boxawardItems.size());

    int t = 0;
    const int k = 5;
    const int stop = DrawFrom(k, t);
    // The range of 48 to 55 holds eight consecutive step counts, so with eight slots the draw can
    // stop on each of them, whatever slot it starts from.
    EXPECT_GE(t, 48);
    EXPECT_LE(t, 55);
    EXPECT_EQ(stop, GetBoxAward::StopSlot(k, t, slots));
    // The start slot counts as the first step, hence the minus one. From slot 5, 48 steps end on
    // (5 + 48 - 1) % 8 = 4 and the next draw starts on 5; 55 steps end on 3.
    EXPECT_EQ(stop, (k + t - 1) % slots);
    EXPECT_EQ(claim().index, (stop + 1) % slots) << "the next draw starts after it";
    EXPECT_EQ(prefs().GetInt("BoxawardState0"), 2) << "the first claimable milestone is taken";
    EXPECT_EQ(BoxawardSystem::Get().boxawardStates[1], GetState::CanGet) << "the second is still claimable";

    // The chest at the stop slot holds the rewards of the milestone in the same position.
    const auto& record = BoxawardSystem::Get().boxawardDatas[static_cast<std::size_t>(stop)];
    const float gold = bulwark::Gold::ReadBalance();
    const int diamonds = bulwark::Diamond::ReadBalance();
    const int peppers = prefs().GetInt("AwardPepper");
    ASSERT_TRUE(driver.Tap(kClaim));
    // The expected sums come from the record: 1001 entries add to the gold and 1002 entries to the
    // diamonds. Other rewards are not summed, so the peppers are only checked not to have dropped.
    float wantGold = 0.0f;
    int wantDiamonds = 0;
    for (std::size_t i = 0; i < record.AwardContent.size(); ++i) {
        if (record.AwardContent[i] == 1001) wantGold += static_cast<float>(record.AwardCount[i]);
        if (record.AwardContent[i] == 1002) wantDiamonds += record.AwardCount[i];
    }
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - gold, wantGold);
    EXPECT_EQ(bulwark::Diamond::ReadBalance() - diamonds, wantDiamonds);
    EXPECT_GE(prefs().GetInt("AwardPepper"), peppers);
    const float paidGold = bulwark::Gold::ReadBalance();
    // The result of this tap is left unchecked on purpose: whether or not the button still reacts,
    // the gold must not change.
    driver.Tap(kClaim);
    driver.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), paidGold) << "one claim pays once";
    EXPECT_EQ(engine.Find(kClaim), nullptr) << "the pop is gone 1.8 s after the claim";
    EXPECT_TRUE(claim().getBtn->IsInteractable()) << "a second milestone can be claimed";

    // The second draw, from where the first stopped.
    const int next = claim().index;
    // The helper writes back the index that the page already holds, so this draw really continues
    // after the first stop.
    const int stop2 = DrawFrom(next, t);
    EXPECT_EQ(stop2, (next + t - 1) % slots);
    ASSERT_TRUE(driver.Tap(kClaim));
    driver.RunSeconds(2.0);
    EXPECT_EQ(prefs().GetInt("BoxawardState1"), 2);
    EXPECT_FALSE(claim().getBtn->IsInteractable()) << "nothing is left to claim";
    // Called directly because the button is now disabled; the method itself also has to refuse
    // when no milestone is claimable.
    claim().GetAward();
    driver.RunFrames(3);
    EXPECT_FALSE(claim().CanStart) << "without a claimable milestone no draw runs";

    // Back to the milestone page, which keeps the game paused, then back to the game.
    ASSERT_TRUE(driver.Tap("Canvas/GetBoxAward/bg/closeBtn"));
    driver.RunSeconds(0.5);
    EXPECT_FALSE(claim().GetGameObject()->IsActiveSelf());
    // Closing the claim page leads back to the milestone page, so time still stands; it runs again
    // only after that page is closed too.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(page().canGetNum, 0);
    ASSERT_TRUE(driver.Tap("Canvas/BoxawardPage/bg/closeBtn"));
    driver.RunSeconds(0.5);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(bulwark::Gold::PopCount(), 0);
}

TEST_F(MilestoneChestsTest, TheDoubleClaimPaysTwiceAndAFailedVideoKeepsTheFreeClaim) {
    BootWithTwoReached();
    OpenClaimPage();
    int t = 0;
    const int stop = DrawFrom(0, t);
    bulwark::BoxawardItem* chest = claim().boxawardItems[static_cast<std::size_t>(stop)].Get();
    ASSERT_NE(chest, nullptr);
    // A chest of gold only, so the payment reads off one balance.
    chest->awardContent = {1001};
    // The reward pop is already open when the chest is changed, so the payment has to read the
    // chest's lists at the claim and not a copy made when the pop opened.
    chest->awardCount = {700};
    engine.Get<engine::Application>().isEditor = false;
    bulwark::sdk::DesktopHostSettings settings;
    // Outside the editor the request goes to this host, which answers that the video was skipped.
    // Nothing may be paid then, and the pop must stay so that the player can still claim.
    settings.adAnswer = bulwark::sdk::AdAnswer::Skip;
    engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(settings));
    const float gold = bulwark::Gold::ReadBalance();
    ASSERT_TRUE(driver.Tap(kDouble));
    driver.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), gold) << "a refused video pays nothing";
    ASSERT_NE(engine.Find(kClaim), nullptr) << "the pop stays";
    engine.Get<engine::Application>().isEditor = true;  // the editor answers every video
    ASSERT_TRUE(driver.Tap(kDouble));
    driver.RunSeconds(0.2);
    // Twice the chest's 700.
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - gold, 1400.0f);
    driver.Tap(kClaim);  // the free claim is off once the double paid
    driver.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - gold, 1400.0f);
}

TEST_F(MilestoneChestsTest, TheGoldSpentMilestoneTakesOffThePromotionDiscount) {
    BootQuiet();
    bulwark::BoxawardData record;
    // A record with this ID is measured by the gold spent, which the test sets through GlodCost.
    record.ID = 6;
    record.Value1 = 10000;
    struct Case {
        float discount;
        float spent;
        bool reached;
    };
    const Case cases[] = {{0.0f, 9999.0f, false}, {0.0f, 10000.0f, true}, {10.0f, 8999.0f, false}, {10.0f, 9000.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.discount << "% off, " << c.spent << " spent");
        prefs().SetFloat("rankAddition_DISCOUNT", c.discount);
        bulwark::DataManager::Instance()->GlodCost = c.spent;
        // The discount is a percentage taken off the target: with 10 it is (100 - 10) * 100 =
        // 9000, so 8999 spent is too little and exactly 9000 is enough.
        EXPECT_FLOAT_EQ(BoxawardSystem::DiscountedTarget(10000), (100.0f - c.discount) * 100.0f);
        EXPECT_EQ(BoxawardSystem::IsReached(record), c.reached);
    }
}

TEST_F(MilestoneChestsTest, StoredTargetsAndStatesOutOfRangeAreClampedWithALogLine) {
    // Saved before the boot, because the values are clamped while the scene loads them. 99 becomes
    // the last milestone's index, 7 the highest state and -3 the lowest.
    prefs().SetInt("NowTarget", 99);
    prefs().SetInt("BoxawardState0", 7);
    prefs().SetInt("BoxawardState1", -3);
    BootQuiet();
    const auto& s = BoxawardSystem::Get();
    EXPECT_EQ(s.NowTarget, static_cast<int>(s.boxawardDatas.size()) - 1);
    EXPECT_EQ(s.boxawardStates[0], GetState::Got);
    EXPECT_EQ(s.boxawardStates[1], GetState::Lock);
    // One warning for each of the three bad values; more are allowed, since the boot may log
    // others.
    EXPECT_GE(warnings.size(), 3u);
}

TEST(MilestoneChestsRules, TheSpeedUpGrantOfAChest) {
    struct Case {
        int left, grant, want;
    };
    // The limit depends on the time left, not on the sum. At 3300 the grant is still added whole,
    // so 3300 + 360 gives 3660, above the 3600 that applies from 3301 on. There the result is 3600
    // even where the sum would be less: 3301 + 180 is only 3481.
    const Case cases[] = {{0, 180, 180}, {0, 360, 360}, {100, 180, 280}, {3300, 360, 3660}, {3301, 180, 3600}, {3500, 360, 3600}};
    for (const Case& c : cases) EXPECT_EQ(bulwark::BoxawardItem::SpeedUpSeconds(c.left, c.grant), c.want) << c.left << " + " << c.grant;
}

TEST_F(MilestoneChestsTest, AChestsDoubleFireGoesOntoTheRunningCountdown) {
    BootQuiet();
    bulwark::BoxawardItem* chest = GetBoxAwardChest();
    ASSERT_NE(chest, nullptr);
    bulwark::Timer* timer = bulwark::Timer::Instance();
    ASSERT_NE(timer, nullptr);
    struct Case {
        int left;
        bool doubled;
        int want;  ///< the countdown started
    };
    // The plain award grants 180 and the doubled one 360: 0 + 180 = 180, 3300 + 360 = 3660, and
    // 3301 falls under the limit and gives 3600.
    const Case cases[] = {{0, false, 180}, {3300, true, 3660}, {3301, false, 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        timer->moneyTimeInt = c.left;
        if (c.doubled) chest->AdGetAward({1003}, {-1});
        else chest->GetAward({1003}, {-1});
        // The countdown may already have lost a second when it is read, so one less is accepted.
        EXPECT_GE(timer->moneyTimeInt, c.want - 1);
        EXPECT_LE(timer->moneyTimeInt, c.want);
    }
}
