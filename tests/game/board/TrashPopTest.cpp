/*
 * Sells forts by dropping them on the trash can and answering the pop that opens. A drop stops
 * game time and leaves the fort's slot in kDragged until the pop is answered: confirm pays the
 * level's base price and empties the slot, while cancel or the corner cross puts the fort back.
 * The panel scales in and out in real time, so the helpers wait for it before tapping or checking.
 * The pop holds one fort at a time in tankMerge, which is why a second drop has to be turned away.
 */
#include "engine/core/Time.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/Text.h"
#include "game/board/TrashPop.h"
#include "game/board/TrushCan.h"
#include "game/foundation/Gold.h"
#include "game/foundation/PopManager.h"
#include "game/tutorial/GuideManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using bulwark::Plantform3D;
using bulwark::TrashPop;
using testutil::Board15;

namespace {

/// The main scene with forts dragged onto the trash can through the real input routing.
class TrashPopTest : public testutil::MainSceneTest {
protected:
    // Connects the driver's pointer to the engine's input before any test boots, so that Tap,
    // Press and Drag reach objects as real input would.
    TrashPopTest() { engine::InstallPointerRoute(driver, engine); }

    // Reaches the pop through PopManager, so it may be called only after Boot.
    TrashPop& pop() { return *bulwark::PopManager::Instance()->TrashcanPop->GetComponent<TrashPop>(); }
    engine::GameObject& popObject() { return *bulwark::PopManager::Instance()->TrashcanPop.Get(); }
    [[nodiscard]] std::string PriceText() { return driver.Find("Canvas/trashcanPop/trashPop/gold")->GetComponent<engine::Text>()->text; }
    // A drag onto the can, then the panel's scale-in (real time) so its buttons take taps.
    void DropOnCan(int slot) {
        ASSERT_TRUE(driver.Drag("Plantform3D/plantform" + std::to_string(slot), "Canvas/lajitong"));
        // The extra tenth of a second puts the first tap safely past the end of the opening.
        driver.RunSeconds(TrashPop::kOpenSeconds + 0.1);
    }
    // The pop's dim layer takes every tap while it is active, so a second drop is made by
    // hand: the fort's own handlers, released over the can with the pointer on it.
    void DropOnCanByHand(int slot) {
        bulwark::TankMerge3D* fort = Fort(slot);
        engine::PointerEvent e;
        e.position = e.pressPosition = ScreenOfSlot(slot);
        fort->OnPointerDown(e);
        const auto c = driver.Find("Canvas/lajitong")->GetComponent<engine::RectTransform>()->GetScreenCorners();
        // The mean of the four screen corners is the centre of the can, whatever its size or
        // pivot.
        e.position = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
        e.dragging = true;
        fort->OnDrag(e);
        // The handlers are called directly, so no enter event reaches the can and the flag has to
        // be set before the release, which reads it. It is cleared afterwards so that later drops
        // don't count as over the can.
        bulwark::TrushCan::Instance()->pointEnter = true;
        fort->OnPointerUp(e);
        bulwark::TrushCan::Instance()->pointEnter = false;
        driver.RunFrames(1);
    }
    // Waits out the closing animation; before that the pop object is still active.
    void SettleCancel() { driver.RunSeconds(TrashPop::kCloseSeconds + 0.1); }
};

// The can is hidden by scale, not by deactivation: x is 0 at rest, 1 during a drag and 0 again
// right after the release.
TEST_F(TrashPopTest, TheCanShowsOnlyWhileAFortIsDragged) {
    Boot({{2, 1}});
    engine::GameObject* can = driver.Find("Canvas/lajitong");
    EXPECT_EQ(can->GetTransform()->GetLocalScale().x, 0.0f);
    ASSERT_TRUE(driver.Press("Plantform3D/plantform2"));
    // A press alone is not yet a drag; moving the pointer 40 units each way makes it one, and the
    // frames that follow bring the can out.
    engine.Get<engine::EventSystem>().PointerMove(engine.Get<engine::EventSystem>().GetLatestPointerPosition() + glm::vec2(40.0f, 40.0f));
    driver.RunFrames(3);
    EXPECT_EQ(can->GetTransform()->GetLocalScale().x, 1.0f);
    driver.Release();
    EXPECT_EQ(can->GetTransform()->GetLocalScale().x, 0.0f);
    EXPECT_FALSE(bulwark::TrushCan::Instance()->pointEnter);
}

// Each row: the fort's level, the price shown and paid (the level's base price).
TEST_F(TrashPopTest, ConfirmSellsTheFortForItsBasePrice) {
    const struct { int level; const char* shown; float paid; } rows[] = {{1, "100", 100.0f}, {2, "750", 750.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        // Rows share one save, so it is wiped and the tutorial settled again, or the first sale
        // would carry over into the second.
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        Boot({{3, row.level}, {4, 5}});
        DropOnCan(3);
        ASSERT_TRUE(popObject().IsActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_EQ(board().goState[3], Plantform3D::kDragged) << "the fort waits on the pop's answer";
        EXPECT_EQ(PriceText(), row.shown);
        // The payment is measured as a difference, so the starting balance doesn't matter.
        const float before = bulwark::Gold::ReadBalance();
        ASSERT_TRUE(driver.Tap("Canvas/trashcanPop/trashPop/confirm"));
        EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - before, row.paid);
        EXPECT_FALSE(popObject().IsActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // The sold fort leaves the slot and the save only after a frame, unlike the gold and the
        // time scale, which are checked at once.
        driver.RunFrames(1);
        EXPECT_EQ(SavedLevels(), Board15({{4, 5}}));
        EXPECT_EQ(board().goState[3], Plantform3D::kIdle);
        // The emptied slot takes a move.
        DragFort(4, 3);
        EXPECT_EQ(SavedLevels(), Board15({{3, 5}}));
    }
}

// The second confirm is tapped twice on purpose. The total must be 100 + 750 = 850; paying the
// level 2 fort twice would give 1600.
TEST_F(TrashPopTest, TwoSalesPayEachFortOnce) {
    Boot({{3, 1}, {4, 2}});
    const float before = bulwark::Gold::ReadBalance();
    DropOnCan(3);
    driver.Tap("Canvas/trashcanPop/trashPop/confirm");
    // Lets the 0.2 s press cooldown run out, so that the next drag is accepted.
    driver.RunSeconds(0.3);
    DropOnCan(4);
    ASSERT_TRUE(popObject().IsActiveSelf());
    driver.Tap("Canvas/trashcanPop/trashPop/confirm");
    driver.Tap("Canvas/trashcanPop/trashPop/confirm");
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - before, 850.0f);
    EXPECT_EQ(SavedLevels(), Board15({}));
}

// The cancel button and the corner cross both keep the fort.
TEST_F(TrashPopTest, TheCornerCrossKeepsTheFort) {
    Boot({{3, 2}});
    DropOnCan(3);
    // This is the cross, a different button from the "cancle" one tapped in the next test, with
    // the same result expected.
    ASSERT_TRUE(driver.Tap("Canvas/trashcanPop/trashPop/back"));
    SettleCancel();
    EXPECT_FALSE(popObject().IsActiveSelf());
    EXPECT_EQ(board().goState[3], Plantform3D::kIdle);
    EXPECT_EQ(SavedLevels(), Board15({{3, 2}}));
}

TEST_F(TrashPopTest, CancelPutsTheFortBackAndTheNextOpeningIsFullSize) {
    Boot({{3, 2}});
    // Taken before the drag, as the fort's position changes while it is held.
    const glm::vec3 rest = Fort(3)->initPos;
    DropOnCan(3);
    driver.Tap("Canvas/trashcanPop/trashPop/cancle");
    // Game time runs again as soon as cancel is tapped, before the panel has finished closing.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    SettleCancel();
    EXPECT_FALSE(popObject().IsActiveSelf());
    EXPECT_EQ(Fort(3)->GetTransform()->GetPosition(), rest);
    EXPECT_EQ(board().goState[3], Plantform3D::kIdle);
    EXPECT_EQ(SavedLevels(), Board15({{3, 2}}));
    driver.RunSeconds(0.3);
    // The same panel is used again after shrinking on close, so the opening has to bring its scale
    // back to 1.
    DropOnCan(3);
    EXPECT_FLOAT_EQ(pop().trashPop->GetTransform()->GetLocalScale().x, 1.0f);
}

// A second fort dropped on the can while the pop is open (during the trash hint the board
// takes presses at time scale 0) or still closing goes back to its slot; the pop keeps its own.
TEST_F(TrashPopTest, ASecondDropWhileThePopIsBusySnapsBack) {
    // Both busy states are tried: open, where the pop still waits for an answer, and closing,
    // where cancel has been tapped but the animation has not ended.
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "open");
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        Boot({{3, 1}, {4, 2}});
        const glm::vec3 rest = Fort(4)->initPos;
        // Remembers the first fort so the pop can be shown to hold it still after the second drop.
        engine::GameObject* first = board().OccupantOf(3);
        DropOnCan(3);
        // No SettleCancel here: the second drop must come while the panel is still on its way out.
        if (closing) driver.Tap("Canvas/trashcanPop/trashPop/cancle");
        else bulwark::GuideManager::Instance()->trashGuiding = true;
        DropOnCanByHand(4);
        EXPECT_EQ(Fort(4)->GetTransform()->GetPosition(), rest);
        EXPECT_EQ(board().goState[4], Plantform3D::kIdle);
        EXPECT_EQ(pop().tankMerge.Get(), first->GetComponent<bulwark::TankMerge3D>());
        if (!closing) {
            // Ends the hint before the sale, leaving the pop to be answered as usual.
            bulwark::GuideManager::Instance()->trashGuiding = false;
            const float before = bulwark::Gold::ReadBalance();
            driver.Tap("Canvas/trashcanPop/trashPop/confirm");
            // 100 is the price of level 1. Had the second fort replaced the first, the payment
            // would be 750.
            EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - before, 100.0f) << "the first fort's price";
            driver.RunFrames(1);
            EXPECT_EQ(SavedLevels(), Board15({{4, 2}}));
        } else {
            SettleCancel();
            // The cancelled fort and the refused one are both still in the save.
            EXPECT_EQ(SavedLevels(), Board15({{3, 1}, {4, 2}}));
        }
    }
}

// Activates the pop directly, skipping the drop that hands it a fort. Confirm must then pay
// nothing, leave the board alone, log a warning and still set game time running again.
TEST_F(TrashPopTest, APopOpenedWithoutAFortPaysNothing) {
    Boot({{3, 1}});
    const float before = bulwark::Gold::ReadBalance();
    pop().fortIndex = 0;
    popObject().SetActive(true);
    driver.RunSeconds(TrashPop::kOpenSeconds + 0.1);
    driver.Tap("Canvas/trashcanPop/trashPop/confirm");
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), before);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(SavedLevels(), Board15({{3, 1}}));
    // Must hold before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("no fort"), std::string::npos);
}

}  // namespace
