/*
 * Runs the fifteen-slot board inside the real main scene: restoring it from the stored
 * "plantformN" values, saving it back, spawning forts on it, querying it and switching its lights
 * and effects. Most tests start with Boot, which takes a map from slot to level, and then compare
 * the live board with the preferences. The live board and the stored one may differ until SaveFort
 * runs, so the tests call it before they check what was written. The last test builds its own
 * engines, two in turn over one store, to show that a saved board outlives its session.
 */
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/FortTemplateData.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/TankAnimation.h"
#include "tests/common/MainSceneFixture.h"
#include "tests/common/RunBinary.h"

#include <gtest/gtest.h>

using bulwark::Plantform3D;
using testutil::MainSceneTest;

using testutil::Board15;

TEST_F(MainSceneTest, RestoresTheSavedBoardAndLeavesBadLevelsEmptyWithALogLine) {
    // Level 50 is accepted and 51 is not, which pins the upper edge of the range; -2 covers the
    // negative side. The two bad slots must not disturb the good ones around them.
    Boot({{0, 7}, {9, 50}, {3, 51}, {4, -2}, {6, 1}});
    EXPECT_EQ(Levels(), Board15({{0, 7}, {9, 50}, {6, 1}}));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(board().goState[static_cast<std::size_t>(i)], Plantform3D::kIdle) << i;
    int badSlotLines = 0;
    // Lines are counted, not slot names, so a single warning that covered both slots would give 1
    // and fail.
    for (const auto& line : warnings)
        if (line.find("slot 3") != std::string::npos || line.find("slot 4") != std::string::npos) ++badSlotLines;
    EXPECT_EQ(badSlotLines, 2);
    // The restore writes nothing; the next save puts the bad slots back to 0.
    EXPECT_EQ(prefs().GetInt("plantform3"), 51);
    board().SaveFort();
    EXPECT_EQ(SavedLevels(), Board15({{0, 7}, {9, 50}, {6, 1}}));
    // A restored fort stands on its slot with its template's weapon and may fire.
    auto* fort = Fort(9);
    ASSERT_NE(fort, nullptr);
    EXPECT_EQ(fort->plantformIndex, 9);
    EXPECT_EQ(fort->GetGameObject()->GetName(), "Fort50(Clone)");
    EXPECT_TRUE(fort->shootBall->shootSwitch);
    EXPECT_FLOAT_EQ(fort->shootBall->shootAtack, bulwark::FortTemplateData::Of(50).shootAtack);
}

TEST_F(MainSceneTest, ANewFortIsBusyUntilItsComeOutEnds) {
    Boot();
    auto* spawner = bulwark::FortGenerate3D::Instance();
    auto* holder = bulwark::FortManager3D::Instance();
    // The slot's own base object serves as the occupant, since a non-null entry is enough to make
    // the spawner pass over slot 0.
    board().plantforms_go[0] = board().plantforms[0];  // something stands on slot 0
    engine::GameObject* fort = spawner->GenerateFort(*holder->TemplateOf(4));
    ASSERT_NE(fort, nullptr);
    EXPECT_EQ(board().OccupantOf(1), fort) << "the lowest empty slot";
    EXPECT_EQ(board().goState[1], Plantform3D::kBusy);
    EXPECT_FALSE(fort->GetComponent<bulwark::TankMerge3D>()->shootBall->shootSwitch);
    board().SaveFort();
    EXPECT_EQ(prefs().GetInt("plantform1"), 4) << "a fort in its come-out is saved with its level";
    EXPECT_EQ(prefs().GetInt("CurTaskNum2"), 1) << "a level-4 fort counts for its achievement";
    // The slot state and the gun's switch change together once the come-out is over, and 0.7
    // seconds is long enough for that.
    driver.RunSeconds(0.7);
    EXPECT_EQ(board().goState[1], Plantform3D::kIdle);
    EXPECT_TRUE(fort->GetComponent<bulwark::TankMerge3D>()->shootBall->shootSwitch);
}

TEST_F(MainSceneTest, FullAndEmptyQueriesLeaveTheLockedBasesOut) {
    // Thirteen forts and two locked bases fill the board, as 13 + 2 = 15. With one locked base the
    // sum is 14 and there is room again. The preference is changed without another Boot, so the
    // query has to read it afresh. GetEmptyIndex still lists 13 and 14 while both are locked.
    std::map<int, int> thirteen;
    for (int i = 0; i < 13; ++i) thirteen[i] = 1;
    prefs().SetInt("UnlockingBase", 2);
    Boot(thirteen);
    EXPECT_TRUE(board().CheckFullFort());
    EXPECT_EQ(board().GetEmptyIndex(), (std::vector<int>{13, 14}));
    EXPECT_TRUE(board().CheckCount());
    prefs().SetInt("UnlockingBase", 1);
    EXPECT_FALSE(board().CheckFullFort());
    prefs().SetInt("UnlockingBase", 0);
    EXPECT_FALSE(board().CheckFullFort());
    // A crate occupies its slot, is saved as empty and is no fort.
    engine::GameObject* crate = engine.GetScenes().GetActiveScene()->CreateGameObject("FortPackage");
    board().plantforms_go[13] = crate;
    board().plantforms_go[14] = crate;
    EXPECT_TRUE(board().CheckFullFort());
    EXPECT_TRUE(board().GetEmptyIndex().empty());
    board().SaveFort();
    EXPECT_EQ(prefs().GetInt("plantform13"), 0);
}

TEST_F(MainSceneTest, WeakestFortAndFirePower) {
    Boot();
    EXPECT_EQ(board().GetMinLevelFort(), nullptr);
    EXPECT_FLOAT_EQ(board().GetTotalLevel(), 5.0f) << "an empty board";

    // Booting again replaces the empty board. Slots 1 and 7 share the lowest level, which sets up
    // the tie.
    Boot({{5, 3}, {1, 2}, {7, 2}});
    prefs().SetInt("maxFortLv", 11);
    EXPECT_EQ(board().GetMinLevelFort(), board().OccupantOf(1)) << "2 < 11 - 8, the lowest slot wins a tie";
    prefs().SetInt("maxFortLv", 10);
    EXPECT_EQ(board().GetMinLevelFort(), nullptr) << "2 is not below 10 - 8";
    // Fire power doubles per level from level 2: 20 + 10 + 10.
    EXPECT_FLOAT_EQ(board().GetTotalLevel(), 40.0f);
    // GetMaxLevel works from the stored top level and not from the forts present: 10 x 2^(12 - 2)
    // = 10240, though the strongest fort here is level 3.
    prefs().SetInt("maxFortLv", 12);
    EXPECT_FLOAT_EQ(board().GetMaxLevel(), 10.0f * 1024.0f);
}

TEST(FortTemplateData, FirePowerDoublesWithEveryLevelFromTwo) {
    using bulwark::FortTemplateData;
    // Level 1 stands apart from the doubling rule: halving level 2's 10 would give 5, not 5.33.
    const float first = FortTemplateData::Of(1).shootAtack / FortTemplateData::Of(1).shootRate;
    EXPECT_NEAR(first, 5.33f, 0.01f);
    for (int level = 2; level <= bulwark::kFortLevelCount; ++level) {
        const auto d = FortTemplateData::Of(level);
        // Level 5, for example, must give 10 x 2^3 = 80.
        EXPECT_FLOAT_EQ(d.shootAtack / d.shootRate, 10.0f * std::ldexp(1.0f, level - 2)) << level;
    }
}

TEST_F(MainSceneTest, SameLevelHighlightsAndSpeedUpEffects) {
    Boot({{0, 3}, {4, 3}, {8, 3}, {2, 5}});
    auto lit = [&] {
        std::vector<int> out;
        for (int i = 0; i < 15; ++i)
            if (board().targetLight[static_cast<std::size_t>(i)]->IsActiveSelf()) out.push_back(i);
        return out;
    };
    // Slots 0, 4 and 8 hold level 3; the second argument leaves out slot 4, and the level-5 fort
    // on slot 2 stays dark.
    board().ShowLight(3, 4);
    EXPECT_EQ(lit(), (std::vector<int>{0, 8}));
    board().CloseLight();
    EXPECT_TRUE(lit().empty());

    board().CheckDoubleEffects(0, true);
    EXPECT_FALSE(board().doubleEffects[0]->IsActiveSelf()) << "only while speed-up runs";
    // Starting the speed-up lights the effects of occupied slots by itself, without another
    // CheckDoubleEffects call.
    bulwark::ShootShop3D::Instance()->StartSpeedUp();
    EXPECT_TRUE(board().doubleEffects[0]->IsActiveSelf());
    EXPECT_FALSE(board().doubleEffects[1]->IsActiveSelf()) << "an empty slot shows nothing";
    EXPECT_FLOAT_EQ(Fort(2)->shootBall->ani->GetAnimationSpeed(), 2.0f);
    board().CheckDoubleEffects(0, false);
    EXPECT_FALSE(board().doubleEffects[0]->IsActiveSelf());
    bulwark::ShootShop3D::Instance()->StopSpeedUp();
    EXPECT_FLOAT_EQ(Fort(2)->shootBall->ani->GetAnimationSpeed(), 1.0f);
}

TEST(BoardPersistence, TheBoardSurvivesARestartOnTheSameStore) {
    const auto dir = testutil::FreshDir("board-restart");
    {
        // The inner scope destroys the first engine before the second one opens the same file.
        engine::Engine engine;
        engine::GameDriver driver(engine);
        engine.GetPrefs().Open(dir / "prefs.sqlite");
        bulwark::RegisterGame(engine);
        testutil::SettleTutorial(engine.GetPrefs());
        // Stored before the scene loads, because the board takes its forts from the preferences
        // when it starts.
        engine.GetPrefs().SetInt("plantform2", 6);
        engine.GetScenes().LoadScene(bulwark::kMainScene);
        driver.RunSeconds(1.0);
        auto* spawner = bulwark::FortGenerate3D::Instance();
        spawner->GenerateFort(11, *bulwark::FortManager3D::Instance()->TemplateOf(9));
        Plantform3D::Instance()->SaveFort();
        driver.Quit();
    }
    engine::Engine engine;
    engine::GameDriver driver(engine);
    engine.GetPrefs().Open(dir / "prefs.sqlite");
    bulwark::RegisterGame(engine);
    // The second session seeds no slots, so both levels below must come from the file.
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunSeconds(1.0);
    auto* board = Plantform3D::Instance();
    EXPECT_EQ(board->SlotLevel(2), 6);
    EXPECT_EQ(board->SlotLevel(11), 9);
    int forts = 0;
    for (int i = 0; i < board->SlotCount(); ++i) forts += board->OccupantOf(i) ? 1 : 0;
    EXPECT_EQ(forts, 2);
}
