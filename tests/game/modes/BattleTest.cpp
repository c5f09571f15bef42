/*
 * Plays the battle mode from its stored table of opponents to the paid-out reward. The pure rules
 * (drift by elapsed minutes, time parsing, brick ramp, sorting) are checked without a scene; the
 * rest boots the main scene with chosen preferences, enters a battle by a tap or by
 * `EnterGauntlet`, runs driver time and reads preferences, components and active flags.
 * Preferences carry state into a boot, so a test writes them before `BootBattle` where the boot
 * must see them. Some checks turn on which clock moves: the network read waits on real time, the
 * invitation on game time.
 */
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/NetworkTime.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/Text.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Battle.h"
#include "game/modes/BattleAnima.h"
#include "game/modes/BattleBrick.h"
#include "game/modes/BattleBrickGenerate.h"
#include "game/modes/BattleFort.h"
#include "game/modes/BattleRank.h"
#include "game/modes/BattleSettle.h"
#include "game/modes/BattleTargetingSelf.h"
#include "game/modes/Gauntlet.h"
#include "game/modes/PKSlider.h"
#include "tests/common/CombatFixture.h"

#include "game/rewards/OfflineReward.h"
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

using bulwark::Battle;
using bulwark::BattleFort;
using bulwark::IndexedKey;
using bulwark::RecorderKey;

namespace {

// 2026-12-27T06:00:00Z
constexpr double kNow = 1798351200.0;

// Taps go where a finger would: only what a player sees and touches reacts.
class BattleGame : public testutil::CombatTest {
protected:
    BattleGame() { engine::InstallPointerRoute(driver, engine); }
    void BootBattle(int maxFortLv = 6, const std::map<int, int>& slots = {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}}) {
        // The clock and the preferences are set before the boot, because the scene starts from
        // them. `slots` maps slot numbers to fort levels; 10 to 14 are the player's battle forts.
        engine.GetClock().SetWallClock(kNow);
        prefs().SetInt(RecorderKey::maxFortLv, maxFortLv);
        // Today's daily reset has run already: the stars a test stores for today stay.
        prefs().SetInt("DailyResetDate", bulwark::OfflineReward::FullDate(engine::Time::LocalNow()));
        BootQuiet(slots);
    }
    Battle& battle() { return *Battle::Instance(); }
    int Integral(int row) { return prefs().GetInt(IndexedKey::BattleIO_Integral.At(row)); }
    // Before a drift the 50 rows hold 2500 each, so the sum is 125000; comparing sums shows
    // whether rows moved without following random steps row by row.
    int IntegralSum() {
        int sum = 0;
        for (int i = 0; i < Battle::kOpponents; ++i) sum += Integral(i);
        return sum;
    }
    // Runs until a battle's settlement pop shows; true when it did within `seconds`.
    bool RunToSettlement(double seconds, bool tap) {
        return driver.RunUntil(
            [&] {
                // The condition is polled, so with `tap` set the aim area is tapped again at every
                // poll while it is active; without it the player does nothing.
                if (tap && battle().aimArea->IsActiveSelf()) driver.Tap("Canvas/BattleScreens/BattleUI/aimArea");
                return battle().settlePop->IsActiveSelf();
            },
            seconds);
    }
};

// ---- the network-time drift ------------------------------------------------------------------

TEST(BattleDrift, ReadsAndStepsByTheMinutesBetweenReads) {
    const std::int64_t t = 29000000;  // minutes since 1970 (2025)
    struct Case {
        const char* what;
        std::int64_t stored, current;
        bool reload, store, newPowers;
        int steps;
    };
    // Up to ten minutes apart the table is reloaded as it is; above ten the minute is stored and
    // new powers are drawn. Steps are whole 20-minute spans: 19 / 20 = 0, 20 / 20 = 1, 60 / 20 =
    // 3. A stored 0 means no earlier read and gives ten steps. Thirty years are 15768000 minutes,
    // or 788400 steps, which the cap cuts so that a far-off clock cannot ask for a huge number of
    // them.
    const Case cases[] = {
        {"first read ever", 0, t, true, true, false, 10},
        {"ten minutes: a reload", t, t + 10, true, false, false, 0},
        {"eleven minutes: new count and powers, no step", t, t + 11, false, true, true, 0},
        {"nineteen minutes", t, t + 19, false, true, true, 0},
        {"twenty minutes: one step", t, t + 20, false, true, true, 1},
        {"an hour: three steps", t, t + 60, false, true, true, 3},
        {"backwards: a reload", t, t - 500, true, false, false, 0},
        {"years ahead: capped", t, t + 60LL * 24 * 365 * 30, false, true, true, static_cast<int>(Battle::kMaxDriftSteps)},
    };
    for (const Case& c : cases) {
        const Battle::Drift d = Battle::DriftFor(c.stored, c.current);
        EXPECT_EQ(d.reload, c.reload) << c.what;
        EXPECT_EQ(d.store, c.store) << c.what;
        EXPECT_EQ(d.newPowers, c.newPowers) << c.what;
        EXPECT_EQ(d.steps, c.steps) << c.what;
    }
}

TEST(BattleDrift, OnlyTenDigitsAfterTheFirstEqualsSignAreATime) {
    // Seconds become whole minutes: 1798351200 / 60 = 29972520.
    EXPECT_EQ(Battle::ParseMinutes("unixtime=1798351200"), 1798351200 / 60);
    EXPECT_EQ(Battle::ParseMinutes("t=179835120099=x"), 1798351200 / 60) << "more digits follow: the first ten count";
    EXPECT_EQ(Battle::ParseMinutes("a=1798351200=b"), 1798351200 / 60);
    // Ten digits alone are not enough: "1000000000" has them and is still refused, while
    // "179835120" is one digit short and a space or a minus sign ends the number before it begins.
    for (const char* bad : {"", "1798351200", "t=", "t=179835120", "t=17983512x0", "t= 1798351200", "t=1000000000",
                            "t=-798351200"})
        EXPECT_FALSE(Battle::ParseMinutes(bad).has_value()) << '"' << bad << '"';
    // 12 characters and 5000 spaces make 5012 bytes; the valid time in front does not save a body
    // above 4096.
    EXPECT_FALSE(Battle::ParseMinutes("t=1798351200" + std::string(5000, ' ')).has_value()) << "a body over 4 KB";
}

TEST_F(BattleGame, TheFirstReadDriftsTenStepsAndOfflineNothingMoves) {
    BootBattle();
    driver.RunSeconds(0.5);
    EXPECT_EQ(prefs().GetInt(RecorderKey::MinOfYear), static_cast<int>(kNow / 60.0));
    const int sum = IntegralSum();
    EXPECT_NE(sum, 50 * 2500) << "ten steps of -5..+19 for each of 50 rows";
    // Ten steps in 50 rows at a mean of +7 add about 3500, and the bound asks for 1000. With
    // equally likely steps the spread of the sum is about 161, so chance will hardly miss the
    // bound.
    EXPECT_GT(sum, 50 * 2500 + 50 * 10 * 2) << "the mean step is +7";
    EXPECT_FALSE(prefs().GetString(IndexedKey::BattleIO_Name.At(7)).empty());
    EXPECT_EQ(prefs().GetString(IndexedKey::BattleIO_Name.At(7)).rfind("Captain_", 0), 0u);

    // An hour later: three steps; the cycle reads again 601 s after the last answer.
    engine.GetClock().SetWallClock(kNow + 3600.0);
    driver.RunSeconds(0.2);
    EXPECT_EQ(IntegralSum(), sum) << "the next read waits 601 s of real time";
    // Real time moves the wall clock too, so the stored minute goes from 29972520 to 29972590: 70
    // minutes, and 70 / 20 gives three steps.
    driver.AdvanceRealTime(601.0);
    driver.RunSeconds(0.2);
    EXPECT_EQ(prefs().GetInt(RecorderKey::MinOfYear), static_cast<int>((kNow + 3600.0 + 601.0) / 60.0));
    EXPECT_NE(IntegralSum(), sum);
}

TEST_F(BattleGame, WithTheNetworkOffReadsFailAndAreRetriedWithoutDrift) {
    engine.Get<engine::NetworkTime>().SetOnline(false);
    BootBattle();
    driver.RunSeconds(6.0);
    driver.AdvanceRealTime(30.0);
    driver.RunSeconds(1.0);
    // A failed read stores no minute. The 0 that remains makes the first answer to arrive count as
    // a first read, with its ten steps.
    EXPECT_EQ(prefs().GetInt(RecorderKey::MinOfYear), 0);
    EXPECT_EQ(IntegralSum(), 50 * 2500);
}

TEST_F(BattleGame, AStoredTableIsReadSafely) {
    prefs().SetString(IndexedKey::BattleIO_Name.At(3), "<color=#FF0000>AVeryLongNameThatGoesOnAndOn</color>");
    prefs().SetString(IndexedKey::BattleIO_Integral.At(4), "lots");
    prefs().SetInt(IndexedKey::BattleIO_Integral.At(5), 2000000000);
    prefs().SetFloat(IndexedKey::ioPowers.At(2), std::nanf(""));
    // Offline no drift changes the rows, so the values below are those the loading made of the bad
    // entries.
    engine.Get<engine::NetworkTime>().SetOnline(false);
    BootBattle();
    EXPECT_EQ(battle().ioIntegrals[4], 2500) << "not a number";
    EXPECT_EQ(battle().ioIntegrals[5], Battle::kIntegralLimit);
    EXPECT_TRUE(std::isfinite(battle().ioPowers[2]));
    const std::string shown = Battle::ShownName(battle().ioNames[3]);
    EXPECT_EQ(shown.find('<'), std::string::npos);
    // The stored name has two '<', and escaping lengthens each by three bytes, so the limit grows
    // by 3 * 2.
    EXPECT_LE(shown.size(), Battle::kNameLimit + 3 * 2);  // "&lt;" stands for one character
}

// ---- entries and opponent forts --------------------------------------------------------------

TEST_F(BattleGame, TheEntriesShowFromFortLevelSix) {
    for (int level : {5, 6, 9, 10}) {
        SCOPED_TRACE(level);
        prefs().SetInt(RecorderKey::BattleUnlock, 1);
        BootBattle(level);
        EXPECT_EQ(driver.Find("Canvas/Battle/battle")->IsActiveSelf(), level > 5);
        EXPECT_EQ(battle().battleUI->IsActiveInHierarchy(), level > 5);
    }
}

TEST_F(BattleGame, OpponentFortsFollowTheIntegral) {
    BootBattle();
    struct Case {
        int integral, main, sum;
    };
    // The main fort's level and the sum of the other four follow from the integral. No other fort
    // may exceed the main one: at 1595 the sum 148 is 4 * 37 and at 2300 it is 4 * 50, so all four
    // sit at that cap, while at 1000 the sum 90 leaves room below 4 * 26 = 104. An integral of 150
    // gives the same as 200, so the levels do not fall further there.
    for (const Case c : {Case{200, 10, 10}, Case{1000, 26, 90}, Case{1595, 37, 148}, Case{2300, 50, 200}, Case{150, 10, 10}}) {
        for (int main = 0; main < 5; ++main) {
            const auto levels = BattleFort::IoLevels(c.integral, main);
            EXPECT_EQ(levels[static_cast<std::size_t>(main)], c.main) << c.integral;
            int sum = 0;
            for (int i = 0; i < 5; ++i) {
                if (i == main) continue;
                EXPECT_GE(levels[static_cast<std::size_t>(i)], 0);
                EXPECT_LE(levels[static_cast<std::size_t>(i)], c.main) << c.integral;
                sum += levels[static_cast<std::size_t>(i)];
            }
            EXPECT_EQ(sum, c.sum) << c.integral;
        }
    }
    // A level of 0 leaves its platform empty.
    prefs().SetInt(RecorderKey::PlayerIntegral, 200);
    battle().EnterGauntlet();
    int placed = 0;
    for (int i = 0; i < 5; ++i) placed += BattleFort::Instance()->LevelOn(false, i) > 0;
    EXPECT_GE(placed, 1);
    EXPECT_EQ(BattleFort::Instance()->LevelOn(true, 2), 20) << "the player's forts from slots 10 to 14";
}

TEST(BattleBricks, TheRampRisesAtTheFortyFirstBrick) {
    // These values add 0.5 for each full 41 bricks: 40 / 41 gives no rise, 41 / 41 one and 82 / 41
    // two.
    EXPECT_EQ(bulwark::BattleBrickGenerate::RampAfter(40), 1.0f);
    EXPECT_EQ(bulwark::BattleBrickGenerate::RampAfter(41), 1.5f);
    EXPECT_EQ(bulwark::BattleBrickGenerate::RampAfter(82), 2.0f);
}

TEST_F(BattleGame, BricksLandStepAndAreHurtOnlyByTheirSide) {
    BootBattle();
    battle().EnterGauntlet();
    driver.RunSeconds(2.6);  // the intro starts the bricks about 1.8 s in
    auto* generator = bulwark::BattleBrickGenerate::Instance();
    ASSERT_TRUE(generator->IsGenerating());
    // Stopped so that no new brick appears while the next 1.6 s let the ones already made fall.
    generator->StopGenerate();
    driver.RunSeconds(1.6);
    std::vector<bulwark::BattleBrick*> landed;
    engine.ForEachObject([&](engine::GameObject& go) {
        // An object already marked as destroyed may still be visited here, so it is filtered out
        // before its brick is used.
        if (auto* b = go.GetComponent<bulwark::BattleBrick>(); b && !go.IsDestroyed() && b->onFloor) landed.push_back(b);
    });
    ASSERT_FALSE(landed.empty()) << "the box bodies land on the floor";
    for (auto* b : landed) {
        EXPECT_EQ(b->GetGameObject()->GetTag(), "Brick");
        EXPECT_TRUE(b->IsStepping());
    }
    bulwark::BattleBrick* brick = landed.front();
    struct Hit {
        bool moveToMe;
        const char* tag;
        bool hurts;
    };
    for (const Hit h : {Hit{true, "ownFort", true}, Hit{true, "ioFort", false}, Hit{false, "ioFort", true}, Hit{false, "ownFort", false},
                        Hit{true, "Untagged", false}}) {
        brick->moveToMe = h.moveToMe;
        brick->healthInt = 100.0f;
        EXPECT_EQ(brick->TakeBall(h.tag, 10.0f, glm::vec3(0.0f)), h.hurts) << h.tag;
        EXPECT_EQ(brick->healthInt, h.hurts ? 90.0f : 100.0f) << h.tag;
    }
    brick->healthInt = 10.0f;
    // The tag follows the brick's direction, so this ball is one that hurts: 10 - 10 leaves
    // exactly 0.
    EXPECT_TRUE(brick->TakeBall(brick->moveToMe ? "ownFort" : "ioFort", 10.0f, glm::vec3(0.0f)));
    EXPECT_TRUE(brick->GetGameObject()->IsDestroyed()) << "exactly 0 destroys it";
}

// ---- taps and the power bar ------------------------------------------------------------------

TEST_F(BattleGame, TapsChargeThePowerBarAndItDrains) {
    BootBattle();
    battle().EnterGauntlet();
    ASSERT_TRUE(driver.RunUntil([&] { return battle().aimArea->IsActiveSelf(); }, 4.0));
    auto* bar = bulwark::PKSlider::Instance();
    auto* tap = bulwark::BattleTargetingSelf::Instance();
    EXPECT_EQ(tap->shootBall3d.size(), 5u) << "every own fort";

    // A press adds 0.065. From 0.94 that passes 1 (1.005) and switches `bowing` on; from 0.93 it
    // stops at 0.995 and does not. No frame runs between these calls, so the drain does not
    // disturb the values.
    bar->downBowFloat = 0.94f;
    tap->Press({270.0f, 480.0f});
    EXPECT_NEAR(bar->downBowFloat, 1.005f, 1e-4f);
    EXPECT_TRUE(tap->bowing) << "power mode";

    tap->bowing = false;
    bar->downBowFloat = 0.93f;
    tap->Press({270.0f, 480.0f});
    EXPECT_NEAR(bar->downBowFloat, 0.995f, 1e-4f);
    EXPECT_FALSE(tap->bowing);
    tap->Press({270.0f, 480.0f});
    EXPECT_NEAR(bar->downBowFloat, 0.995f, 1e-4f) << "no charge at or above 0.95";

    // The drain: from 1 to below 0.05 in about 2.9 s.
    bar->downBowFloat = 1.0f;
    int steps = 0;
    // At 0.05 s a step, 2.9 s are 58 steps, and the tolerance allows one more or less. The limit
    // of 1000 ends the loop if the bar never drains.
    while (bar->downBowFloat >= 0.05f && steps < 1000) {
        bar->DrainStep();
        ++steps;
    }
    EXPECT_NEAR(steps * 0.05, 2.9, 0.06);
}

// ---- whole battles -----------------------------------------------------------------------------

TEST_F(BattleGame, AnInvitationTappedToALossLowersTheIntegral) {
    BootBattle();
    auto* invitation = bulwark::Gauntlet::Instance();
    ASSERT_TRUE(driver.Tap("Canvas/Battle/battle/gauntletBtn"));
    driver.RunSeconds(0.4);  // the pop grows in 0.3 s
    EXPECT_TRUE(invitation->IsPopOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_NE(invitation->content->text.find("<color=#2BF8FE>" + invitation->ioNameValue + "</color>"), std::string::npos);
    ASSERT_TRUE(driver.Tap("Canvas/BattleScreens/gauntletPop/panel/sureBtn"));
    EXPECT_TRUE(battle().battling);
    EXPECT_TRUE(invitation->gauntlet);
    EXPECT_EQ(battle().ioNameText->text, Battle::ShownName(invitation->ioNameValue));
    EXPECT_FALSE(driver.Find("BrickGenerate")->IsActiveSelf()) << "no zombie walks during a battle";

    // No taps: a brick reaches the player's end.
    ASSERT_TRUE(RunToSettlement(30.0, false));
    auto* settle = battle().settlePop->GetComponent<bulwark::BattleSettle>();
    EXPECT_LT(settle->integralInt, 0);
    EXPECT_EQ(settle->rewardText->text, "+0");
    EXPECT_TRUE(driver.Find("Canvas/BattleScreens/BattleUI/settlePop/fail")->IsActiveSelf());
    // Taken before the tap that closes the pop, so the stored total is compared with the change
    // this settlement worked out.
    const int change = settle->integralInt;
    driver.RunSeconds(0.4);  // the pop grows in 0.3 s
    ASSERT_TRUE(driver.Tap("Canvas/BattleScreens/BattleUI/settlePop/panel/sureBtn"));
    driver.RunSeconds(1.5);
    // Nothing in this test stored an integral, so the player starts from 200.
    EXPECT_EQ(prefs().GetInt(RecorderKey::PlayerIntegral), 200 + change);
    EXPECT_FALSE(battle().battling);
    EXPECT_FALSE(battle().IsPopOpen()) << "from the invitation the battle pop does not reopen";
    EXPECT_EQ(prefs().GetInt(RecorderKey::BattleUnlock), 1);
    EXPECT_TRUE(driver.Find("BrickGenerate")->IsActiveSelf());
    EXPECT_TRUE(bulwark::BrickGenerate::Instance()->IsWaving()) << "one wave loop again";
}

TEST_F(BattleGame, ABattleFromThePopTappedToAWinPaysStars) {
    prefs().SetInt(RecorderKey::BattleUnlock, 1);
    BootBattle(6, {{10, 40}, {11, 40}, {12, 40}, {13, 40}, {14, 40}});
    ASSERT_TRUE(driver.Tap("Canvas/Battle/battle/battleBtn"));
    driver.RunFrames(20);
    EXPECT_TRUE(battle().IsPopOpen());
    ASSERT_TRUE(driver.Tap("Canvas/BattleScreens/battlePop/battle/enterBattleBtn"));
    EXPECT_TRUE(battle().IsMatching());
    ASSERT_TRUE(driver.RunUntil([&] { return battle().battling; }, 4.0));
    // The opponent's forts go: only the player's taps defend.
    for (int i = 0; i < 5; ++i)
        if (engine::Transform* p = BattleFort::Instance()->IoPlatform(i))
            for (engine::Transform* child : p->GetChildren()) engine.Destroy(child->GetGameObject());
    const int diamonds = bulwark::Diamond::ReadBalance();
    ASSERT_TRUE(RunToSettlement(30.0, true));
    auto* settle = battle().settlePop->GetComponent<bulwark::BattleSettle>();
    EXPECT_GT(settle->integralInt, 0);
    EXPECT_GE(settle->starInt, 1);
    EXPECT_TRUE(driver.Find("Canvas/BattleScreens/BattleUI/settlePop/win")->IsActiveSelf());
    const int stars = settle->starInt;
    // The day's star count has already risen here, before the confirming tap; the diamonds are
    // checked after it.
    EXPECT_EQ(prefs().GetInt(RecorderKey::BattleStar), stars);
    driver.RunSeconds(0.4);
    ASSERT_TRUE(driver.Tap("Canvas/BattleScreens/BattleUI/settlePop/panel/sureBtn"));
    driver.RunFrames(5);
    EXPECT_EQ(bulwark::Diamond::ReadBalance(), diamonds + stars);
    driver.RunSeconds(1.5);
    EXPECT_TRUE(battle().IsPopOpen()) << "from the pop the battle pop reopens";
}

TEST_F(BattleGame, TheDailyCapCountsTheStarsOfThisBattle) {
    struct Case {
        int before, stars;
        bool paid;
    };
    // The cap is on the total with this battle included: 48 + 2 = 50 is still paid, 49 + 2 = 51
    // pays nothing, not even the one star that would fit. The count rises in both cases.
    for (const Case c : {Case{48, 2, true}, Case{49, 2, false}}) {
        prefs().SetInt(RecorderKey::BattleStar, c.before);
        BootBattle();
        battle().EnterGauntlet();
        auto* settle = battle().settlePop->GetComponent<bulwark::BattleSettle>();
        // The result is placed before `SetActive`, because showing the pop is what counts the
        // stars and writes the reward text.
        settle->starInt = c.stars;
        settle->integralInt = 15;
        const int diamonds = bulwark::Diamond::ReadBalance();
        battle().settlePop->SetActive(true);
        EXPECT_EQ(prefs().GetInt(RecorderKey::BattleStar), c.before + c.stars);
        EXPECT_EQ(settle->rewardText->text, c.paid ? "+2" : "Today's reward is full");
        driver.RunSeconds(0.4);
        ASSERT_TRUE(driver.Tap("Canvas/BattleScreens/BattleUI/settlePop/panel/sureBtn"));
        driver.RunFrames(2);
        EXPECT_EQ(bulwark::Diamond::ReadBalance(), diamonds + (c.paid ? c.stars : 0)) << c.before;
    }
}

// ---- the leaderboard ---------------------------------------------------------------------------

TEST(BattleRanking, QuickSortMovesNamesWithIntegrals) {
    std::vector<int> values{5, 3, 9, 3, 1, 7, 9, 0};
    std::vector<std::string> names{"e", "c", "i", "c2", "a", "g", "i2", "z"};
    // The bounds are inclusive, so the last index is passed. Equal values may end in either order;
    // names sharing a first letter share a value, so the check below accepts both.
    bulwark::BattleRank::QuickSort(values, names, 0, static_cast<int>(values.size()) - 1);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& n = names[i];
        const int expected = n == "e" ? 5 : n[0] == 'c' ? 3 : n[0] == 'i' ? 9 : n == "a" ? 1 : n == "g" ? 7 : 0;
        EXPECT_EQ(values[i], expected) << n;
    }
    EXPECT_EQ(bulwark::BattleRank::RankBelow(2600, 2500), 720);
}

TEST_F(BattleGame, TheLeaderboardShowsTheTopTwentyInOrder) {
    engine.Get<engine::NetworkTime>().SetOnline(false);
    // Rows hold 1000 to 1490 in steps of 10. With the player at 1395 ten rows are above, so the
    // player's row has index 10 and index 19 is 1390 - 8 * 10 = 1310; without that row it would be
    // 1300.
    for (int i = 0; i < Battle::kOpponents; ++i) prefs().SetInt(IndexedKey::BattleIO_Integral.At(i), 1000 + 10 * i);
    prefs().SetInt(RecorderKey::PlayerIntegral, 1395);  // between rows 39 (1390) and 40 (1400)
    prefs().SetInt(RecorderKey::BattleUnlock, 1);
    BootBattle();
    ASSERT_TRUE(driver.Tap("Canvas/Battle/battle/battleBtn"));
    driver.RunFrames(20);
    auto* rank = driver.Find("Canvas/BattleScreens/battlePop/battle/rank")->GetComponent<bulwark::BattleRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->integrals[0]->text, "1490");
    EXPECT_EQ(rank->integrals[19]->text, "1310") << "the player's row is one of the twenty";
    EXPECT_TRUE(driver.Find("Canvas/BattleScreens/battlePop/battle/rank/cellParent/cell1/jin")->IsActiveSelf());
    EXPECT_FALSE(driver.Find("Canvas/BattleScreens/battlePop/battle/rank/cellParent/cell4/jin")->IsActiveSelf());
    EXPECT_EQ(rank->names[10]->text, rank->myName->text) << "the player's own row, 11th";
    EXPECT_EQ(rank->myRank->text, "11");
}

// ---- the invitation and the intro ---------------------------------------------------------------

TEST_F(BattleGame, TheInvitationWaitsOnGameTime) {
    BootBattle();
    auto* invitation = bulwark::Gauntlet::Instance();
    invitation->gauntletBtn->SetActive(false);
    invitation->DelayShowBtn(10);
    // At scale 0, 12 s of driver time outlast the 10 s delay with no effect; after the scale
    // returns, the delay still has to run.
    engine::Time::SetTimeScale(0.0f);
    driver.RunSeconds(12.0);
    EXPECT_FALSE(invitation->gauntletBtn->IsActiveSelf()) << "frozen at time scale 0";
    engine::Time::SetTimeScale(1.0f);
    driver.RunSeconds(10.5);
    EXPECT_TRUE(invitation->gauntletBtn->IsActiveSelf());
}

TEST_F(BattleGame, NewBattlePlayersSeeTheTip) {
    // The two values sit on either side of the limit: 230 still shows the tip, 231 does not.
    for (const auto [integral, tip] : {std::pair{230, true}, std::pair{231, false}}) {
        prefs().SetInt(RecorderKey::PlayerIntegral, integral);
        BootBattle();
        battle().EnterGauntlet();
        auto* intro = battle().startAnima->GetComponent<bulwark::BattleAnima>();
        bool seen = false;
        driver.RunUntil(
            [&] {
                // The tip may come and go during the intro, so one sighting is latched; checking
                // just at the end could miss it.
                seen = seen || intro->tip->IsActiveSelf();
                return battle().aimArea->IsActiveSelf();
            },
            4.0);
        driver.RunSeconds(0.3);
        seen = seen || intro->tip->IsActiveSelf();
        EXPECT_EQ(seen, tip) << integral;
    }
}

}  // namespace
