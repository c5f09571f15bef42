/*
 * Checks the forts that drop onto the board unasked and the crates that stand on it until opened.
 * A timer drops one fort every 20 s, while bursts add to one pending count, saveNumber, which a
 * single routine works off at 0.3 s steps as long as a slot is free and the merge hint is done.
 * `accuing` stays true while that routine runs, including its last wait. A small crate turns into
 * its fort, and a big one opens a pop whose video pays a burst. The last two tests build their own
 * engine to check what a quit and a pause store.
 */
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/BigPackage.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/FortPackage.h"
#include "game/board/PackageManager.h"
#include "game/foundation/Gold.h"
#include "game/foundation/TTADManager.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/MainSceneFixture.h"
#include "tests/common/RunBinary.h"

#include <nlohmann/json.hpp>

using bulwark::PackageManager;
using bulwark::Plantform3D;

namespace {

// The helpers change the slot table directly, past the game's own placing code, so a test has to
// leave each slot in a state the game could have produced.
class PackageManagerTest : public testutil::MainSceneTest {
protected:
    PackageManager& drops() { return *PackageManager::Instance(); }

    [[nodiscard]] int Forts() {
        int n = 0;
        // Counts occupants of any kind, so an unopened crate adds one just as a fort does.
        for (int i = 0; i < board().SlotCount(); ++i) n += board().OccupantOf(i) ? 1 : 0;
        return n;
    }
    /// Every slot but `free` holds a fort, levels chosen so that no two are equal.
    std::map<int, int> AllBut(std::initializer_list<int> free) {
        std::map<int, int> out;
        // Slot i gets level 10 + i, from 10 on slot 0 to 24 on slot 14, so no two forts can merge
        // by chance.
        for (int i = 0; i < 15; ++i)
            if (std::find(free.begin(), free.end(), i) == free.end()) out[i] = 10 + i;
        return out;
    }
    // Needs an occupied slot. Destroying the object and clearing its entry belong together: with
    // the entry left in place, the table would still refer to a destroyed fort.
    void Empty(int slot) {
        engine.Destroy(board().OccupantOf(slot));
        board().plantforms_go[static_cast<std::size_t>(slot)] = nullptr;
    }
    /// A crate from `path` standing on `slot` as that slot's occupant, as a scene would put it.
    engine::GameObject* PutCrate(const char* path, int slot) {
        auto* anchor = board().plantforms[static_cast<std::size_t>(slot)].Get();
        // The crate takes the anchor's position with no rotation and no parent. It does not know
        // its slot yet: the caller sets `index`, and `fortIndex` on a small crate, before the next
        // frame runs.
        engine::GameObject* crate = engine.GetTemplates().Instantiate(path, anchor->GetTransform()->GetPosition(),
                                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
        board().plantforms_go[static_cast<std::size_t>(slot)] = crate;
        return crate;
    }
};

TEST_F(PackageManagerTest, AFortDropsEveryTwentySecondsOnceTheMergeHintIsDone) {
    struct Case {
        int mergeGuide;
        int maxFortLv;
        int level;  // of the dropped fort; 0: nothing drops
        bool warns;
    };
    // The level comes from boxLv at maxFortLv - 1, so 1 reads entry 0 and 8 reads entry 7. Out of
    // range values are pulled to the nearest end: 99 counts as 50, and -3 drops the same level 1
    // fort as a stored 1.
    const Case cases[] = {
        {0, 1, 0, false},   // before the merge hint, not even on an empty board
        {1, 1, 1, false},   // boxLv[0]
        {1, 8, 3, false},   // boxLv[7]
        {1, 99, 40, true},  // a stored level past the top is read as 50, with a log line
        {1, -3, 1, true},
    };
    for (const Case& c : cases) {
        prefs().SetInt("MergeGuide", c.mergeGuide);
        prefs().SetInt("maxFortLv", c.maxFortLv);
        warnings.clear();
        Boot();  // one second of the twenty gone
        // With the second run by Boot this makes 19.9 s, just short of the drop; the 0.3 s that
        // follow carry the clock to 20.2 s.
        driver.RunSeconds(18.9);
        EXPECT_EQ(Forts(), 0) << "maxFortLv " << c.maxFortLv;
        driver.RunSeconds(0.3);
        EXPECT_EQ(Forts(), c.level ? 1 : 0) << "maxFortLv " << c.maxFortLv;
        for (int i = 0; i < 15 && c.level; ++i) {
            if (board().OccupantOf(i)) EXPECT_EQ(board().SlotLevel(i), c.level) << "maxFortLv " << c.maxFortLv;
        }
        // Only log lines of the drops count, so a warning from elsewhere in the scene cannot
        // decide the row.
        const bool warned = std::any_of(warnings.begin(), warnings.end(),
                                        [](const std::string& line) { return line.find("drops:") != std::string::npos; });
        EXPECT_EQ(warned, c.warns) << "maxFortLv " << c.maxFortLv;
        EXPECT_EQ(SavedLevels(), std::vector<int>(15, 0)) << "a drop is saved with the board's next save";
    }
}

TEST_F(PackageManagerTest, TheFirstMergeEndsTheMergeHintAndStartsTheDrops) {
    prefs().SetInt("MergeGuide", 0);
    prefs().SetInt("maxFortLv", 2);  // no new top level, so no pop stops the clock
    Boot({{3, 1}, {5, 1}});
    // A new player's two first forts, with the merge hint's finger between them.
    auto& hints = *bulwark::GuideManager::Instance();
    hints.dragStart = board().OccupantOf(3);
    hints.dragEnd = board().OccupantOf(5);
    hints.MergeGuide();
    driver.RunSeconds(1.0);
    EXPECT_EQ(prefs().GetInt("MergeGuide"), 0) << "only the merge ends the hint";
    DragFort(3, 5);
    driver.RunSeconds(0.5);
    ASSERT_EQ(board().SlotLevel(5), 2);
    EXPECT_EQ(prefs().GetInt("MergeGuide"), 1);
    // The merge does not restart the timer. Some 21.5 s have passed since the scene began to load
    // (1 + 1 + 0.5 + 19), enough for one drop, but less than 20 s since the merge.
    driver.RunSeconds(19.0);
    EXPECT_EQ(Forts(), 2) << "the merged fort and one drop";
}

TEST_F(PackageManagerTest, ABurstOfFourOnTwoFreeSlotsWaitsForRoom) {
    // Slots 13 and 14 are empty and therefore locked, yet a drop may land there, unlike a bought
    // fort.
    auto slots = AllBut({13, 14});
    slots[0] = slots[1] = 6;  // a merge to make room with later
    prefs().SetInt("maxFortLv", 24);  // no new top level, so no pop stops the clock
    Boot(slots);
    drops().GenerateByEvent(4);
    EXPECT_EQ(Forts(), 14) << "the first fort drops at once";
    driver.RunSeconds(0.32);
    EXPECT_EQ(Forts(), 15) << "the second 0.3 s later, on the last free slot (a locked base)";
    driver.RunSeconds(1.0);
    // Two of the four are placed and two stay pending. The routine keeps running on the full board
    // and tries again, so no new call is needed once room appears.
    EXPECT_EQ(drops().saveNumber, 2);
    EXPECT_TRUE(drops().accuing);

    // Two forts of level 6 become a 7 on slot 1. That frees slot 0 for the third fort, so the
    // board is back at 15 and one stays pending.
    DragFort(0, 1);
    driver.RunSeconds(0.8);
    EXPECT_EQ(board().SlotLevel(1), 7);
    EXPECT_EQ(Forts(), 15) << "the merge's free slot took the third";
    EXPECT_EQ(drops().saveNumber, 1);
}

TEST_F(PackageManagerTest, PendingFortsAddUpInOneRoutine) {
    // One free slot takes the first fort of the burst and leaves 3 pending. The call without an
    // argument adds 4 more, which makes 7.
    Boot(AllBut({14}));
    drops().GenerateByEvent(4);
    driver.RunSeconds(1.0);
    ASSERT_EQ(drops().saveNumber, 3);
    drops().GenerateByEvent();
    EXPECT_EQ(drops().saveNumber, 7);
    EXPECT_TRUE(drops().accuing);

    // With room for all seven, one routine places one every 0.3 s, never two at once.
    for (int slot : {0, 1, 2, 3, 4, 5, 6, 7}) Empty(slot);
    driver.RunFrames(1);
    std::vector<int> placedAtFrame;
    int before = Forts();
    // Seven forts at 0.3 s steps need about 2.1 s, and the 180 frames are 3 s at 60 frames a
    // second. Eight slots were emptied and seven are filled again, hence 14 forts at the end.
    for (int frame = 0; frame < 180; ++frame) {
        driver.RunFrames(1);
        const int now = Forts();
        EXPECT_LE(now - before, 1) << "frame " << frame;
        if (now > before) placedAtFrame.push_back(frame);
        before = now;
    }
    ASSERT_EQ(placedAtFrame.size(), 7u);
    // 0.3 s is 18 frames at 60 frames a second; the bound of 17 leaves one frame for rounding.
    for (std::size_t i = 1; i < placedAtFrame.size(); ++i)
        EXPECT_GE(placedAtFrame[i] - placedAtFrame[i - 1], 17) << "placement " << i;
    EXPECT_EQ(drops().saveNumber, 0);
    EXPECT_EQ(Forts(), 14);
}

TEST_F(PackageManagerTest, ABurstAskedForInTheLastWaitJoinsTheRunningRoutine) {
    Boot();
    // The only fort drops at once and the count is back at 0, but the routine still has its
    // closing wait to run. `accuing`, not the count, tells whether a routine is alive; going by
    // the count would start a second one beside it.
    drops().GenerateByEvent(1);
    ASSERT_EQ(Forts(), 1);
    ASSERT_EQ(drops().saveNumber, 0);
    ASSERT_TRUE(drops().accuing) << "the routine is in its last 0.3 s wait";
    drops().GenerateByBig();
    EXPECT_EQ(Forts(), 1) << "no second routine starts and drops at once";
    EXPECT_EQ(drops().saveNumber, 4);
    driver.RunSeconds(0.32);
    EXPECT_EQ(Forts(), 2);
    driver.RunSeconds(0.32);
    EXPECT_EQ(Forts(), 3);
}

TEST_F(PackageManagerTest, BurstsWaitForTheMergeHint) {
    prefs().SetInt("MergeGuide", 0);
    Boot();
    drops().GenerateByEvent(4);
    // Longer than the 20 s timer, so the test shows that both the timed drop and the burst hold
    // back. The burst is kept as 4 pending forts and not lost.
    driver.RunSeconds(21.0);
    EXPECT_EQ(Forts(), 0);
    EXPECT_EQ(drops().saveNumber, 4);
    prefs().SetInt("MergeGuide", 1);
    // At worst the four forts take 0.3 s for the next try and 3 x 0.3 s for the rest, 1.2 s in
    // all.
    driver.RunSeconds(1.3);  // the next try within 0.3 s, then three more 0.3 s apart
    EXPECT_EQ(Forts(), 4);
    EXPECT_EQ(drops().saveNumber, 0);
    driver.RunSeconds(0.32);
    EXPECT_FALSE(drops().accuing) << "the routine ends after the wait that follows its last fort";
}

TEST_F(PackageManagerTest, ASmallCrateOpensOnceIntoItsFort) {
    Boot();
    auto* tapped = PutCrate(PackageManager::kFortPackagePath, 4)->GetComponent<bulwark::FortPackage>();
    tapped->fortIndex = 6;
    tapped->index = 4;
    auto* waiting = PutCrate(PackageManager::kFortPackagePath, 7)->GetComponent<bulwark::FortPackage>();
    waiting->fortIndex = 2;
    waiting->index = 7;
    driver.RunFrames(1);
    engine::PointerEvent press;
    tapped->OnPointerDown(press);
    // The second press comes while the crate is still opening and must change nothing.
    tapped->OnPointerDown(press);
    driver.RunSeconds(0.6);
    EXPECT_EQ(board().SlotLevel(4), 6);
    EXPECT_EQ(Forts(), 2) << "a fort and the crate left alone";
    EXPECT_TRUE(Plantform3D::IsCrate(*board().OccupantOf(7)));
    // The untouched crate opens by itself after 8 s; 0.6 + 7.5 s passes that mark. The whole test
    // stays below 20 s, so no timed drop disturbs the count of 2.
    driver.RunSeconds(7.5);
    EXPECT_EQ(board().SlotLevel(7), 2) << "8 s of game time after it came";
    EXPECT_EQ(Forts(), 2);
}

TEST_F(PackageManagerTest, TheBigCratePopPausesRemovesTheCrateAndClosesAgain) {
    Boot();
    engine::GameObject* crate = PutCrate(PackageManager::kBigPackagePath, 2);
    auto* big = crate->GetComponent<bulwark::BigPackage>();
    big->index = 2;
    driver.RunFrames(1);

    // A pop count above 0 means that another pop is open, and the big crate must not open its own
    // on top. The count is set back below, or the next press would be refused too.
    bulwark::Gold::SetPopCount(1);
    big->OnPointerDown(engine::PointerEvent{});
    EXPECT_FALSE(drops().IsPopOpen()) << "refused under a counting pop";
    bulwark::Gold::SetPopCount(0);

    big->OnPointerDown(engine::PointerEvent{});
    EXPECT_TRUE(drops().IsPopOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(driver.Find("Canvas/bigPopMask")->IsActiveSelf());
    EXPECT_FALSE(drops().adBtn->GetInteractableSelf());
    driver.RunSeconds(0.3);  // real time: the game stands still
    EXPECT_EQ(board().OccupantOf(2), nullptr) << "the crate shrank away and left its slot";
    driver.Tap("Canvas/bigPopMask/bigPop/adBtn");
    driver.RunSeconds(0.5);
    EXPECT_EQ(drops().saveNumber, 0) << "the video button does nothing";

    driver.Tap("Canvas/bigPopMask/bigPop/closeBtn");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    driver.RunSeconds(0.3);
    EXPECT_FALSE(driver.Find("Canvas/bigPopMask")->IsActiveSelf());
    // The mask is inactive by now but must hold its full alpha again, ready for the next opening.
    EXPECT_FLOAT_EQ(drops().popMask->color.a, PackageManager::kMaskAlpha);
    EXPECT_EQ(Forts(), 0);
}

TEST_F(PackageManagerTest, TheBigCrateVideoPaysABurstOnceOrSaysNetBad) {
    for (bool couldShow : {true, false}) {
        Boot();
        engine::GameObject* crate = PutCrate(PackageManager::kBigPackagePath, 2);
        crate->GetComponent<bulwark::BigPackage>()->index = 2;
        driver.RunFrames(1);
        drops().OnBigClick(crate, 2);
        driver.RunSeconds(0.3);
        bulwark::TTADManager::Instance()->couldShow = couldShow;
        // Called directly because the button itself is not interactable while the pop is open, so
        // a tap would not reach this path.
        drops().OnSureBtn();
        drops().OnSureBtn();  // a second tap does not pay twice
        // Four forts need only 0.9 s after the first, so a second payment would show as more than
        // 4 within these 2 s. If the video could not be shown, the pop stays and game time stands
        // still.
        driver.RunSeconds(2.0);
        EXPECT_EQ(Forts(), couldShow ? 4 : 0) << couldShow;
        EXPECT_EQ(drops().IsPopOpen(), !couldShow) << couldShow;
        EXPECT_EQ(engine::Time::TimeScale(), couldShow ? 1.0f : 0.0f) << couldShow;
        // Ends the pause that the failed video left in place, before the test is over.
        if (!couldShow) drops().OnCloseBtn();
    }
}

TEST(PackagePersistence, AnOpenedCrateAndADropSurviveAQuit) {
    const auto dir = testutil::FreshDir("crate-quit");
    {
        // The inner scope ends the first engine before the second one opens the same prefs file,
        // so the second can know the board only from storage.
        engine::Engine engine;
        engine::GameDriver driver(engine);
        // Opened before the tutorial is settled, so that state goes into the file as well; the
        // second run relies on it and does not settle again.
        engine.GetPrefs().Open(dir / "prefs.sqlite");
        bulwark::RegisterGame(engine);
        testutil::SettleTutorial(engine.GetPrefs());
        engine.GetScenes().LoadScene(bulwark::kMainScene);
        driver.RunSeconds(1.0);
        Plantform3D& board = *Plantform3D::Instance();
        auto* anchor = board.plantforms[4].Get();
        engine::GameObject* crate = engine.GetTemplates().Instantiate(
            PackageManager::kFortPackagePath, anchor->GetTransform()->GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
        board.plantforms_go[4] = crate;
        auto* package = crate->GetComponent<bulwark::FortPackage>();
        package->fortIndex = 9;
        package->index = 4;
        package->OnPointerDown(engine::PointerEvent{});
        // The crate holds slot 4, so the dropped fort lands on another slot and the board ends
        // with two forts.
        PackageManager::Instance()->GenerateByEvent(1);
        driver.RunSeconds(1.0);
        ASSERT_EQ(board.SlotLevel(4), 9);
        driver.Quit();
    }
    engine::Engine engine;
    engine::GameDriver driver(engine);
    engine.GetPrefs().Open(dir / "prefs.sqlite");
    bulwark::RegisterGame(engine);
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunSeconds(1.0);
    Plantform3D& board = *Plantform3D::Instance();
    EXPECT_EQ(board.SlotLevel(4), 9);
    int forts = 0;
    for (int i = 0; i < board.SlotCount(); ++i) forts += board.OccupantOf(i) ? 1 : 0;
    EXPECT_EQ(forts, 2) << "the crate's fort and the dropped one";
}

TEST(PackagePersistence, APauseSavesTheBoard) {
    engine::Engine engine;
    engine::GameDriver driver(engine);
    bulwark::RegisterGame(engine);
    testutil::SettleTutorial(engine.GetPrefs());
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunSeconds(1.0);
    PackageManager::Instance()->GenerateByEvent(2);
    driver.RunSeconds(1.0);
    // The sum stays 0 after the first pass, which shows that drops alone store nothing, so the
    // second pass can go on with the same variable. The pause then has to store both forts.
    int saved = 0;
    for (int i = 0; i < 15; ++i) saved += engine.GetPrefs().GetInt(Plantform3D::SlotKey(i)) > 0 ? 1 : 0;
    EXPECT_EQ(saved, 0);
    driver.Pause();
    for (int i = 0; i < 15; ++i) saved += engine.GetPrefs().GetInt(Plantform3D::SlotKey(i)) > 0 ? 1 : 0;
    EXPECT_EQ(saved, 2);
    driver.Resume();
}

}  // namespace
