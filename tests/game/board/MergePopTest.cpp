/*
 * Checks the pop that opens when a merge reaches a new top fort level, from its opening sequence
 * to the ways out of it. Tests reach it either by a real merge or by storing maxFortLv and calling
 * MergePop::Open, which takes the level to show from that key. The pop sets the time scale to 0
 * while its own sequence plays on, so the seconds run here are real time. The cross, a watched
 * video and the diamond offer close it and set the scale back to 1, whereas a skipped video leaves
 * it open and the game paused.
 */
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/MergePop.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/rewards/GameReview.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

using bulwark::MergePop;
using bulwark::RecorderKey;
using testutil::Board15;

namespace {

constexpr const char* kPop = "Canvas/MergePop(Clone)";

class MergePopTest : public testutil::MainSceneTest {
protected:
    // Finds the pop by path on each call and gives null once it is gone, which is how the tests
    // check for closing. A pointer kept from before the close must not be used after it.
    MergePop* Pop() {
        engine::GameObject* go = driver.Find(kPop);
        return go ? go->GetComponent<MergePop>() : nullptr;
    }
    // Two forts of `level` on slots 3 and 5 merged into the new top level, and the pop's
    // opening sequence played out (real time runs while it pauses the game).
    void MergeToNewTop(int level) {
        // Storing the merged level as the top makes the result a new top: with level 6, two forts
        // of 6 become a 7, one above the stored 6. It has to be stored before the merge, and after
        // any DeleteAll in the calling test.
        prefs().SetInt(RecorderKey::maxFortLv, level);
        Boot({{3, level}, {5, level}});
        DragFort(3, 5);
        driver.RunSeconds(0.6);
        ASSERT_NE(Pop(), nullptr) << "a new top level opens the pop";
        driver.RunSeconds(2.5);
    }
    bool Tap(const char* element) { return driver.Tap(std::string(kPop) + "/panel/" + element); }
    // The counter keeps running over the whole test, so compare it with a value read earlier.
    [[nodiscard]] int AdRequests() { return bulwark::SDKManager::Instance()->GetAdStats().requests; }
    // From now on every video is skipped (the desktop platform's ad closed early).
    void SkipVideos() {
        engine.Get<engine::Application>().isEditor = false;
        bulwark::sdk::DesktopHostSettings settings;
        settings.adAnswer = bulwark::sdk::AdAnswer::Skip;
        engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(settings));
    }
};

// Each row: the level of the merged forts, the new level, whether the interstitial is asked.
TEST_F(MergePopTest, ANewTopLevelShowsBothFortsAndTheNewOne) {
    // The bound for the interstitial is exclusive: two forts of level 3 make a 4 and ask for none,
    // two of level 4 make a 5 and ask for one.
    const struct { int merged; int level; int interstitials; } rows[] = {{3, 4, 0}, {4, 5, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        prefs().SetInt(RecorderKey::maxFortLv, row.merged);
        Boot({{3, row.merged}, {5, row.merged}});
        // Read after Boot and before the drag, so that only requests caused by the merge are
        // counted.
        const int requestsBefore = AdRequests();
        DragFort(3, 5);
        driver.RunSeconds(0.6);
        MergePop* pop = Pop();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the pop pauses the game";
        EXPECT_EQ(AdRequests() - requestsBefore, row.interstitials) << "interstitial 2 only above level 4";
        EXPECT_EQ(pop->starNumber->text, "x" + std::to_string(row.level));
        const std::string merged = "fortIcon" + std::to_string(row.merged);
        EXPECT_EQ(pop->LeftImage->sprite, merged);
        EXPECT_EQ(pop->RightImage->sprite, merged);
        const std::string newModel = "Fort" + std::to_string(row.level);
        engine::Transform* mid = pop->MidModel->GetTransform()->Find(newModel);
        ASSERT_NE(mid, nullptr);
        EXPECT_FLOAT_EQ(mid->GetLocalScale().x, 2.0f);
        ASSERT_NE(pop->LeftModel.Get(), nullptr);
        EXPECT_NE(pop->LeftModel->GetTransform()->Find("Fort" + std::to_string(row.merged)), nullptr);
        // The elements are still hidden at 1 s; after 2.9 s everything is in and the merged
        // forts have given way to the new one.
        EXPECT_EQ(pop->backBtn->IsActiveSelf(), false);
        driver.RunSeconds(2.3);
        EXPECT_TRUE(pop->backBtn->IsActiveSelf());
        EXPECT_FLOAT_EQ(pop->FortImage->GetTransform()->GetLocalScale().x, 1.0f);
        EXPECT_TRUE(pop->MidModel->IsActiveSelf());
        // The handle tests false once its object is destroyed, so this checks that the model is
        // gone and not merely hidden.
        EXPECT_FALSE(pop->LeftModel) << "the merged forts slid into the middle and went";
        EXPECT_TRUE(pop->LevelUpPs->IsActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        ASSERT_TRUE(Tap("backBtn"));
        driver.RunFrames(2);
        EXPECT_EQ(Pop(), nullptr);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // The models stand under a root of their own outside the canvas, so removing the pop's
        // object alone would leave them in the scene.
        EXPECT_EQ(driver.Find("MergePopStage"), nullptr) << "the pop's models go with it";
    }
}

TEST_F(MergePopTest, TheRatingPromptComesOncePastLevelThree) {
    // Each row: the new level reached, whether closing its pop asks for the rating.
    const struct { int level; bool asks; } rows[] = {{3, false}, {4, true}, {5, false}, {6, false}};
    // One Boot serves all the rows because they build on each other: closing at level 4 asks and
    // stores the GameReview flag as 1, and that flag keeps levels 5 and 6 silent. Clearing the
    // prefs between rows would make 5 ask again.
    Boot();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        prefs().SetInt(RecorderKey::maxFortLv, row.level);
        const int before = bulwark::GameReview::TimesAsked();
        ASSERT_NE(MergePop::Open(), nullptr);
        driver.RunSeconds(3.0);
        ASSERT_TRUE(Tap("backBtn"));
        driver.RunFrames(2);
        EXPECT_EQ(bulwark::GameReview::TimesAsked() - before, row.asks ? 1 : 0);
        EXPECT_EQ(prefs().GetInt(RecorderKey::GameReview), row.level >= 4 ? 1 : 0);
    }
}

TEST_F(MergePopTest, AWatchedVideoGivesAFreeFortThatSurvivesAQuit) {
    // The merge leaves a single 7 on slot 5, so slot 0 is the first free one and receives the
    // second 7.
    MergeToNewTop(6);
    ASSERT_TRUE(Tap("DoubleGetBtn"));
    driver.RunFrames(2);
    EXPECT_EQ(Pop(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(board().SlotLevel(0), 7) << "a fort of the new level on the first free slot";
    EXPECT_EQ(SavedLevels(), Board15({{0, 7}, {5, 7}})) << "kept at once";
    driver.Quit();
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunSeconds(1.0);
    EXPECT_EQ(Levels(), Board15({{0, 7}, {5, 7}}));
}

TEST_F(MergePopTest, ASkippedVideoLeavesThePopOpenAndNoFort) {
    MergeToNewTop(6);
    // Swapped in after the merge, so the interstitial that level 7 asks for is not answered by
    // this host; the one failure toast counted below then belongs to the video.
    SkipVideos();
    ASSERT_TRUE(Tap("DoubleGetBtn"));
    driver.RunSeconds(2.0);
    ASSERT_NE(Pop(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(SavedLevels(), Board15({{5, 7}}));
    EXPECT_EQ(bulwark::SDKManager::Instance()->GetAdStats().failToasts, 1);
}

// Each row: "BuyGuide" before, after, and whether the free fort became the drag start or end.
TEST_F(MergePopTest, TheFreeFortTakesItsPlaceInTheFirstBuyLesson) {
    const struct { int before; int after; bool start; } rows[] = {{0, 1, true}, {1, 2, false}, {2, 2, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before);
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        prefs().SetInt(RecorderKey::BuyGuide, row.before);
        MergeToNewTop(2);
        ASSERT_TRUE(Tap("DoubleGetBtn"));
        driver.RunFrames(2);
        auto* hints = bulwark::GuideManager::Instance();
        EXPECT_EQ(prefs().GetInt(RecorderKey::BuyGuide), row.after);
        engine::GameObject* fort = board().OccupantOf(0);
        ASSERT_NE(fort, nullptr);
        // The lesson needs two forts to drag together. At 0 the free fort becomes the start and
        // the value goes to 1, at 1 it becomes the end and the value goes to 2, and at 2 the
        // lesson has both and the fort is neither.
        EXPECT_EQ(hints->dragStart.Get() == fort, row.start);
        EXPECT_EQ(hints->dragEnd.Get() == fort, row.before == 1);
    }
}

TEST_F(MergePopTest, AFullBoardTakesTheVideoButGivesNoFort) {
    // Slots 0 to 12 are filled and 13 and 14 stay locked, so the board has no room. The two forts
    // of level 2 merge into a 3, one above the stored top, which opens the pop.
    prefs().SetInt(RecorderKey::maxFortLv, 2);
    std::map<int, int> full;
    for (int slot = 0; slot < 13; ++slot) full[slot] = 1;
    full[3] = 2;
    full[5] = 2;
    Boot(full);
    DragFort(3, 5);
    driver.RunSeconds(3.2);
    ASSERT_NE(Pop(), nullptr);
    // The merge emptied slot 3; a fort fills it again before the answer comes.
    bulwark::FortGenerate3D::Instance()->GenerateFort(3, *bulwark::FortManager3D::Instance()->TemplateOf(1));
    ASSERT_TRUE(board().CheckFullFort());
    ASSERT_TRUE(Tap("DoubleGetBtn"));
    driver.RunFrames(2);
    // The pop closes even though no fort could be placed, so a full board does not leave the
    // player stuck in the pause.
    EXPECT_EQ(Pop(), nullptr);
    EXPECT_EQ(board().OccupantOf(13), nullptr) << "nothing lands under a lock";
    EXPECT_EQ(board().OccupantOf(14), nullptr);
}

TEST_F(MergePopTest, TheDiamondOfferPaysTheLevelOnce) {
    MergeToNewTop(6);
    const int before = bulwark::Diamond::ReadBalance();
    ASSERT_TRUE(driver.Tap(std::string(kPop) + "/panel/close/adBtn"));
    // The result is ignored because the first tap may already have closed the pop. A second
    // payment would show as a gain of 14 instead of 7, the new level.
    driver.Tap(std::string(kPop) + "/panel/close/adBtn");
    driver.RunSeconds(0.2);
    EXPECT_EQ(bulwark::Diamond::ReadBalance() - before, 7);
    EXPECT_EQ(Pop(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// While the first-buy guide runs, the pop's cross is offered on the guide's layer: tapping
// that copy closes the pop and moves the guide on.
TEST_F(MergePopTest, DuringTheFirstBuyGuideTheCrossComesThroughTheGuide) {
    prefs().SetInt(RecorderKey::maxFortLv, 2);
    Boot();
    auto* guide = bulwark::GuideController::Instance();
    // The first guide right after its merge: it waits for this pop.
    guide->guideIndex = static_cast<int>(bulwark::GuideIndex::FirstBuy);
    guide->step = 7;
    ASSERT_NE(MergePop::Open(), nullptr);
    // The guide's part comes in two steps: the mask is up by 2.4 s, and the copy of the cross is
    // looked for after another 0.5 s.
    driver.RunSeconds(2.4);
    EXPECT_TRUE(guide->mask->IsActiveSelf()) << "the mask comes when the rate is in";
    driver.RunSeconds(0.5);
    EXPECT_FALSE(guide->contentObj->IsActiveSelf());
    // The guide's layer holds the copy, over everything else on the canvas.
    auto copyOfCross = [this] { return driver.Find("Canvas/GuideController/Grids/backBtn(Clone)"); };
    engine::GameObject* copy = copyOfCross();
    ASSERT_NE(copy, nullptr) << "a copy of the cross on the guide's layer";
    ASSERT_TRUE(driver.Tap("Canvas/GuideController/Grids/backBtn(Clone)"));
    driver.RunFrames(2);
    EXPECT_EQ(Pop(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(guide->step, 8) << "the guide moved on to its last panel";
    EXPECT_TRUE(guide->mask_big->IsActiveSelf());
    EXPECT_EQ(copyOfCross(), nullptr);
}

TEST_F(MergePopTest, AStoredTopLevelOutOfRangeShowsTheLastLevel) {
    Boot();
    // Open reads the stored value when it is called, so changing it after Boot is enough. 70 is
    // above the top level, so it is shown as 50 and a warning is logged.
    prefs().SetInt(RecorderKey::maxFortLv, 70);
    MergePop* pop = MergePop::Open();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->starNumber->text, "x50");
    EXPECT_FALSE(warnings.empty());
}

}  // namespace
