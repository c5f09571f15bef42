/*
 * Follows zombies from spawn to the barrier or to their death, with the normal waves stopped by
 * BootQuiet so that only zombies placed by the test take part. A kill pays gold, raises the saved
 * counters and fills the progress bar, all of it once per zombie. Normal zombies then return to
 * their pool, after a death animation or at once for lightning, while elites are destroyed.
 * Because pooled objects are reused, several tests check that old references expire and that
 * nothing is returned twice.
 */
#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "game/combat/HpSlider.h"
#include "game/foundation/DataManager.h"
#include "game/progression/Progress.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

using bulwark::LogicState;
using bulwark::Zombie;
using bulwark::ZombieRef;
using testutil::CombatTest;

class Zombies : public CombatTest {};

TEST_F(Zombies, WalkToTheBarrierAndBecomeTargetsPastTheAttackLine) {
    BootQuiet();
    Zombie* far = Spawn({0.0f, 0.0f, -52.0f}, 5.0f);
    Zombie* near = Spawn({3.0f, 0.0f, -40.0f}, 5.0f);
    driver.RunFrames(1);  // a zombie taken out during a frame walks from the next one
    driver.RunFrames(1);
    EXPECT_TRUE(InList(generator().AttackZombies(), near)) << "placed beyond the line: targetable at its first step";
    EXPECT_FALSE(InList(generator().AttackZombies(), far));
    const float speed = far->speed;
    const float z0 = far->GetTransform()->GetPosition().z;
    driver.RunSeconds(0.5);
    EXPECT_NEAR(far->GetTransform()->GetPosition().z - z0, speed * 0.5f, 0.05f);
    // Time for 2 more units and a little over: from -52 the zombie is now at about -50 + 0.6 x
    // speed, which has to be past the attack line.
    driver.RunSeconds(2.0 / speed + 0.1);
    EXPECT_TRUE(InList(generator().AttackZombies(), far));
    // Enough for the whole 40 units from its start to the barrier at z 0, and it has been walking
    // already.
    driver.RunSeconds(40.0 / near->speed);
    EXPECT_EQ(near->State(), LogicState::COUNTDOWN);
    // It stops on the step that reaches the barrier, so it may be off by one frame's walk.
    EXPECT_NEAR(near->GetTransform()->GetPosition().z, 0.0f, near->speed / 60.0f + 1e-3f);
    EXPECT_TRUE(barrier().isCountDown);
}

TEST_F(Zombies, AKillPaysGoldFeedsTheCountersAndTheBarOnce) {
    prefs().SetInt("maxFortLv", 14);  // reward table entry 13: 15 gold per unit of health
    // One below the cap of 200: the first kill fills it, and a further one could not raise it.
    prefs().SetInt("GiftKillCount", 199);
    BootQuiet();
    const float gold = GoldNow();
    const float bar = bulwark::Progress::Instance()->value;
    Zombie* z = Spawn({0.0f, 0.0f, -40.0f}, 4.0f);
    z->OnHit(3.0f);
    EXPECT_FLOAT_EQ(z->hp, 1.0f);
    z->OnHit(5.0f);
    z->OnHit(5.0f);  // a second hit of the same frame finds no health left
    EXPECT_EQ(z->State(), LogicState::DEAD);
    EXPECT_FLOAT_EQ(GoldNow() - gold, 15.0f);  // 4 x 15 x 0.25
    EXPECT_FLOAT_EQ(bulwark::Progress::Instance()->value - bar, 30.0f);
    EXPECT_EQ(prefs().GetInt("deadZombieCount"), 1);
    EXPECT_EQ(bulwark::DataManager::Instance()->deadZombieCount, 1);
    EXPECT_EQ(prefs().GetInt("CurTaskNum1"), 1);
    EXPECT_EQ(prefs().GetInt("GiftKillCount"), 200);
    // Removed from the list at the kill itself, before any frame runs.
    EXPECT_FALSE(InList(generator().Zombies(), z));
    z->SecendKill();
    EXPECT_EQ(prefs().GetInt("GiftKillCount"), 200) << "capped, and a dead zombie is not killed again";
    EXPECT_EQ(prefs().GetInt("deadZombieCount"), 1);
}

TEST_F(Zombies, SmallRewardsAreMultipliedByFour) {
    BootQuiet();  // "maxFortLv" 1: two gold per unit of health
    // Reward is health x 2 x 0.25, and only a result below 1 is multiplied by 4. Health 1 gives
    // 0.5, so 2 is paid; health 2 gives exactly 1 and stays 1; health 0.5 gives 0.25, so 1 is
    // paid.
    for (auto [hp, paid] : {std::pair{1.0f, 2.0f}, {2.0f, 1.0f}, {0.5f, 1.0f}}) {
        const float gold = GoldNow();
        Spawn({0.0f, 0.0f, -40.0f}, hp)->SecendKill();
        // The balance is stored rounded to whole gold.
        EXPECT_NEAR(GoldNow() - gold, paid, 0.51f) << hp;
    }
}

TEST_F(Zombies, TheDeadLeaveATombstoneAndACoinAndGoBackToTheirPool) {
    BootQuiet();
    Zombie* z = Spawn({0.0f, 0.0f, -40.0f}, 1.0f);
    const ZombieRef ref(z);
    z->OnHit(2.0f);
    driver.RunSeconds(0.5);
    EXPECT_TRUE(ref) << "still playing its death";
    EXPECT_EQ(Resting("Zombie1"), 0);
    // 1.1 s after the kill in all, when the death has played out and the object is back in its
    // pool.
    driver.RunSeconds(0.6);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Resting("Zombie1"), 1);
    auto& pools = engine.Get<engine::ObjectPool>();
    EXPECT_EQ(pools.GetActive("Tombstone").size(), 1u);
    EXPECT_EQ(pools.GetActive("Coin").size(), 1u);
    // Taken out again, it is a new appearance that old references do not see.
    Zombie* again = Spawn({0.0f, 0.0f, -40.0f}, 1.0f);
    // The pool hands out the very same object, so a plain pointer cannot tell the two appearances
    // apart. ZombieRef can, and stays empty.
    EXPECT_EQ(again, z);
    EXPECT_FALSE(ref);
    EXPECT_EQ(again->State(), LogicState::MOVE);
}

TEST_F(Zombies, ElitesAreDestroyedNotPooled) {
    BootQuiet();
    Zombie* elite = generator().GenerateEliteZombie();
    // A plain object handle, not a ZombieRef: it is the object itself that must be gone, not just
    // this appearance.
    const engine::Handle<Zombie> h(elite);
    elite->SecendKill();
    // The elite's place is given back at the kill, before its object is destroyed.
    EXPECT_FLOAT_EQ(generator().maxEliteNum.x, 0.0f);
    driver.RunSeconds(1.2);
    EXPECT_FALSE(h);
    EXPECT_EQ(engine.Get<engine::ObjectPool>().GetActive("Coin").size(), 1u);
}

TEST_F(Zombies, AHitShowsAFloatingHealthBarThatGoesWithTheZombie) {
    BootQuiet();
    Zombie* z = Spawn({0.0f, 0.0f, -40.0f}, 10.0f);
    driver.RunFrames(2);
    // An unhurt zombie has no bar; the first hit brings it.
    EXPECT_FALSE(z->hpSlider);
    z->OnHit(4.0f);
    driver.RunFrames(1);
    ASSERT_TRUE(z->hpSlider);
    // (10 - 4) / 10 of the health is left.
    EXPECT_FLOAT_EQ(z->hpSlider->value, 0.6f);
    const glm::vec3 over = z->hpSlider->GetTransform()->GetPosition() - z->GetTransform()->GetPosition();
    EXPECT_NEAR(over.y, 7.0f, 1e-3f);
    z->OnHit(10.0f);
    EXPECT_EQ(Resting("HpSlider"), 1) << "the bar goes back at the kill";
}

TEST_F(Zombies, LeavingTheSceneWithWoundedZombiesLogsNoWarning) {
    BootQuiet();
    // Each keeps 6 of 10 health, so three bars are still in use when the scene goes.
    for (float x : {-4.0f, 0.0f, 4.0f}) Spawn({x, 0.0f, -40.0f}, 10.0f)->OnHit(4.0f);
    driver.RunFrames(1);
    // Checked before leaving, so a warning found later comes from the unloading. The text after <<
    // is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(warnings.empty()) << warnings.front();
    engine.GetScenes().LoadScene(bulwark::kLoadingScene);
    driver.RunFrames(2);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(Zombies, ClearedTwiceInOneFrameGoesBackOnce) {
    BootQuiet();
    Zombie* z = Spawn({0.0f, 0.0f, -40.0f}, 1.0f);
    Spawn({1.0f, 0.0f, -40.0f}, 1.0f);
    z->OnElect();  // a lightning kill recycles at once
    z->Clear();    // and the barrier clear reaches it in the same frame
    z->BossCommingClear();
    cleaner().ClearAllEnemy();
    driver.RunSeconds(2.0);
    // One for each zombie. A second return of the first would make it 3.
    EXPECT_EQ(Resting("Zombie1"), 2);
    // Two new spawns get two different objects.
    Zombie* a = Spawn({0.0f, 0.0f, -40.0f}, 1.0f);
    Zombie* b = Spawn({0.0f, 0.0f, -40.0f}, 1.0f);
    // An object returned twice could be handed out twice, and two spawns would then share one
    // zombie.
    EXPECT_NE(a, b);
}

TEST_F(Zombies, LightningKillsANormalZombieWhateverItsHealth) {
    BootQuiet();
    const float gold = GoldNow();
    Zombie* z = Spawn({0.0f, 0.0f, -40.0f}, 1.0e6f);
    z->OnElect();
    EXPECT_EQ(z->State(), LogicState::DEAD);
    EXPECT_GT(GoldNow(), gold);
    EXPECT_EQ(prefs().GetInt("deadZombieCount"), 1);
    // No time has run since the strike, whereas a zombie killed by a hit rests only after its
    // death animation.
    EXPECT_EQ(Resting("Zombie1"), 1) << "no death animation: back at once";
}

TEST_F(Zombies, AnyDeathLowersTheBarriersCount) {
    BootQuiet();
    // A hair in front of the barrier, so it arrives with its first steps.
    Zombie* atDoor = Spawn({0.0f, 0.0f, -0.01f}, 5.0f);
    Zombie* far = Spawn({2.0f, 0.0f, -60.0f}, 5.0f);
    driver.RunFrames(3);
    EXPECT_EQ(atDoor->State(), LogicState::COUNTDOWN);
    EXPECT_EQ(barrier().enemyCount, 1);
    EXPECT_TRUE(barrier().isCountDown);
    // This zombie was never counted at the barrier, yet its death takes 1 from the count, so
    // enemyCount is not the number of zombies standing there.
    far->SecendKill();
    EXPECT_EQ(barrier().enemyCount, 0);
    EXPECT_FALSE(barrier().isCountDown) << "the draining stops although a zombie still stands there";
}
