/*
 * Tests rewarded offers from the button press to the payout. A press opens an ad request, a reward
 * handler is attached to it, and the handler runs in a later frame once the ad was answered as
 * watched. In the editor the answer comes at once, while AsDevice puts in a desktop host that
 * plays a video first. The open request count and the SDK's ad statistics show whether a request
 * was left over or opened without need.
 */
#include "game/foundation/TTADManager.h"

#include "engine/platform/Application.h"
#include "game/foundation/SDKManager.h"
#include "sdkbridge/desktop/DesktopPlatform.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using bulwark::TTADManager;
namespace sdk = bulwark::sdk;

namespace {

/// The main scene's `TTADManager` as the offers use it: each press names its offer, asks
/// for the video and subscribes one reward handler.
class TTADManagerTest : public testutil::MainSceneTest {
protected:
    TTADManager& ads() { return *TTADManager::Instance(); }

    /// The objects whose reward handlers the offers subscribe (a pop each).
    engine::GameObject* Offer(const char* name) { return engine.GetScenes().GetActiveScene()->CreateGameObject(name); }

    /// One press of `offerName`'s button: the offers' steps 2 and 3, counting the rewards in `paid`.
    void Press(const std::string& offerName, engine::GameObject& owner, int& paid) {
        ads().Ad_Show_Event(offerName);
        ads().Ad_Button_Click(offerName);
        ads().AutoShowReward();
        ads().CheckRewardEvent();
        // The handler comes last so that it joins the request opened by the calls above. With no
        // request waiting, AddRewardFinish opens one itself, as the StarGift test shows. The
        // lambda keeps a reference to `paid`, so the caller's counter must outlive the frames in
        // which a reward may arrive.
        ads().AddRewardFinish(owner, [this, offerName, &paid] {
            ads().Ad_View(offerName);
            ++paid;
        });
    }

    // Called before Boot in these tests, so the scene starts with isEditor false and the host
    // already in place.
    sdk::DesktopHost* AsDevice(sdk::AdAnswer answer) {
        engine.Get<engine::Application>().isEditor = false;
        return &sdk::InstallDesktopHost(engine, answer);
    }
};

}  // namespace

TEST(TTADManagerPlacements, EveryOfferHasAPlacementOfItsOwn) {
    const std::pair<const char*, int> offers[] = {
        {"UnlockFort_Star", -21}, {"occupied_package", -22}, {"PiggyBank", -23},     {"downgrade_level_rank", -24},
        {"UnlockLeague", -25},    {"DoubleChallenge", -26},  {"challenge", -27},     {"", -28},
        {"noSuchOffer", -28},
    };
    for (auto [name, placement] : offers) EXPECT_EQ(TTADManager::PlacementOf(name), placement) << name;
    // The fallback number -28 is shared by the empty name and an unlisted one, so the placement
    // cannot show that a name is unlisted. IsKnownOffer answers that.
    EXPECT_FALSE(TTADManager::IsKnownOffer("noSuchOffer"));
}

TEST_F(TTADManagerTest, EachOfferIsRewardedOnceAfterThePressAndNeverAgain) {
    Boot();
    int unlock = 0, piggy = 0, challenge = 0;
    engine::GameObject* unlockPop = Offer("unlockPop");
    engine::GameObject* piggyPop = Offer("piggyPop");
    // The editor answers inside the request, before the handler is subscribed: the reward
    // still reaches it, after the press.
    Press("UnlockFort_Star", *unlockPop, unlock);
    EXPECT_EQ(unlock, 0) << "not inside the press";
    driver.RunFrames(1);
    EXPECT_EQ(unlock, 1);
    // Two presses in one frame: each request pays its own handler.
    Press("PiggyBank", *piggyPop, piggy);
    // Both handlers belong to piggyPop, so a payout has to be matched by request and not by owner.
    Press("challenge", *piggyPop, challenge);
    driver.RunFrames(3);
    EXPECT_EQ(unlock, 1) << "an earlier request's handler does not run again";
    EXPECT_EQ(piggy, 1);
    EXPECT_EQ(challenge, 1);
    // The same offer pressed again: one reward more, for the new press only.
    Press("UnlockFort_Star", *unlockPop, unlock);
    driver.RunFrames(2);
    EXPECT_EQ(unlock, 2);
    EXPECT_EQ(piggy, 1);
    EXPECT_EQ(ads().GetOpenRequestCount(), 0u);
    // Four presses gave four requests: UnlockFort_Star twice, PiggyBank and challenge once each. A
    // higher number would mean that a handler missed its press's request and opened another.
    EXPECT_EQ(bulwark::SDKManager::Instance()->GetAdStats().requests, 4);
}

TEST_F(TTADManagerTest, AStarGiftSubscribingWithoutARequestGetsOneOfItsOwn) {
    Boot();
    int paid = 0;
    engine::GameObject* gift = Offer("StarGift");
    // No press came first, so this call has to open the request; the count of 1 below is that one.
    ads().AddRewardFinish(*gift, [&paid] { ++paid; });
    driver.RunFrames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(bulwark::SDKManager::Instance()->GetAdStats().requests, 1);
}

TEST_F(TTADManagerTest, AHandlerWhoseOfferIsGoneOrRemovedDoesNotRun) {
    AsDevice(sdk::AdAnswer::Watch);
    Boot();
    int gone = 0, removed = 0;
    engine::GameObject* closedPop = Offer("closedPop");
    Press("UnlockLeague", *closedPop, gone);
    driver.RunFrames(2);
    engine.Destroy(closedPop);  // the pop goes while its video plays
    // Waiting for the count to reach 0 shows that the video was answered and its request closed.
    // Checking `gone` any earlier would pass even if the handler were still due.
    ASSERT_TRUE(driver.RunUntil([&] { return ads().GetOpenRequestCount() == 0; }, 10.0));
    EXPECT_EQ(gone, 0);

    engine::GameObject* otherPop = Offer("otherPop");
    Press("DoubleChallenge", *otherPop, removed);
    // Here the owner stays alive and just the subscription is withdrawn, so the missing reward
    // cannot be explained by a destroyed object.
    ads().RemoveRewardFinish(*otherPop);
    ASSERT_TRUE(driver.RunUntil([&] { return ads().GetOpenRequestCount() == 0; }, 10.0));
    // Two further frames would expose a handler that runs after its request has closed.
    driver.RunFrames(2);
    EXPECT_EQ(removed, 0);
}

TEST_F(TTADManagerTest, OnADeviceTheOfferWaitsForTheVideoUnderItsPlacement) {
    sdk::DesktopHost* host = AsDevice(sdk::AdAnswer::Watch);
    Boot();
    int paid = 0;
    Press("occupied_package", *Offer("packagePop"), paid);
    driver.RunFrames(2);
    ASSERT_TRUE(host->IsShowingAd());
    // By now the offer name has been turned into a placement number, which is what the host
    // reports.
    EXPECT_EQ(host->GetShowingPosition(), TTADManager::kOccupiedPackagePlacement);
    EXPECT_EQ(paid, 0) << "nothing before the video has been watched";
    ASSERT_TRUE(driver.RunUntil([&] { return paid > 0; }, 10.0));
    // One more second after the payout would bring to light a second reward for the same video.
    driver.RunSeconds(1.0);
    EXPECT_EQ(paid, 1);
}

TEST_F(TTADManagerTest, AVideoNotWatchedPaysNothingThenOrLater) {
    AsDevice(sdk::AdAnswer::Skip);
    Boot();
    int skipped = 0;
    engine::GameObject* pop = Offer("downgradePop");
    Press("downgrade_level_rank", *pop, skipped);
    // A skipped video must close its request too, or this wait runs out after 15 seconds. The
    // single answer counted below shows that the skip was delivered, so the missing reward is a
    // decision and not a lost reply.
    ASSERT_TRUE(driver.RunUntil([&] { return ads().GetOpenRequestCount() == 0; }, 15.0));
    driver.RunSeconds(1.0);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(bulwark::SDKManager::Instance()->GetAdStats().answers, 1);
}

TEST_F(TTADManagerTest, AnUnknownOfferIsServedUnderTheUnnamedPlacementWithALogLine) {
    Boot();
    int paid = 0;
    Press("mysteryOffer", *Offer("mysteryPop"), paid);
    driver.RunFrames(2);
    EXPECT_EQ(paid, 1);
    // The unknown name costs one warning, which quotes it, but blocks neither the ad nor the
    // reward.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("mysteryOffer"), std::string::npos);
    warnings.clear();
}
