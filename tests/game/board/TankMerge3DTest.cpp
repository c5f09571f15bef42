/*
 * Drives forts across the board by drag and release and checks what each drop does: move, swap,
 * merge or snap back. A test boots the main scene from a map of slot to level, drags with DragFort
 * or calls the fort's own pointer handlers, lets time run, then compares the slots on screen with
 * those in the save. The slot's goState ties the cases together: kIdle at rest, kDragged while
 * held, kBusy while two forts merge. A merge needs game time to finish, so its result may be read
 * only after SettleMerge.
 */
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortLvPanel.h"
#include "game/board/FortManager3D.h"
#include "game/combat/ShootBall3D.h"
#include "game/foundation/Gold.h"
#include "game/combat/TankController.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/MainSceneFixture.h"
#include "tests/common/NewFortPop.h"

#include <gtest/gtest.h>

using bulwark::Plantform3D;
using bulwark::TankMerge3D;
using testutil::MainSceneTest;

using testutil::Board15;

// The fixture boots nothing by itself. Each test sets its saved keys first and then calls Boot, so
// that the scene starts with them.
class DragRules : public MainSceneTest {
protected:
    // Runs long enough for the whole merge, provided the time scale is 1 and no pop pauses it.
    // Shorten this and the slots are read while they are still busy.
    void SettleMerge() { driver.RunSeconds(1.2); }  // side step, meeting move and the new fort's come-out
    // World position of the base itself, which a fort that has settled on the slot must match
    // exactly.
    [[nodiscard]] glm::vec3 SlotPosition(int slot) { return board().plantforms[static_cast<std::size_t>(slot)]->GetTransform()->GetPosition(); }
};

// The fort object itself moves: the same GameObject is found in slot 5, the save follows it, and
// both slots end idle with shooting switched on again.
TEST_F(DragRules, MoveOntoAnEmptySlot) {
    Boot({{2, 7}});
    TankMerge3D* fort = Fort(2);
    DragFort(2, 5);
    EXPECT_EQ(board().OccupantOf(5), fort->GetGameObject());
    EXPECT_EQ(board().OccupantOf(2), nullptr);
    EXPECT_EQ(SavedLevels(), Board15({{5, 7}}));
    EXPECT_EQ(board().goState[2], Plantform3D::kIdle);
    EXPECT_EQ(board().goState[5], Plantform3D::kIdle);
    EXPECT_EQ(fort->plantformIndex, 5);
    EXPECT_EQ(fort->GetTransform()->GetPosition(), SlotPosition(5));
    EXPECT_TRUE(fort->shootBall->shootSwitch);
}

// Slot 5 is empty, so without the running guide this same drag would be a plain move, as in the
// test before.
TEST_F(DragRules, ScriptedGuideTurnsAMoveIntoASnapBack) {
    Boot({{2, 7}});
    bulwark::GuideController::Instance()->guideIndex = 0;  // FirstBuy runs
    const glm::vec3 rest = Fort(2)->GetTransform()->GetPosition();
    DragFort(2, 5);
    EXPECT_EQ(Levels(), Board15({{2, 7}}));
    EXPECT_EQ(Fort(2)->GetTransform()->GetPosition(), rest);
    EXPECT_EQ(board().goState[2], Plantform3D::kIdle);
}

// Unequal levels trade places. Both forts must carry their new plantformIndex, since a stale one
// would tie the next drag to the wrong slot.
TEST_F(DragRules, SwapWithAnotherLevel) {
    Boot({{2, 7}, {5, 9}});
    TankMerge3D* seven = Fort(2);
    TankMerge3D* nine = Fort(5);
    DragFort(2, 5);
    EXPECT_EQ(board().OccupantOf(5), seven->GetGameObject());
    EXPECT_EQ(board().OccupantOf(2), nine->GetGameObject());
    EXPECT_EQ(SavedLevels(), Board15({{2, 9}, {5, 7}}));
    EXPECT_EQ(seven->plantformIndex, 5);
    EXPECT_EQ(nine->plantformIndex, 2);
    EXPECT_EQ(nine->GetTransform()->GetPosition(), SlotPosition(2));
    EXPECT_EQ(board().goState[2], Plantform3D::kIdle);
    EXPECT_EQ(board().goState[5], Plantform3D::kIdle);
}

// The saved top equals the level of the pair, so the level 8 result beats it: maxFortLv goes from
// 7 to 8 and FreeBuy is set.
TEST_F(DragRules, MergeOfEqualLevelsMakesTheNextLevelAndRaisesTheTop) {
    prefs().SetInt("maxFortLv", 7);
    Boot({{2, 7}, {5, 7}});
    DragFort(2, 5);
    EXPECT_EQ(board().goState[2], Plantform3D::kBusy) << "both slots are busy while the forts meet";
    EXPECT_EQ(board().goState[5], Plantform3D::kBusy);
    // The first wait brings the new fort and its pop. The second, after the pop is closed, lets
    // the paused come-out finish, and only then is slot 5 idle.
    SettleMerge();
    testutil::CloseNewFortPop(driver);  // the new top level's pop pauses the come-out
    SettleMerge();
    EXPECT_EQ(Levels(), Board15({{5, 8}}));
    EXPECT_EQ(SavedLevels(), Board15({{5, 8}}));
    EXPECT_EQ(prefs().GetInt("maxFortLv"), 8);
    EXPECT_EQ(prefs().GetInt("FreeBuy"), 1);
    EXPECT_EQ(board().goState[5], Plantform3D::kIdle);
    EXPECT_EQ(board().OccupantOf(5)->GetName(), "Fort8(Clone)");
}

// Level 8 stays under the saved top of 12, so maxFortLv keeps its value and FreeBuy is not even
// created.
TEST_F(DragRules, MergeBelowTheTopLevelLeavesTheTopKeysAlone) {
    prefs().SetInt("maxFortLv", 12);
    Boot({{2, 7}, {5, 7}});
    DragFort(2, 5);
    SettleMerge();
    EXPECT_EQ(Levels(), Board15({{5, 8}}));
    EXPECT_EQ(prefs().GetInt("maxFortLv"), 12);
    EXPECT_FALSE(prefs().HasKey("FreeBuy"));
}

// The rows have different reasons for the refusal but one outcome: same levels, same resting
// position and an idle source slot. Two level 50 forts are equal yet have no next level to become.
TEST_F(DragRules, RefusedDropsSnapBack) {
    struct Case {
        const char* what;
        std::map<int, int> slots;
        int from, to;
    };
    for (const Case& c : {Case{"two top-level forts", {{2, 50}, {5, 50}}, 2, 5},
                          Case{"its own slot", {{2, 7}}, 2, 2},
                          Case{"a locked base", {{2, 7}}, 2, 13}}) {
        // Each row starts from an empty save. The tutorial keys go with the rest, so they are
        // settled again before booting, or a guide could refuse the drop in place of the rule
        // under test.
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        Boot(c.slots);
        const auto before = Levels();
        const glm::vec3 rest = Fort(c.from)->GetTransform()->GetPosition();
        DragFort(c.from, c.to);
        // Waits before comparing, so that a snap back has ended and a change that comes late would
        // still show.
        driver.RunSeconds(1.0);
        EXPECT_EQ(Levels(), before) << c.what;
        EXPECT_EQ(Fort(c.from)->GetTransform()->GetPosition(), rest) << c.what;
        EXPECT_EQ(board().goState[static_cast<std::size_t>(c.from)], Plantform3D::kIdle) << c.what;
    }
}

// Both forts are level 7 and would merge if the one in slot 5 were at rest. Because it is still
// coming out, the drop is refused and two separate forts remain a second later.
TEST_F(DragRules, ADropOnAFortStillComingOutSnapsBack) {
    Boot({{2, 7}});
    bulwark::FortGenerate3D::Instance()->GenerateFort(5, *bulwark::FortManager3D::Instance()->TemplateOf(7));
    DragFort(2, 5, 2);
    driver.RunSeconds(1.0);
    EXPECT_EQ(Levels(), Board15({{2, 7}, {5, 7}}));
}

// Guards against a fort that leaves a merge halfway: it would occupy slot 8 while the merge still
// fills slot 5, and the save would hold one fort too many.
TEST_F(DragRules, AMergingFortCannotBeDraggedAwayAndComeBackAfterARestart) {
    prefs().SetInt("maxFortLv", 7);
    Boot({{2, 7}, {5, 7}});
    TankMerge3D* target = Fort(5);
    engine::PointerEvent e;
    e.position = ScreenOfSlot(2);
    // Pressed and released by hand with no frame run in between, so the next lines meet the merge
    // at its very start.
    Fort(2)->OnPointerDown(e);
    e.position = ScreenOfSlot(5);
    Fort(2)->OnPointerUp(e);
    ASSERT_EQ(board().goState[5], Plantform3D::kBusy);

    // While the two meet, the player grabs the target and pulls it to an empty slot.
    DragFort(*target, 5, 8, 3);
    // Both the live board and the saved key of slot 8 are checked, since a fort written only to
    // the save would show up at the next start.
    EXPECT_EQ(board().OccupantOf(8), nullptr);
    EXPECT_EQ(prefs().GetInt("plantform8"), 0);
    SettleMerge();
    EXPECT_EQ(Levels(), Board15({{5, 8}}));
    EXPECT_EQ(SavedLevels(), Board15({{5, 8}}));

    // The next start brings back exactly the board that exists.
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    // Loading the scene again rebuilds the board from the saved keys, so a leftover entry in any
    // slot would appear here as an extra fort.
    driver.RunSeconds(1.0);
    EXPECT_EQ(Levels(), Board15({{5, 8}}));
}

// Goes through the conditions that refuse a press, one at a time, and undoes each before the next
// so that a refusal has a single cause.
TEST_F(DragRules, PressGates) {
    Boot({{2, 7}});
    TankMerge3D* fort = Fort(2);
    auto* hints = bulwark::GuideManager::Instance();
    engine::PointerEvent e;
    e.position = ScreenOfSlot(2);
    // Tells an accepted press by slot 2 turning kDragged. It must release and wait 0.25 s each
    // time, because the 0.2 s cooldown would otherwise refuse the following press whatever the
    // gate says.
    auto pressIsAccepted = [&] {
        fort->OnPointerDown(e);
        const bool accepted = board().goState[2] == Plantform3D::kDragged;
        fort->OnPointerUp(e);  // over its own slot: snaps back
        driver.RunSeconds(0.25);  // past the cooldown
        return accepted;
    };
    // The baseline: with no gate closed the press is taken, which gives the refusals below their
    // meaning.
    EXPECT_TRUE(pressIsAccepted());

    hints->automergeGuiding = true;
    EXPECT_FALSE(pressIsAccepted()) << "a hint that blocks presses";
    hints->automergeGuiding = false;

    bulwark::Gold::SetPopCount(1);
    EXPECT_FALSE(pressIsAccepted()) << "a counting pop is open";
    bulwark::Gold::SetPopCount(0);

    // A time scale of zero refuses the press by itself, and trashGuiding is the exception that
    // lets it through.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_FALSE(pressIsAccepted()) << "paused";
    hints->trashGuiding = true;
    EXPECT_TRUE(pressIsAccepted()) << "paused for the trash hint";
    hints->trashGuiding = false;
    engine::Time::SetTimeScale(1.0f);

    // The cooldown after a release counts real time, so it runs out while paused too.
    fort->OnPointerDown(e);
    fort->OnPointerUp(e);
    engine::Time::SetTimeScale(0.0f);
    fort->OnPointerDown(e);
    EXPECT_NE(board().goState[2], Plantform3D::kDragged) << "within 0.2 s of the last release";
    driver.RunSeconds(0.25);
    // The game must run again before the last press, as the pause alone would refuse it and hide
    // that the cooldown has ended.
    engine::Time::SetTimeScale(1.0f);
    fort->OnPointerDown(e);
    EXPECT_EQ(board().goState[2], Plantform3D::kDragged);
}

// Separates the two handlers: OnDrag leaves the fort where it is under this hint, while
// OnPointerUp works from the event's position and so still moves the fort to slot 5.
TEST_F(DragRules, TheAccelerateHintFreezesDragFramesButNotTheRelease) {
    Boot({{2, 7}});
    bulwark::GuideManager::Instance()->accelerateGuiding = true;
    TankMerge3D* fort = Fort(2);
    const glm::vec3 rest = fort->GetTransform()->GetPosition();
    engine::PointerEvent e;
    e.position = ScreenOfSlot(2);
    fort->OnPointerDown(e);
    EXPECT_EQ(board().goState[2], Plantform3D::kDragged);
    e.position = ScreenOfSlot(5);
    fort->OnDrag(e);
    EXPECT_EQ(fort->GetTransform()->GetPosition(), rest) << "the fort stays while the finger moves";
    fort->OnPointerUp(e);
    EXPECT_EQ(board().OccupantOf(5), fort->GetGameObject()) << "the release acts on the slot under the finger";
}

// Two seconds at time scale 0 is longer than the 1.2 s a merge needs, yet slot 5 stays busy at
// level 7. Once time runs, the merge completes from there.
TEST_F(DragRules, AMergeWaitsForTheGameTimeToRun) {
    Boot({{2, 7}, {5, 7}});
    DragFort(2, 5);
    engine::Time::SetTimeScale(0.0f);
    driver.RunSeconds(2.0);
    EXPECT_EQ(board().goState[5], Plantform3D::kBusy);
    EXPECT_EQ(board().SlotLevel(5), 7);
    engine::Time::SetTimeScale(1.0f);
    SettleMerge();
    EXPECT_EQ(Levels(), Board15({{5, 8}}));
}

TEST_F(DragRules, TheLevelLabelFollowsItsFort) {
    Boot({{2, 7}, {6, 10}});
    // Looks the label up through the fort now in the slot, so it needs an occupied slot.
    auto label = [&](int slot) {
        return Fort(slot)->GetGameObject()->GetComponent<bulwark::TankController>()->lvText.Get();
    };
    auto text = [&](int slot) { return label(slot)->GetTransform()->Find("Lv")->GetGameObject()->GetComponent<engine::Text>()->text; };
    auto rect = [&](int slot) { return label(slot)->GetComponent<engine::RectTransform>(); };
    EXPECT_EQ(text(2), "7");
    EXPECT_EQ(text(6), "10");
    // The tag grows with its digits: "10" has one more than "7" and its tag is 7 units wider.
    EXPECT_FLOAT_EQ(rect(6)->GetRect().width, rect(2)->GetRect().width + 7.0f);
    engine::RectTransform* tag = rect(2);
    const glm::vec2 before = tag->GetAnchoredPosition();

    TankMerge3D* fort = Fort(2);
    engine::PointerEvent e;
    e.position = ScreenOfSlot(2);
    fort->OnPointerDown(e);
    EXPECT_FALSE(tag->GetGameObject()->IsActiveSelf()) << "hidden while held";
    e.position = ScreenOfSlot(4);
    fort->OnDrag(e);
    // The label is placed during a frame, not inside OnDrag, so one frame has to pass before its
    // position is read.
    driver.RunFrames(1);
    // Slot 4 is two columns to the right on the screen; the label's screen point follows the fort's.
    EXPECT_GT(tag->GetAnchoredPosition().x, before.x + 100.0f);
    // The local origin is the tag's pivot, so this is the screen point at which the label is
    // pinned.
    const glm::vec2 screen = tag->LocalToScreenPoint(glm::vec2(0.0f));
    const glm::vec3 anchor = fort->GetGameObject()->GetTransform()->Find("lvAnchor")->GetPosition();
    // Only x and z come from the anchor. The height is fixed at -1, so the expected point ignores
    // how high the anchor itself stands.
    const glm::vec2 expected(engine::Camera::Main()->WorldToScreenPoint({anchor.x, -1.0f, anchor.z}));
    EXPECT_NEAR(screen.x, expected.x, 1.0f);
    EXPECT_NEAR(screen.y, expected.y, 1.0f);
    fort->OnPointerUp(e);
    EXPECT_TRUE(tag->GetGameObject()->IsActiveSelf());
}

// A cancelled drag has to end the gesture as well as restore the fort; otherwise the release that
// is still to come would drop it on slot 7.
TEST_F(DragRules, CancellingDragsPutsHeldFortsBackAndEndsTheirGesture) {
    Boot({{2, 7}, {4, 7}});
    TankMerge3D* fort = Fort(2);
    const glm::vec3 rest = fort->GetTransform()->GetPosition();
    engine::PointerEvent e;
    e.position = ScreenOfSlot(2);
    fort->OnPointerDown(e);
    e.position = ScreenOfSlot(7);
    fort->OnDrag(e);
    // Slot 4 holds the other level 7 fort. Its light must be off after the cancel along with the
    // drag itself.
    board().ShowLight(7, 2);
    bulwark::FortGenerate3D::Instance()->ResetDragFort();  // a pop takes over the screen
    EXPECT_EQ(fort->GetTransform()->GetPosition(), rest);
    EXPECT_EQ(board().goState[2], Plantform3D::kIdle);
    EXPECT_FALSE(board().targetLight[4]->IsActiveSelf());
    // The finger is still down: its later moves and its release change nothing.
    fort->OnDrag(e);
    fort->OnPointerUp(e);
    EXPECT_EQ(fort->GetTransform()->GetPosition(), rest);
    EXPECT_EQ(Levels(), Board15({{2, 7}, {4, 7}}));
}

// The frame after ClearSelf lets the removal finish before the save is read and the object is
// searched for by name.
TEST_F(DragRules, SellingAFortEmptiesItsSlotInTheSave) {
    Boot({{2, 7}, {4, 3}});
    Fort(2)->ClearSelf();
    driver.RunFrames(1);
    EXPECT_EQ(SavedLevels(), Board15({{4, 3}}));
    EXPECT_EQ(engine.Find("Fort7(Clone)"), nullptr);
}

TEST_F(MainSceneTest, TwoUnlockButtonsStandOverTheLockableBases) {
    prefs().SetInt("UnlockingBase", 0);  // placed whether or not the bases are still locked
    Boot();
    std::vector<engine::GameObject*> buttons;
    engine.ForEachObject([&](engine::GameObject& go) {
        if (go.GetName() == "JiesuoBtn1" || go.GetName() == "JiesuoBtn2") buttons.push_back(&go);
    });
    // Stops the test here when the count is wrong, since buttons[0] is read below.
    ASSERT_EQ(buttons.size(), 2u);
    auto* panel = bulwark::FortLvPanel::Instance();
    // The expected point lies 2.5 units above base 13, converted into the panel's own coordinates
    // so that it can be compared with an anchored position. Only x is compared.
    const glm::vec2 over13 = panel->PanelPointOf(board().plantforms[13]->GetTransform()->GetPosition() + glm::vec3(0.0f, 2.5f, 0.0f));
    EXPECT_NEAR(buttons[0]->GetComponent<engine::RectTransform>()->GetAnchoredPosition().x, over13.x, 0.5f);
    EXPECT_TRUE(buttons[0]->IsActiveSelf());
}
