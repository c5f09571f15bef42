/*
 * Checks the holiday event from the daily reset that offers it to the pop that sums it up. The
 * button starts the first of two brick formations, clearing one leads to the next, and clearing
 * the second shows the result and lets the ordinary waves run again. The generator holds the stage
 * of the event, while the GuoQing instance holds the star count and its labels. Tests that run the
 * event by date set the clock and the stored flag before booting; others place formations straight
 * into the scene.
 */
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Templates.h"
#include "game/combat/BallAtk.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/BrickTemplates.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Battle.h"
#include "game/modes/BrickGuoQing.h"
#include "game/modes/GuoQing.h"
#include "game/progression/Progress.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::BrickGuoQing;
using bulwark::GuoQing;
using testutil::CombatTest;

namespace {

class Holiday : public CombatTest {
protected:
    // Gathers the bricks afresh on each call, leaving out destroyed ones and those under a hidden
    // parent. An empty result can therefore mean hidden as well as broken, and the pointers are
    // good only until the bricks are destroyed.
    std::vector<BrickGuoQing*> HolidayBricks() {
        std::vector<BrickGuoQing*> out;
        engine.ForEachObject([&](engine::GameObject& go) {
            if (auto* b = go.GetComponent<BrickGuoQing>(); b && go.IsActiveInHierarchy() && !go.IsDestroyed()) out.push_back(b);
        });
        return out;
    }
    // Walks a finished list, so bricks that break on the way do not disturb the search. The frame
    // afterwards lets their removal take effect before anything is counted.
    void BreakAll() {
        for (BrickGuoQing* b : HolidayBricks()) b->Hit(1.0f, nullptr);
        driver.RunFrames(1);
    }
    /// A ball of attack `atk` touching `brick`, as the physics reports it.
    void Touch(BrickGuoQing& brick, float atk) {
        engine::GameObject* ball = engine.GetScenes().GetActiveScene()->CreateGameObject("testBall");
        // The attack value on this component is what makes the object count as a ball; the
        // collision carries nothing else but the object itself.
        ball->AddComponent<bulwark::BallAtk>()->atk = atk;
        engine::Collision hit;
        hit.gameObject = ball;
        brick.OnCollisionEnter(hit);
    }
    /// The first start of `when`'s day (the last reset ran on an earlier day), with
    /// "guoqing" left at `before` by that day.
    void StartOn(const char* when, int before, bool quiet = true) {
        double now = 0.0;
        ASSERT_TRUE(engine::Time::ParseLocal(when, now));
        // Clock and prefs must be set before the boot, since the daily reset decides by them as
        // the game starts.
        engine.GetClock().SetWallClock(now);
        // Earlier than every date these tests use, so a reset is due whichever day is chosen.
        prefs().SetInt(bulwark::RecorderKey::DailyResetDate, 20240101);
        prefs().SetInt(bulwark::RecorderKey::guoqing, before);
        if (quiet) BootQuiet();
        else Boot();
    }
    GuoQing& event() { return *GuoQing::Instance(); }
    bool ButtonShown() { return event().guoqing->IsActiveSelf(); }
    bool CounterShown() { return event().starNumber->GetGameObject()->IsActiveSelf(); }
};

TEST_F(Holiday, TheDailyResetOpensTheButtonOnTheFirstWeekOfOctoberOnly) {
    struct Day {
        const char* when;
        int before;  // what the previous day left
        int after;
    };
    // The first and last day of the week and the days just outside it. Each starts from the
    // opposite of the expected flag, 0 to 1 inside and 1 to 0 outside, so a reset that did nothing
    // would fail.
    for (Day d : {Day{"2024-10-01T09:00:00", 0, 1}, Day{"2024-10-07T23:00:00", 0, 1}, Day{"2024-10-08T08:00:00", 1, 0},
                  Day{"2024-09-30T08:00:00", 1, 0}}) {
        SCOPED_TRACE(d.when);
        StartOn(d.when, d.before);
        EXPECT_EQ(prefs().GetInt(bulwark::RecorderKey::guoqing), d.after);
        EXPECT_EQ(ButtonShown(), d.after == 1);
        EXPECT_FALSE(CounterShown());
        EXPECT_FALSE(event().pop->IsActiveSelf());
    }
}

TEST_F(Holiday, TwoFormationsOfOneHitBricksThenTheWavesAndTheResultPop) {
    StartOn("2025-10-03T12:00:00", 0);
    ASSERT_TRUE(ButtonShown());
    event().OnGuoQingBtn();
    driver.RunFrames(1);
    // The state counts formations: 1 while the first is up, 2 for the second.
    EXPECT_EQ(generator().guoqingState, 1);
    EXPECT_EQ(prefs().GetInt(bulwark::RecorderKey::guoqing), 0) << "used up for the day";
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(CounterShown());
    EXPECT_EQ(event().starNumber->text, "+0");
    const std::size_t first = HolidayBricks().size();
    EXPECT_GE(first, 20u);
    EXPECT_LE(first, 30u);
    // Well past the 0.02 s after which the labels are filled in.
    driver.RunSeconds(0.1);
    for (BrickGuoQing* b : HolidayBricks()) {
        EXPECT_EQ(b->healthInt, 1.0f);
        EXPECT_EQ(b->healthText->text, "1") << "the label, 0.02 s after the brick came";
    }

    // A formation whose bricks stand keeps the event running.
    driver.RunSeconds(1.0);
    EXPECT_EQ(generator().guoqingState, 1);

    // Read before the first brick breaks, so the difference taken at the end covers both
    // formations.
    const int diamonds = bulwark::Diamond::ReadBalance();
    BreakAll();
    // Breaking the bricks does not raise the next formation at once; the generator needs time to
    // notice the empty field.
    driver.RunSeconds(0.5);
    EXPECT_EQ(generator().guoqingState, 2) << "the second formation";
    const std::size_t second = HolidayBricks().size();
    EXPECT_GE(second, 20u);
    EXPECT_LE(second, 30u);
    const int starsAfterFirst = event().number;
    EXPECT_GT(starsAfterFirst, 0);
    // Not every brick pays, so the count must stay below the number of bricks broken.
    EXPECT_LT(starsAfterFirst, static_cast<int>(first));
    EXPECT_EQ(event().starNumber->text, "+" + std::to_string(starsAfterFirst));

    const int popsBefore = bulwark::Gold::PopCount();
    BreakAll();
    // Long enough for the pop to finish scaling in and for the diamonds to reach the balance.
    driver.RunSeconds(3.0);
    EXPECT_FALSE(CounterShown());
    ASSERT_TRUE(event().pop->IsActiveSelf());
    EXPECT_EQ(event().pop->GetTransform()->GetLocalScale(), glm::vec3(1.0f)) << "scaled in";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the pop does not pause";
    EXPECT_EQ(bulwark::Gold::PopCount(), popsBefore) << "nor counts as an open pop";
    EXPECT_EQ(event().popNumber->text, "+" + std::to_string(event().number));
    EXPECT_EQ(bulwark::Diamond::ReadBalance() - diamonds, event().number) << "a diamond per star";
    event().ClosePop();
    EXPECT_FALSE(event().pop->IsActiveSelf());
}

TEST_F(Holiday, AHitOfOneOrMoreBreaksABrickAndAWeakerOneLeavesItStanding) {
    BootQuiet();
    struct Case {
        float atk;
        bool breaks;
    };
    for (Case c : {Case{1.0f, true}, Case{250.0f, true}, Case{0.4f, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.atk);
        // Placed straight from the template, so no event runs and only the brick's own reaction to
        // a touch is tested.
        engine::GameObject* formation =
            engine.GetTemplates().Instantiate(bulwark::BrickTemplates::kQingzhu, engine.Find("GuoQingBox")->GetTransform());
        ASSERT_NE(formation, nullptr);
        driver.RunSeconds(0.1);
        BrickGuoQing* brick = formation->GetComponentInChildren<BrickGuoQing>();
        ASSERT_NE(brick, nullptr);
        Touch(*brick, c.atk);
        driver.RunFrames(1);
        // The search returns the first brick still there. If the touched one has gone, another
        // comes up and the pointers differ; the old pointer is only compared, not followed.
        EXPECT_EQ(formation->GetComponentInChildren<BrickGuoQing>() != brick, c.breaks);
        // Removes what is left, so the next case finds only its own bricks.
        engine.Destroy(formation);
        driver.RunFrames(1);
    }
    // A touch by something that is not a ball changes nothing.
    engine::GameObject* formation =
        engine.GetTemplates().Instantiate(bulwark::BrickTemplates::kKuaile, engine.Find("GuoQingBox")->GetTransform());
    BrickGuoQing* brick = formation->GetComponentInChildren<BrickGuoQing>();
    engine::Collision wall;
    wall.gameObject = engine.GetScenes().GetActiveScene()->CreateGameObject("notABall");
    brick->OnCollisionEnter(wall);
    EXPECT_EQ(brick->healthInt, 1.0f);
}

TEST_F(Holiday, AboutFiftyFivePercentOfTheBricksPayAStarAndEachBrickPaysOnceUnderTwoHitsInAFrame) {
    BootQuiet();
    engine::Transform* box = engine.Find("GuoQingBox")->GetTransform();
    // Eight formations give a sample big enough to judge a random share.
    for (int i = 0; i < 8; ++i) engine.GetTemplates().Instantiate(bulwark::BrickTemplates::kQingzhu, box);
    driver.RunSeconds(0.1);
    const std::vector<BrickGuoQing*> bricks = HolidayBricks();
    ASSERT_GT(bricks.size(), 200u);
    const int diamonds = bulwark::Diamond::ReadBalance();
    // No event was started to reset the count, so it is cleared by hand.
    event().number = 0;
    int paidTwice = 0;
    for (BrickGuoQing* b : bricks) {
        const int before = event().number;
        // Two balls in the same frame: the first breaks it, the second finds it broken.
        Touch(*b, 1.0f);
        // No frame passes between the two touches, so the broken brick has not been cleaned up yet
        // and must itself refuse to pay again.
        Touch(*b, 1.0f);
        if (event().number - before > 1) ++paidTwice;
    }
    driver.RunFrames(1);
    EXPECT_EQ(paidTwice, 0);
    EXPECT_TRUE(HolidayBricks().empty());
    const double share = static_cast<double>(event().number) / static_cast<double>(bricks.size());
    // With 200 bricks paying at 0.55, the standard deviation of the share is about 0.035, so the
    // limits lie nearly three of them to either side.
    EXPECT_GT(share, 0.45) << event().number << " of " << bricks.size();
    EXPECT_LT(share, 0.65) << event().number << " of " << bricks.size();
    driver.RunSeconds(4.0);
    EXPECT_EQ(bulwark::Diamond::ReadBalance() - diamonds, event().number) << "one diamond per star, once";
}

TEST_F(Holiday, BricksClearedWithoutAStarShowPlusZeroAndTheNextEventKeepsTheOldCountUntilItsFirstStar) {
    StartOn("2024-10-02T12:00:00", 0);
    event().OnGuoQingBtn();
    // The screen clear of a promotion takes the bricks without a star.
    for (int formation = 0; formation < 2; ++formation) {
        driver.RunSeconds(1.2);
        ASSERT_FALSE(HolidayBricks().empty());
        // Takes the bricks of one formation per round; the wait at the top of the loop then lets
        // the next one come up.
        bulwark::Progress::Instance()->AllScreenKill();
    }
    driver.RunSeconds(1.0);
    ASSERT_TRUE(event().pop->IsActiveSelf());
    EXPECT_EQ(event().popNumber->text, "+0");
    event().ClosePop();

    // A second event in the same visit (the developer panel): the counter still reads what
    // the first one showed, while the count starts again from 0.
    event().number = 3;
    // Count and label are both set by hand, as if the first event had ended with three stars.
    event().starNumber->text = "+3";
    prefs().SetInt(bulwark::RecorderKey::guoqing, 1);
    event().ShowHideGuoqing();
    EXPECT_EQ(event().number, 0);
    event().OnGuoQingBtn();
    driver.RunFrames(1);
    // Only the number was reset; the label is left alone until a star is paid.
    EXPECT_EQ(event().starNumber->text, "+3");
}

TEST_F(Holiday, TheWavesStopForTheEventStayOffToItsEndAndComeBackAsOneLoop) {
    // The other tests start quietly; this one needs the ordinary boot, because the waves must be
    // running before the event can stop them.
    StartOn("2024-10-02T12:00:00", 0, /*quiet=*/false);
    driver.RunSeconds(2.0);
    ASSERT_TRUE(generator().IsWaving());
    event().OnGuoQingBtn();
    driver.RunFrames(1);
    EXPECT_FALSE(generator().IsWaving());
    EXPECT_TRUE(generator().IsGuoQingRunning());
    // The roads that start the waves (a sweep's end, a barrier restart) wait for the event.
    generator().GenerateNewBrick();
    // Longer than the 5 s between waves, so a loop that had started in spite of the event would
    // have shown itself.
    driver.RunSeconds(6.0);
    EXPECT_FALSE(generator().IsWaving());
    // This value grows as waves come, so finding it unchanged later proves that none came in
    // between.
    const float clock = generator().TimePlus;
    BreakAll();
    driver.RunSeconds(0.5);
    ASSERT_EQ(generator().guoqingState, 2);
    driver.RunSeconds(6.0);
    EXPECT_FALSE(generator().IsWaving()) << "the second formation still stands";
    EXPECT_EQ(generator().TimePlus, clock) << "no wave came during the event";
    BreakAll();
    driver.RunSeconds(0.2);
    EXPECT_FALSE(generator().IsGuoQingRunning());
    EXPECT_TRUE(generator().IsWaving());
    generator().GenerateNewBrick();  // a second start gets the loop that runs
    const float restart = generator().TimePlus;
    // Waves fall at about 1, 6 and 11 s, adding 1 + 5 + 5 = 11, and the next would come at 16. A
    // second loop running alongside would add more.
    driver.RunSeconds(11.5);
    // One loop: the first wave 1 s after the start, then one every 5 s.
    EXPECT_FLOAT_EQ(generator().TimePlus - restart, 11.0f);
}

TEST_F(Holiday, AnIOBattleDuringTheEventHidesTheFormationAndTheEventGoesOnAfterIt) {
    // Stored before the boot, as the battle entered below is expected to begin.
    prefs().SetInt(bulwark::RecorderKey::maxFortLv, 6);
    StartOn("2024-10-02T12:00:00", 1);
    event().OnGuoQingBtn();
    driver.RunSeconds(0.5);
    ASSERT_FALSE(HolidayBricks().empty());
    bulwark::Battle& battle = *bulwark::Battle::Instance();
    battle.EnterGauntlet();
    ASSERT_TRUE(battle.battling);
    driver.RunSeconds(1.0);
    EXPECT_TRUE(HolidayBricks().empty()) << "the formation leaves the duel's field";
    // Hidden bricks must not be taken for cleared ones, or the event would move on during the
    // battle.
    EXPECT_EQ(generator().guoqingState, 1);
    battle.ExitBattle();
    // The bricks return by being shown again, so one frame is enough.
    driver.RunFrames(1);
    EXPECT_FALSE(HolidayBricks().empty()) << "and comes back with the main field";
    driver.RunSeconds(0.5);
    EXPECT_TRUE(generator().IsGuoQingRunning());
    EXPECT_FALSE(generator().IsWaving()) << "the return from the battle waits for the event";
    // From here the event must run its usual course, through the second formation and the pop to
    // the return of the waves.
    BreakAll();
    driver.RunSeconds(0.5);
    EXPECT_EQ(generator().guoqingState, 2) << "the watcher goes on";
    BreakAll();
    driver.RunSeconds(0.5);
    EXPECT_TRUE(event().pop->IsActiveSelf());
    EXPECT_FALSE(CounterShown());
    EXPECT_TRUE(generator().IsWaving());
}

}  // namespace
