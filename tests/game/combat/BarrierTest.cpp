/*
 * Checks the two things that end a wave: the barrier bar running out and the lightning sweep.
 * Zombies at the barrier drain fillAmount, and it refills when none stand there; below one percent
 * the game is lost, the field is cleared without reward, and the waves return after a delay. The
 * sweep kills with reward and brings the waves back once its bar has returned. Tests set
 * fillAmount or spawn zombies directly and then run frames, since these effects happen during
 * updates.
 */
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/DataManager.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/GameFaildLanguge.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

using bulwark::LogicState;
using bulwark::Zombie;
using testutil::CombatTest;

// Tests boot with BootQuiet and spawn their own zombies, so that timing and counts depend on those
// alone.
class Barrier : public CombatTest {
protected:
    // Goes through the BossChallenge instance, so the scene must be booted first.
    engine::GameObject* LosePop() { return bulwark::BossChallenge::Instance()->gameFaildPop.Get(); }
    /// A zombie standing at the barrier from the next frame.
    Zombie* AtTheDoor(float x = 0.0f) { return Spawn({x, 0.0f, -0.01f}, 50.0f); }
};

// A full bar lasts one zombie 10 s. The checks fall at 7.9 s, 8.1 s and 9.95 s: before the red
// warning, after it, and just past the loss at 9.9 s.
TEST_F(Barrier, OneZombieDrainsAFullBarInItsCountdownTime) {
    BootQuiet();
    AtTheDoor();
    // The zombie counts as standing at the barrier only from the next frame, so the countdown
    // can't be expected at once.
    driver.RunFrames(2);
    ASSERT_TRUE(barrier().isCountDown);
    driver.RunSeconds(7.9);
    EXPECT_FALSE(barrier().textRed);
    driver.RunSeconds(0.2);  // two seconds left
    EXPECT_TRUE(barrier().textRed);
    EXPECT_EQ(prefs().GetInt("LoseCount"), 0);
    driver.RunSeconds(1.85);  // the bar fires below 1 %, at 9.9 s
    EXPECT_EQ(prefs().GetInt("LoseCount"), 1);
}

// From 0.4 to 0.7 in 2 s is a refill of 0.15 per second. It follows game time, so a second at time
// scale 0 adds nothing.
TEST_F(Barrier, RefillsWhileNobodyStandsThere) {
    BootQuiet();
    barrier().fillAmount = 0.4f;
    driver.RunSeconds(2.0);
    EXPECT_NEAR(barrier().fillAmount, 0.7f, 0.01f);
    engine.GetClock().SetTimeScale(0.0f);
    driver.RunSeconds(1.0);
    EXPECT_NEAR(barrier().fillAmount, 0.7f, 0.01f) << "frozen while the game is paused";
}

TEST_F(Barrier, AnEmptyBarLosesClearsTheFieldWithoutRewardAndRestartsTheWavesAfterThreeSeconds) {
    prefs().SetString("Gold", "500");
    BootQuiet({{0, 3}});
    // Four zombies stand still far from the barrier at x = -6, -3, 0 and 3, so the clear has more
    // to remove than the one that breaks the bar.
    for (int i = 0; i < 4; ++i) Spawn({-6.0f + 3.0f * i, 0.0f, -80.0f}, 50.0f)->speed = 0.0f;
    AtTheDoor();
    driver.RunFrames(2);
    // Gold and kills are noted just before the loss, so that anything the clear paid or counted
    // would show as a difference.
    const float gold = GoldNow();
    const int kills = prefs().GetInt("deadZombieCount");
    // Half a percent is under the one percent limit, so the very next frame loses.
    barrier().fillAmount = 0.005f;
    driver.RunFrames(1);
    EXPECT_EQ(prefs().GetInt("LoseCount"), 1);
    EXPECT_EQ(bulwark::DataManager::Instance()->LoseCount, 1);
    EXPECT_EQ(prefs().GetInt("gameFaildTimes"), 1);
    ASSERT_TRUE(LosePop()->IsActiveSelf());
    EXPECT_EQ(LosePop()->GetComponent<bulwark::GameFaildLanguge>()->number, 1);
    EXPECT_TRUE(generator().Zombies().empty());
    EXPECT_EQ(GoldNow(), gold) << "the clear pays nothing";
    EXPECT_EQ(prefs().GetInt("deadZombieCount"), kills);
    // Four standing zombies and the one at the barrier all went back to the pool, each of them
    // once.
    EXPECT_EQ(Resting("Zombie1"), 5);
    EXPECT_FALSE(generator().IsWaving());
    EXPECT_EQ(board().SlotLevel(0), 3) << "the board stays";

    // The checks at 2.9 s and 3.1 s enclose the three-second restart.
    driver.RunSeconds(2.9);
    EXPECT_FALSE(generator().IsWaving());
    driver.RunSeconds(0.2);
    EXPECT_TRUE(generator().IsWaving());
    EXPECT_TRUE(generator().Zombies().empty());
    driver.RunSeconds(1.0);  // the waves were stopped, so the first comes 1 s after the restart
    EXPECT_FALSE(generator().Zombies().empty());
}

// The loss must latch: new arrivals find the bar empty, and without the latch LoseCount would rise
// again while the pop is open.
TEST_F(Barrier, AZombieArrivingWhileTheLosePopIsOpenCountsNoSecondLoss) {
    BootQuiet();
    AtTheDoor();
    driver.RunFrames(2);
    barrier().fillAmount = 0.005f;
    driver.RunFrames(1);
    ASSERT_EQ(prefs().GetInt("LoseCount"), 1);
    ASSERT_TRUE(LosePop()->IsActiveSelf());
    AtTheDoor(2.0f);
    AtTheDoor(-2.0f);
    driver.RunSeconds(1.0);
    EXPECT_EQ(prefs().GetInt("LoseCount"), 1);
    EXPECT_TRUE(LosePop()->IsActiveSelf());
    // When the pop has closed, the bar refills from where it stands.
    ASSERT_TRUE(driver.RunUntil([&] { return !LosePop()->IsActiveSelf(); }, 5.0));
    EXPECT_FALSE(barrier().gameOver);
}

// Whoever arrives last supplies the fail action, but it must not vanish with that zombie: the bar
// can still run out because of the others. Once the loss has happened, the action is used up.
TEST_F(Barrier, TheFailActionBelongsToTheLastArrivalAndSurvivesItsDeath) {
    BootQuiet();
    Zombie* first = AtTheDoor(-2.0f);
    Zombie* last = AtTheDoor(2.0f);
    driver.RunFrames(2);
    EXPECT_EQ(barrier().enemyCount, 2);
    EXPECT_TRUE(barrier().HasFailAction());
    last->Clear();  // gone without a death (no count lowered)
    (void)first;
    barrier().fillAmount = 0.005f;
    driver.RunFrames(1);
    EXPECT_EQ(prefs().GetInt("LoseCount"), 1) << "the zombies at the barrier still broke it";
    EXPECT_FALSE(barrier().HasFailAction());
}

// Uses the combat fixture unchanged; the name only groups the sweep tests.
class Lightning : public CombatTest {};

// The bar travels out and back in about 3.1 s. Both early zombies, at z = -10 and z = -98, are
// dead by 1.6 s, so the outward pass covers that whole stretch.
TEST_F(Lightning, TheSweepStrikesWhatItPassesThenTheWavesComeBack) {
    BootQuiet();
    // The kills fill the bar; with a retry pending that brings no boss, so the waves return.
    bulwark::BossChallenge::Instance()->failTimeStamp = 1.0;
    const float gold = GoldNow();
    Zombie* near = Spawn({0.0f, 0.0f, -10.0f}, 1.0e5f);
    Zombie* far = Spawn({3.0f, 0.0f, -98.0f}, 1.0e5f);
    // Standing still keeps them at known depths, away from the barrier.
    near->speed = far->speed = 0.0f;
    driver.RunFrames(1);
    cleaner().StartClear();
    EXPECT_FALSE(cleaner().electBtnInteractable);
    EXPECT_FALSE(generator().IsWaving());
    driver.RunSeconds(1.6);
    EXPECT_EQ(near->State(), LogicState::DEAD);
    EXPECT_EQ(far->State(), LogicState::DEAD);
    EXPECT_GT(GoldNow(), gold) << "struck zombies pay their reward";
    EXPECT_EQ(prefs().GetInt("deadZombieCount"), 2);
    EXPECT_FALSE(generator().IsWaving()) << "a full bar during the sweep does not bring the waves early";
    cleaner().StartClear();  // a second press during the sweep starts nothing
    // Placed at z = -95 when the bar has already turned back, so it must be passed over and stay
    // in MOVE.
    Zombie* behind = Spawn({0.0f, 0.0f, -95.0f}, 10.0f);
    behind->speed = 0.0f;
    driver.RunSeconds(1.5);
    EXPECT_EQ(behind->State(), LogicState::MOVE) << "spawned behind the returning bar";
    EXPECT_TRUE(cleaner().electBtnInteractable);
    EXPECT_FALSE(cleaner().inClear);
    EXPECT_TRUE(generator().IsWaving());
    // The bar has to end at its starting point, ready for the next sweep.
    EXPECT_NEAR(cleaner().GetTransform()->GetPosition().z, 0.0f, 1e-3f);
}

// Forty zombies stand one unit apart in depth, from z = -20 to z = -59, so strikes follow closely
// on each other. A zombie returned twice would push the pool above 40, and one counted twice would
// do the same to the kills.
TEST_F(Lightning, ASweepThroughACrowdSendsEachZombieBackOnce) {
    BootQuiet();
    for (int i = 0; i < 40; ++i) Spawn({-9.0f + 0.45f * i, 0.0f, -20.0f - i}, 5.0f)->speed = 0.0f;
    driver.RunFrames(1);
    cleaner().StartClear();
    driver.RunSeconds(3.2);
    EXPECT_TRUE(generator().Zombies().empty());
    EXPECT_EQ(Resting("Zombie1"), 40);
    EXPECT_EQ(prefs().GetInt("deadZombieCount"), 40);
}

// The bar empties towards one end, as a filled bar does: its screen-left end (world +x)
// stays where the full bar's is, at every fill.
TEST_F(Barrier, TheBarDrainsFromOneEnd) {
    BootQuiet();
    engine::GameObject* fill = barrier().langanSlider.Get();
    ASSERT_NE(fill, nullptr);
    // Width of the full bar, read before any fill is applied. Scale shrinks it about its middle,
    // so the position has to shift too.
    const float width = fill->GetComponent<engine::SpriteRenderer>()->size.x;
    for (float f : {1.0f, 0.6f, 0.25f}) {
        barrier().fillAmount = f;
        driver.RunFrames(1);
        engine::Transform* t = fill->GetTransform();
        const float shown = t->GetLocalScale().x;
        // The end is the centre plus half the shown width. At fill 0.25 the centre must sit at
        // 0.375 of the width, and 0.375 + 0.125 gives the same 0.5 as a full bar.
        EXPECT_NEAR(t->GetLocalPosition().x + 0.5f * width * shown, 0.5f * width, 1e-3f) << "fill " << f;
        // The tolerance leaves room for the little the bar refills in the one frame that was run.
        EXPECT_NEAR(shown, f, 0.01f);
    }
}
