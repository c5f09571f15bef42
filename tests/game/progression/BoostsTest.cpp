/*
 * Drives two timed boosts, automatic merging and faster game time, and the power, downgrade and
 * kill logic of Progress in the loaded main scene. The tests call the button handlers directly,
 * then compare fields, prefs and the time scale. Merging acts in game time while its countdown
 * runs in real time, and the faster game shares one time scale with the pops that pause, so some
 * tests move that scale by hand. Boost time to be restored has to be in prefs before the scene
 * loads.
 */
#include "game/progression/AccelerateGame.h"
#include "game/progression/AccelerateMergePop.h"
#include "game/progression/AutoMergePop.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/board/FortManager3D.h"
#include "game/foundation/Gold.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"
#include "game/progression/SuggestPop.h"
#include "game/rewards/OfflineReward.h"
#include "tests/common/MainSceneFixture.h"

#include "game/tutorial/GuideManager.h"
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

using bulwark::AccelerateGame;
using bulwark::AccelerateMergePop;
using bulwark::AutoMergePop;
using bulwark::Progress;

namespace {

constexpr double kNoon = 1'800'000'000.0;

class BoostsTest : public testutil::MainSceneTest {
protected:
    AutoMergePop& autoMerge() { return *AutoMergePop::Instance(); }
    AccelerateMergePop& acceleratePop() { return *AccelerateMergePop::Instance(); }
    AccelerateGame& accelerate() { return *AccelerateGame::Instance(); }
    Progress& progress() { return *Progress::Instance(); }
    // Puts a bare object named FortPackage straight into the board's object array; the slot's
    // saved level and state stay as they were. Call it after Boot, with a slot inside the board.
    engine::GameObject* Crate(int slot) {
        engine::GameObject* crate = engine.GetScenes().GetActiveScene()->CreateGameObject("FortPackage");
        board().plantforms_go[static_cast<std::size_t>(slot)] = crate;
        return crate;
    }
};

}  // namespace

TEST_F(BoostsTest, ThePairSearchSkipsCratesTheTopLevelAndBusySlots) {
    struct Case {
        const char* name;
        std::map<int, int> levels;
        std::optional<int> crateAt;
        std::optional<int> busy;
        bool topLevelPair;
        std::optional<std::pair<int, int>> expected;
    };
    // The lowest slots win: with levels 1, 3, 1, 3 both 0-2 and 1-3 match, and 0-2 is returned.
    // With slot 0 busy, three forts at level 2 give 1-4.
    const Case cases[] = {
        {"a crate between", {{0, 2}, {2, 2}}, 1, std::nullopt, false, std::make_pair(0, 2)},
        {"first equal pair wins", {{0, 1}, {1, 3}, {2, 1}, {3, 3}}, std::nullopt, std::nullopt, false, std::make_pair(0, 2)},
        {"a busy slot", {{0, 2}, {1, 2}, {4, 2}}, std::nullopt, 0, false, std::make_pair(1, 4)},
        {"nothing equal", {{0, 1}, {1, 2}}, std::nullopt, std::nullopt, false, std::nullopt},
        {"the top level", {{5, 3}, {6, 3}}, std::nullopt, std::nullopt, true, std::make_pair(5, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(c.levels);
        if (c.crateAt) Crate(*c.crateAt);
        if (c.busy) board().goState[static_cast<std::size_t>(*c.busy)] = bulwark::Plantform3D::kBusy;
        EXPECT_EQ(AutoMergePop::FindPair(), c.expected);
        if (c.topLevelPair) {
            // Two forts at the top level never pair; the equal lower pair after them still does.
            const int top = bulwark::FortManager3D::Instance()->FortCount();
            // The fort count doubles as the highest level, so slots 0 and 1 are passed over and 3
            // and 5 are found.
            Boot({{0, top}, {1, top}, {3, 2}, {5, 2}});
            EXPECT_EQ(AutoMergePop::FindPair(), std::make_pair(3, 5));
        }
        // Levels are kept in prefs, so each slot is zeroed; otherwise this case's forts could turn
        // up on the next case's board.
        for (int i = 0; i < board().SlotCount(); ++i) prefs().SetInt(bulwark::Plantform3D::SlotKey(i), 0);
    }
}

TEST_F(BoostsTest, AutoMergeMergesEveryCycleOfGameTimeAndNotUnderAPausingPop) {
    Boot({{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    prefs().SetInt("maxFortLv", 2);
    autoMerge().GetTime();
    EXPECT_EQ(autoMerge().remainTime, 180);
    driver.RunSeconds(0.7);
    EXPECT_EQ(Levels()[0], 2) << "the first merge is 0.8 s of game time away";
    driver.RunSeconds(0.6);
    // The merged fort stays in the lower slot of the pair and the other slot empties, on the board
    // and in prefs alike.
    EXPECT_EQ(Levels()[0], 3);
    EXPECT_EQ(Levels()[1], 0);
    EXPECT_EQ(prefs().GetInt("plantform0"), 3);
    EXPECT_EQ(prefs().GetInt("plantform1"), 0);
    EXPECT_EQ(prefs().GetInt("maxFortLv"), 3);

    autoMerge().OnOpenBtn();  // pauses the game
    driver.RunSeconds(3.0);
    EXPECT_EQ(Levels()[2], 2) << "nothing merges while a pop pauses the game";
    // At most 177: the count loses these 3 s though game time stands still, so a pause uses up
    // merging time.
    EXPECT_LE(autoMerge().remainTime, 180 - 3) << "the countdown runs on";
    autoMerge().OnCloseBtn();
    // Long enough for one merge but not for two: slots 0 and 2 are then both at level 3, and a
    // further merge could pair them and empty slot 2.
    driver.RunSeconds(2.0);
    EXPECT_EQ(Levels()[2], 3);
}

TEST_F(BoostsTest, AutoMergeGrantsStopShortOfAnHourAndTheDoubledChestToo) {
    struct Case {
        int remaining;
        bool doubled;
        bool granted;
    };
    // The sum must stay under 3600 s: 3419 + 180 = 3599 passes and 3420 + 180 is refused. The
    // doubled grant of 360 s has its edge at 3239 + 360 = 3599.
    for (Case c : {Case{3419, false, true}, Case{3420, false, false}, Case{3239, true, true}, Case{3240, true, false}}) {
        SCOPED_TRACE(std::to_string(c.remaining) + (c.doubled ? " doubled" : ""));
        Boot();
        // No tick comes at once here, unlike the shop's Timer, so the count is given as it is.
        autoMerge().StartAutoMerge(c.remaining);
        const int before = ToastCount("MaximumTime");
        c.doubled ? autoMerge().GetTime360() : autoMerge().GetTime();
        EXPECT_EQ(autoMerge().remainTime, c.granted ? c.remaining + (c.doubled ? 360 : 180) : c.remaining);
        EXPECT_EQ(ToastCount("MaximumTime") - before, c.granted ? 0 : 1);
    }
    Boot();
    prefs().SetInt("star", 19);
    autoMerge().StartAutoMerge(100);
    autoMerge().OnStarBtn();
    EXPECT_EQ(autoMerge().remainTime, 100);
    EXPECT_EQ(prefs().GetInt("star"), 19);
}

TEST_F(BoostsTest, AutoMergeRestoresLessTheTimeAwayAndSavesWhenLeaving) {
    struct Case {
        int saved;
        double away;
        int expected;
    };
    // 300 - 299 leaves 1 s and still counts; 300 - 300 leaves nothing, so the countdown stays off
    // and the saved time is 0. A clock set back by 20.5 s adds to it, 320.5 cut to 320.
    for (Case c : {Case{300, 299.0, 1}, Case{300, 300.0, 0}, Case{0, 5.0, 0}, Case{300, -20.5, 320}}) {
        SCOPED_TRACE(std::to_string(c.saved) + " saved, " + std::to_string(c.away) + " s away");
        prefs().SetInt("AutoMergeTime", c.saved);
        prefs().SetString("offlineTime", bulwark::OfflineReward::ToTickText(kNoon - c.away));
        engine.GetClock().SetWallClock(kNoon);
        engine.GetScenes().LoadScene(bulwark::kMainScene);
        for (int i = 0; i < 120 && !AutoMergePop::Instance(); ++i) driver.RunFrames(1);
        driver.RunFrames(2);
        EXPECT_EQ(autoMerge().remainTime, c.expected);
        EXPECT_EQ(autoMerge().IsCounting(), c.expected > 0);
        if (c.expected == 0) EXPECT_EQ(prefs().GetInt("AutoMergeTime"), 0);
    }
    // Relies on the last case leaving about 320 s running; after a case that ends at 0, the check
    // below would only compare 0 with 0.
    driver.RunSeconds(1.0);
    driver.Pause();
    EXPECT_EQ(prefs().GetInt("AutoMergeTime"), autoMerge().remainTime);
    driver.Resume();
}

TEST_F(BoostsTest, AccelerateHoldsTheFactorOnlyWhileNothingPausesAndEndsInRealTime) {
    Boot();
    acceleratePop().OnOpenBtn();
    driver.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    acceleratePop().OnFreeBtn();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), accelerate().multiple) << "closing gives the game back at once";
    driver.RunFrames(2);
    // 180 s were granted, and the two frames since then already bring the whole-second reading to
    // 179.
    EXPECT_EQ(acceleratePop().remian, 179);
    driver.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), accelerate().multiple);
    engine::Time::SetTimeScale(0.0f);  // another pop pauses the game
    driver.RunSeconds(10.0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "a pause is left alone";
    // 180 less the 1 s and the 10 s run is just under 169, which reads as 168.
    EXPECT_NEAR(acceleratePop().remian, 168, 1) << "the run counts on in real time";
    // The pause ends with a plain 1; the next frame raises it to the factor again, as the run is
    // still on.
    engine::Time::SetTimeScale(1.0f);
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), accelerate().multiple);
    driver.Pause();
    EXPECT_NEAR(prefs().GetInt("AccelerateMergeTime"), 168, 1);
    driver.Resume();
    driver.RunSeconds(170.0);
    EXPECT_FALSE(accelerate().isAccelerate);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(acceleratePop().remian, 0);
}

TEST_F(BoostsTest, AccelerateRestoresItsSavedTimeWholeAndLeavesAPauseAtStartAlone) {
    prefs().SetInt("AccelerateMergeTime", 600);
    prefs().SetString("offlineTime", bulwark::OfflineReward::ToTickText(kNoon - 200.0));
    engine.GetClock().SetWallClock(kNoon);
    Boot();
    EXPECT_TRUE(accelerate().isAccelerate);
    // The 200 s away are not taken off, or about 400 would be left; auto merge does subtract them.
    EXPECT_NEAR(acceleratePop().remian, 599, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), accelerate().multiple);
    // A run begun 3500 s ago with 50 s left takes a grant; its total length then passes an
    // hour, which shows the toast and keeps the time (no clamp).
    accelerate().StartGameTime = engine::Time::RealTime() - 3500.0;
    accelerate().AccelerateTime = 3550.0f;
    // The time left follows from the start and the length, 3550 - 3500 = 50, and a frame must pass
    // before the pop's field shows it.
    driver.RunFrames(1);
    EXPECT_NEAR(acceleratePop().remian, 50, 1);
    acceleratePop().OnOpenBtn();
    acceleratePop().OnFreeBtn();
    // 3550 + 180 = 3730 is the length from the start, not the time left: with 3500 s gone about
    // 230 s remain, yet the toast goes by the length.
    EXPECT_FLOAT_EQ(accelerate().AccelerateTime, 3730.0f);
    EXPECT_EQ(ToastCount("MaximumTime"), 1);
}

TEST_F(BoostsTest, PowerCountsFortsOnlyAndThePopShowsItAgainstTheNextLeague) {
    Boot();
    EXPECT_FLOAT_EQ(Progress::GetCurPowerReal(), 0.0f);
    Boot({{0, 1}, {3, 1}});
    const float two = Progress::GetCurPowerReal();
    EXPECT_GT(two, 0.0f);
    Crate(5);
    EXPECT_FLOAT_EQ(Progress::GetCurPowerReal(), two) << "crates and empty slots count nothing";
    EXPECT_FLOAT_EQ(progress().league_power[46], 1.2408169e22f);

    struct Case {
        const char* name;
        int league;
        bool equalPower;
        bool downShown;
        bool upInteractable;
    };
    // At league 0 the down button is hidden; at league 45 the up button can't be pressed.
    for (Case c : {Case{"league 0", 0, false, false, true}, Case{"league 45", 45, false, true, false},
                   Case{"equal powers", 3, true, true, true}}) {
        SCOPED_TRACE(c.name);
        prefs().SetInt("league", c.league);
        // The pop compares with the entry of the next league, 3 + 1, so this puts the board right
        // on the edge, which counts as strong enough.
        if (c.equalPower) progress().league_power[4] = Progress::GetCurPower();
        engine::GameObject* pop = progress().suggestPop.Get();
        ASSERT_NE(pop, nullptr);
        progress().OnNextLeagueBtn();
        auto* suggest = pop->GetComponent<bulwark::SuggestPop>();
        EXPECT_EQ(suggest->downBtn->IsActiveSelf(), c.downShown);
        EXPECT_EQ(progress().upButton->GetComponent<engine::Button>()->GetInteractableSelf(), c.upInteractable);
        if (c.equalPower) {
            EXPECT_EQ(suggest->nextPower->color, bulwark::SuggestPop::kStrongColor);
            progress().OnDowngradeBtn();
            EXPECT_TRUE(progress().downgradePop->IsActiveSelf()) << "a strong enough board is asked first";
            EXPECT_EQ(prefs().GetInt("league"), c.league);
        }
        progress().OnCancleBtn();
        if (engine::GameObject* confirm = progress().downgradePop.Get()) confirm->SetActive(false);
    }
}

TEST_F(BoostsTest, ADowngradeDropsOneLeagueAndKeepsTheHighest) {
    prefs().SetInt("league", 4);
    prefs().SetInt("maxLeague", 6);
    Boot();
    progress().DowngradeReward();
    EXPECT_EQ(prefs().GetInt("league"), 3);
    EXPECT_EQ(prefs().GetInt("maxLeague"), 6);
    EXPECT_EQ(progress().destroyNumber, 0);
    EXPECT_FLOAT_EQ(progress().slider->GetValue(), 0.0f);
    driver.RunSeconds(1.1);
    // This handler drops the league in the same call, from 3 to 2, without waiting for the confirm
    // pop, and marks the hint as done.
    progress().OnDowngradeBtn_Guide();
    EXPECT_EQ(prefs().GetInt("league"), 2);
    EXPECT_EQ(prefs().GetInt("DowngradeGuide"), 1);
}

TEST_F(BoostsTest, CountedKillsCoolDownAndTheThirdStartsTheSpeedUpHintOnlyUntilItIsDone) {
    for (int hintDone : {0, 1}) {
        SCOPED_TRACE(hintDone);
        prefs().SetInt("SpeedUpGuide", hintDone);
        Boot();
        // Starts the tally from zero: of the four calls below the first, third and fourth count,
        // while the second falls in the cool-down.
        progress().destroyNumber = 0;
        progress().AllScreenKill(true);
        progress().AllScreenKill(true);
        EXPECT_EQ(progress().destroyNumber, 1) << "the second within 1 s does nothing";
        driver.RunSeconds(1.1);
        progress().AllScreenKill(true);
        driver.RunSeconds(1.1);
        progress().AllScreenKill(true);
        EXPECT_EQ(progress().destroyNumber, 3);
        // The third counted kill starts the speed-up hint, which stops the game, until it is done.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), hintDone ? 1.0f : 0.0f);
        EXPECT_EQ(bulwark::GuideManager::Instance()->speedupGuiding, hintDone == 0);
    }
}

TEST_F(BoostsTest, TheDowngradeHintsPointerSweepsToTheEndAndStartsAgainInRealTime) {
    Boot();
    engine::GameObject* hint = progress().downgradeGuide.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsActiveSelf()) << "nothing shows the hint yet";
    auto* tip = hint->GetComponent<bulwark::DowngradeTip>();
    const glm::vec3 from = tip->start->GetTransform()->GetLocalPosition();
    const glm::vec3 to = tip->end->GetTransform()->GetLocalPosition();
    engine::Time::SetTimeScale(0.0f);  // real time: a paused game does not stop it
    progress().suggestPop->SetActive(true);
    hint->SetActive(true);
    // Halfway through the 0.8 s sweep, the pointer has to be clear of both ends.
    driver.RunSeconds(0.4);
    const glm::vec3 mid = hint->GetTransform()->GetLocalPosition();
    EXPECT_GT(glm::distance(mid, from), 0.01f);
    EXPECT_GT(glm::distance(mid, to), 0.01f);
    driver.RunSeconds(0.5);
    EXPECT_LT(glm::distance(hint->GetTransform()->GetLocalPosition(), from), 0.01f) << "back at the start after 0.8 s";
    EXPECT_FLOAT_EQ(hint->GetComponent<engine::Image>()->color.a, 1.0f);
    driver.RunSeconds(1.0);
    EXPECT_GT(glm::distance(hint->GetTransform()->GetLocalPosition(), from), 0.01f) << "and on again after its rest";
    engine::Time::SetTimeScale(1.0f);
}
