/*
 * Plays the two lockable bases, board slots 13 and 14, through the main scene and compares three
 * views of them: the stored count of locked bases, the slot tags and the scene objects. A test
 * boots the scene with a chosen board, taps an unlock button to open a pop that stops game time,
 * and answers with a video or the back button. A watched video takes one from the count, and slot
 * 13 opens before slot 14 whichever button was used. Whatever a start should derive from the prefs
 * has to be stored before Boot.
 */
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/JiesuoDizuo.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/tutorial/GuideController.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

using bulwark::JiesuoDizuo;
using bulwark::RecorderKey;
using testutil::Board15;

namespace {

class LockedBasesTest : public testutil::MainSceneTest {
protected:
    JiesuoDizuo& keeper() { return *JiesuoDizuo::Instance(); }
    [[nodiscard]] bool PopOpen() { return keeper().JiesuoPop->IsActiveSelf(); }
    // The key holds how many bases are still locked: 2 on a new game, 1 after the first unlock, 0
    // once both are open.
    [[nodiscard]] int Locked() { return prefs().GetInt(RecorderKey::UnlockingBase); }
    [[nodiscard]] std::string TagOf(int slot) { return board().plantforms[static_cast<std::size_t>(slot)]->GetTag(); }
    // A tap on the unlock button over base 1 or 2.
    bool TapButton(int base) {
        // The result tells whether the tap went through, not whether the pop opened, so callers
        // follow it with PopOpen.
        const bool ok = driver.Tap("Canvas/FortLvPanel/JiesuoBtns/JiesuoBtn" + std::to_string(base));
        driver.RunFrames(1);
        return ok;
    }
    [[nodiscard]] bool ButtonShown(int base) {
        engine::GameObject* go = driver.Find("Canvas/FortLvPanel/JiesuoBtns/JiesuoBtn" + std::to_string(base));
        // Being active is not enough: a button whose Image is disabled counts as not shown.
        return go && go->IsActiveSelf() && go->GetComponent<engine::Image>()->IsEnabled();
    }
    void WatchVideo() {
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(driver.Tap("Canvas/JiesuoPop/panel/adBtn"));
        driver.RunFrames(2);
    }
    void Restart() {
        // The engine and its prefs live on while the scene is loaded again, so a state that
        // survives came from storage. keeper() asks for the instance on each call and so follows
        // the new scene.
        engine.GetScenes().LoadScene(bulwark::kMainScene);
        driver.RunSeconds(1.0);
    }
};

TEST_F(LockedBasesTest, ANewGameStartsWithBothBasesLocked) {
    Boot({{3, 2}});
    EXPECT_EQ(Locked(), 2);
    EXPECT_EQ(TagOf(13), "lockPlantform");
    EXPECT_EQ(TagOf(14), "lockPlantform");
    EXPECT_TRUE(keeper().dizuo1->IsActiveSelf());
    EXPECT_TRUE(keeper().BlueBG2->IsActiveSelf());
    DragFort(3, 13);
    driver.RunSeconds(0.5);
    EXPECT_EQ(SavedLevels(), Board15({{3, 2}})) << "a locked base takes no fort";
}

// The bases open in order whichever button is tapped; the tapped button goes dead, the last
// unlock leaves both dead, and a restart keeps what was opened.
TEST_F(LockedBasesTest, BasesOpenInOrderAndStayOpenAfterARestart) {
    Boot();
    // Button 2 is tapped first, yet slot 13 has to open: the count goes from 2 to 1 and slot 14
    // keeps its lock.
    ASSERT_TRUE(TapButton(2));
    EXPECT_TRUE(PopOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    WatchVideo();
    EXPECT_FALSE(PopOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Locked(), 1);
    EXPECT_EQ(TagOf(13), "plantform") << "base 1 opens first";
    EXPECT_EQ(TagOf(14), "lockPlantform");
    EXPECT_TRUE(keeper().JiesuoGuangquan1->IsActiveSelf());
    EXPECT_FALSE(keeper().dizuo1->IsActiveSelf());
    TapButton(2);
    EXPECT_FALSE(PopOpen()) << "the tapped button is spent";
    EXPECT_FALSE(ButtonShown(2)) << "and no longer drawn";
    EXPECT_TRUE(ButtonShown(1)) << "the other still unlocks the next base";

    Restart();
    EXPECT_EQ(Locked(), 1);
    EXPECT_EQ(TagOf(13), "plantform");
    EXPECT_FALSE(keeper().JiesuoGuangquan1->IsActiveSelf()) << "the ring shows only at the unlock";
    ASSERT_TRUE(TapButton(1));
    ASSERT_TRUE(PopOpen());
    WatchVideo();
    EXPECT_EQ(Locked(), 0);
    EXPECT_EQ(TagOf(14), "plantform");
    for (int base : {1, 2}) {
        TapButton(base);
        EXPECT_FALSE(PopOpen()) << "nothing is left to unlock (button " << base << ")";
    }

    Restart();
    EXPECT_EQ(Locked(), 0);
    EXPECT_EQ(TagOf(13), "plantform");
    EXPECT_EQ(TagOf(14), "plantform");
    EXPECT_FALSE(keeper().dizuo2->IsActiveSelf());
    for (int base : {1, 2}) {
        EXPECT_FALSE(ButtonShown(base));
        TapButton(base);
        EXPECT_FALSE(PopOpen());
    }
    EXPECT_EQ(Locked(), 0) << "the count never goes below 0";
}

TEST_F(LockedBasesTest, ASkippedVideoOpensNothingAndTheBackButtonCloses) {
    engine.Get<engine::Application>().isEditor = false;
    bulwark::sdk::DesktopHostSettings settings;
    settings.adAnswer = bulwark::sdk::AdAnswer::Skip;
    engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(settings));
    Boot();
    TapButton(1);
    ASSERT_TRUE(driver.Tap("Canvas/JiesuoPop/panel/adBtn"));
    driver.RunSeconds(2.0);
    EXPECT_TRUE(PopOpen());
    EXPECT_EQ(Locked(), 2);
    EXPECT_EQ(TagOf(13), "lockPlantform");
    ASSERT_TRUE(driver.Tap("Canvas/JiesuoPop/panel/backBtn"));
    EXPECT_FALSE(PopOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    TapButton(1);
    EXPECT_TRUE(PopOpen()) << "the button still offers the unlock";
}

TEST_F(LockedBasesTest, NoUnlockWhileAScriptedGuideRuns) {
    Boot();
    bulwark::GuideController::Instance()->guideIndex = 0;
    TapButton(1);
    EXPECT_FALSE(PopOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A save from before the locks: each row holds the forts on the bases and the count seeded.
TEST_F(LockedBasesTest, FortsOnTheBasesOfAnOldSaveOpenThem) {
    // A fort on slot 14 opens both bases even with slot 13 empty, since the count cannot express
    // base 2 open and base 1 locked. Level 99 is past the top level of 50, so it does not count as
    // a fort and both locks stay.
    const struct { std::map<int, int> forts; int locked; const char* tag13; const char* tag14; } rows[] = {
        {{}, 2, "lockPlantform", "lockPlantform"},
        {{{13, 4}}, 1, "plantform", "lockPlantform"},
        {{{14, 2}}, 0, "plantform", "plantform"},
        {{{13, 1}, {14, 3}}, 0, "plantform", "plantform"},
        {{{13, 99}}, 2, "lockPlantform", "lockPlantform"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locked);
        // The count seeded by the row before must go, or this row would read it instead of its
        // forts. DeleteAll takes the tutorial state with it, so SettleTutorial has to follow,
        // before Boot.
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        std::map<int, int> board = row.forts;
        board[0] = 1;
        Boot(board);
        EXPECT_EQ(Locked(), row.locked);
        EXPECT_EQ(TagOf(13), row.tag13);
        EXPECT_EQ(TagOf(14), row.tag14);
        for (auto [slot, level] : row.forts) {
            if (level <= 50) EXPECT_EQ(this->board().SlotLevel(slot), level) << "the fort stays on slot " << slot;
        }
    }
}

TEST_F(LockedBasesTest, SixteenBuysOnANewGameLeaveTheLockedBasesEmpty) {
    Boot();
    bulwark::Gold::WriteBalance(1.0e7f);
    bulwark::ShootShop3D::Instance()->Refresh();
    for (int i = 0; i < 16; ++i) {
        driver.Tap("ShootShopBuy_Button");
        driver.RunSeconds(0.3);
    }
    driver.RunSeconds(1.0);
    const auto saved = SavedLevels();
    // Of 16 buys, 13 fill slots 0 to 12 and the last 3 find no place. CheckFullFort must then say
    // full although slots 13 and 14 are empty: a locked base is not free room.
    for (int slot = 0; slot < 13; ++slot) EXPECT_EQ(saved[static_cast<std::size_t>(slot)], 1) << slot;
    EXPECT_EQ(saved[13], 0);
    EXPECT_EQ(saved[14], 0);
    EXPECT_TRUE(board().CheckFullFort());
}

}  // namespace
