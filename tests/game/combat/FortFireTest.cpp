/*
 * Shoots the forts' weapons at zombies placed by hand and checks who is hurt, when and by how
 * much. A test boots a quiet board, with forts given as pairs whose first number is the slot; of
 * the second numbers used here, 1 fires lines, 6 holds a laser and 9 throws bombs. It then spawns
 * zombies, usually with zero speed so that distances stay fixed, and lets the driver advance game
 * time before reading hit points. Forts, zombies and pools belong to the booted scene, so the boot
 * comes before any lookup.
 */
#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/BezierBullet.h"
#include "game/combat/CombatTemplates.h"
#include "game/combat/FireLine.h"
#include "game/combat/LaserBullet.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/ShotDamage.h"
#include "game/combat/TankAnimation.h"
#include "game/combat/TankController.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

using bulwark::Bullet;
using bulwark::LogicState;
using bulwark::ShootBall3D;
using bulwark::ShotDamage;
using bulwark::TankController;
using bulwark::Zombie;
using testutil::CombatTest;

class FortFire : public CombatTest {
protected:
    // The occupant and its component are dereferenced unchecked, so the slot must hold a fort.
    // SlotAt below needs just the platform.
    TankController& Controller(int slot) { return *board().OccupantOf(slot)->GetComponent<TankController>(); }
    ShootBall3D& Weapon(int slot) { return *Fort(slot)->shootBall.Get(); }
    glm::vec3 SlotAt(int slot) { return board().plantforms[static_cast<std::size_t>(slot)]->GetTransform()->GetPosition(); }
};

TEST_F(FortFire, AttackCombinesTheUpgradeTheLeagueBonusTheStageAndTheBuff) {
    BootQuiet();
    EXPECT_FLOAT_EQ(ShotDamage::Attack(100.0f, 1.0f), 100.0f) << "no bonus of any kind";
    prefs().SetFloat("rankAddition_ATK", 40.0);
    prefs().SetFloat("PlayerBuffData1", 10.0);
    prefs().SetInt("upLevel", 3);
    // The bonuses multiply: 100 x 1.6 x 1.4 (rank 40) x 1.1 (buff 10) x 1.1 (what is left for
    // upLevel 3) = 271.04. Adding the three percentages instead would give 256.
    EXPECT_NEAR(ShotDamage::Attack(100.0f, 1.6f), 271.04f, 1e-3f);
}

TEST_F(FortFire, InstantKillBuffKillsNonBossesOnly) {
    BootQuiet();
    Zombie* tough = Spawn({0.0f, 0.0f, -40.0f}, 1000.0f);
    ShotDamage::Hit(*tough, 1.0f);
    EXPECT_FLOAT_EQ(tough->hp, 999.0f) << "without the buff a hit is a hit";
    // At 100 the buff turns the next hit of 1 into a kill although 999 points are left, so the
    // damage itself cannot explain the death.
    prefs().SetFloat("PlayerBuffData13", 100.0);
    ShotDamage::Hit(*tough, 1.0f);
    EXPECT_EQ(tough->State(), LogicState::DEAD);
    Zombie* boss = Spawn({0.0f, 0.0f, -40.0f}, 1000.0f);
    boss->eType = bulwark::EnemyType::Boss;
    ShotDamage::Hit(*boss, 1.0f);
    EXPECT_FLOAT_EQ(boss->hp, 999.0f);
}

TEST_F(FortFire, AFortTargetsTheNearestZombiePastTheLineAndShootsIt) {
    BootQuiet({{11, 1}});
    const glm::vec3 fort = SlotAt(11);
    Zombie* outside = Spawn({fort.x, 0.0f, -51.0f}, 100.0f);  // nearer in x, but not yet in reach
    Zombie* farther = Spawn({fort.x + 8.0f, 0.0f, -45.0f}, 100.0f);
    Zombie* nearer = Spawn({fort.x - 3.0f, 0.0f, -35.0f}, 100.0f);
    // A walking zombie could cross the line or become the nearest during the run and change the
    // expected target.
    outside->speed = farther->speed = nearer->speed = 0.0f;
    driver.RunSeconds(0.3);
    EXPECT_EQ(Controller(11).AimTarget(), nearer);
    driver.RunSeconds(5.0);
    EXPECT_LT(nearer->hp, 100.0f);
    EXPECT_EQ(std::fmod(100.0f - nearer->hp, 8.0f), 0.0f) << "whole shots of 8";
    EXPECT_FLOAT_EQ(farther->hp, 100.0f);
    EXPECT_FLOAT_EQ(outside->hp, 100.0f);
    // Turned towards it: the root's forward points from the target to the fort.
    const glm::vec3 away = glm::normalize(fort - nearer->GetTransform()->GetPosition());
    // Above 0.95 the two unit vectors are within about 18 degrees of each other.
    EXPECT_GT(glm::dot(Fort(11)->GetTransform()->GetForward(), away), 0.95f);
}

TEST_F(FortFire, EqualDistancesKeepTheEarlierArrival) {
    BootQuiet({{12, 1}});
    const glm::vec3 fort = SlotAt(12);
    // Both stand 4 to the side at the same depth, so the distances tie. Replacing the target on an
    // equal distance would pick the second one.
    Zombie* first = Spawn({fort.x + 4.0f, 0.0f, -40.0f}, 100.0f);
    Zombie* second = Spawn({fort.x - 4.0f, 0.0f, -40.0f}, 100.0f);
    first->speed = second->speed = 0.0f;
    driver.RunSeconds(0.3);
    EXPECT_EQ(Controller(12).AimTarget(), first);
}

TEST_F(FortFire, VolleysFollowTheRateAndTheSpeedUpHalvesTheWaits) {
    // Boots anew, so a call starts from a full million hit points. The target outlives the 30 s,
    // and the points lost divided by 8 a shot give the number of shots.
    auto shotsIn = [this](bool speedUp) {
        BootQuiet({{11, 1}});
        if (speedUp) bulwark::ShootShop3D::Instance()->StartSpeedUp();
        Zombie* z = Spawn({SlotAt(11).x, 0.0f, -30.0f}, 1.0e6f);
        z->speed = 0.0f;
        driver.RunSeconds(30.0);
        return (1.0e6f - z->hp) / 8.0f;
    };
    const float normal = shotsIn(false);
    // About 1.05 x 1.5 s a volley, plus the frames between the waits.
    EXPECT_GT(normal, 16.0f);
    // 30 s / 1.575 s is about 19 volleys, so the range of 16 to 21 leaves room for the frames
    // between them.
    EXPECT_LT(normal, 21.0f);
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    const float fast = shotsIn(true);
    EXPECT_GT(fast, 1.8f * normal);
}

TEST_F(FortFire, AFortThatStoppedAimingDoesNotFire) {
    BootQuiet({{11, 1}});
    Zombie* z = Spawn({SlotAt(11).x, 0.0f, -30.0f}, 100.0f);
    z->speed = 0.0f;
    driver.RunFrames(1);
    // Stopped after a single frame, before a shot can land. The 5 s that follow would hold about
    // three volleys at the normal rate.
    Controller(11).StopAimNearestBrick();
    driver.RunSeconds(5.0);
    EXPECT_FLOAT_EQ(z->hp, 100.0f);
}

TEST_F(FortFire, AFireLineArrivesAtItsSpeedAndHitsWhatItsFortHolds) {
    BootQuiet();
    Zombie* z = Spawn({0.0f, 0.0f, -40.0f}, 10.0f);
    z->speed = 0.0f;
    bool hit = false;
    // No fort is on the board, so the callback is what reports the hit. From -15 to -40 is 25
    // units, and 25 / 50 = 0.5 s falls between the checks at 0.49 s and 0.54 s.
    bulwark::FireLine::CreateFireLine(bulwark::CombatTemplates::kFireLinePool, {0.0f, 1.0f, -15.0f}, {0.0f, 1.0f, -40.0f},
                                      [&hit] { hit = true; });
    driver.RunSeconds(0.49);
    EXPECT_FALSE(hit);
    driver.RunSeconds(0.05);
    EXPECT_TRUE(hit) << "25 units at 50 a second";
    EXPECT_EQ(Resting(bulwark::CombatTemplates::kFireLinePool), 1);
}

TEST_F(FortFire, LinesInFlightOutliveTheirFortButNotTheirTarget) {
    BootQuiet({{11, 1}, {12, 1}});
    Zombie* z = Spawn({SlotAt(11).x, 0.0f, -40.0f}, 1000.0f);
    z->speed = 0.0f;
    // Fire until a line is in the air, then take the fort off the board.
    ASSERT_TRUE(driver.RunUntil([&] { return !engine.Get<engine::ObjectPool>().GetActive("FireLine").empty(); }, 5.0));
    Controller(12).StopAimNearestBrick();  // only fort 11's lines count
    engine.Destroy(board().OccupantOf(11));
    board().plantforms_go[11].Reset();
    const float before = z->hp;
    driver.RunSeconds(1.5);
    EXPECT_LT(z->hp, before) << "the line still hits the last target of its fort";

    // A line whose target went back to its pool and came out again hurts nobody.
    Controller(12).AimNearestBrick();
    ASSERT_TRUE(driver.RunUntil([&] { return !engine.Get<engine::ObjectPool>().GetActive("FireLine").empty(); }, 5.0));
    Controller(12).StopAimNearestBrick();
    z->Clear();
    Zombie* reborn = Spawn({SlotAt(12).x, 0.0f, -40.0f}, 1000.0f);
    // The pool hands back the same object, so a pointer comparison cannot tell the old target from
    // the new zombie. The line has to notice the reuse in some other way.
    ASSERT_EQ(reborn, z);
    driver.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(reborn->hp, 1000.0f);
}

TEST_F(FortFire, ABombHurtsEveryZombieWithinItsRadiusWhereItLands) {
    BootQuiet();
    const glm::vec3 at{0.0f, 0.0f, -70.0f};  // beyond the attack line: bombs do not care
    // The radius of 10 includes its rim: the zombie at exactly 10 loses 30 points, the one at
    // 10.001 keeps its 100.
    Zombie* edge = Spawn(at + glm::vec3(10.0f, 0.0f, 0.0f), 100.0f);
    Zombie* outside = Spawn(at + glm::vec3(0.0f, 0.0f, -10.001f), 100.0f);
    Zombie* centre = Spawn(at, 100.0f);
    for (Zombie* z : {edge, outside, centre}) z->speed = 0.0f;
    driver.RunFrames(1);
    auto* bomb = bulwark::BezierBullet::Create(bulwark::CombatTemplates::kBombPool, 30.0f, at, at, false, 1.0f);
    ASSERT_NE(bomb, nullptr);
    driver.RunFrames(2);  // a zero flight explodes in its first frame
    EXPECT_FALSE(bomb->canStart);
    EXPECT_FLOAT_EQ(edge->hp, 70.0f);
    EXPECT_FLOAT_EQ(centre->hp, 70.0f);
    EXPECT_FLOAT_EQ(outside->hp, 100.0f);
}

TEST_F(FortFire, ABombArcsOverTheMidpointOfItsFlight) {
    BootQuiet();
    auto* bomb = bulwark::BezierBullet::Create(bulwark::CombatTemplates::kBombPool, 1.0f, {0, 0, 0}, {0, 0, -20}, false, 1.0f);
    bomb->randomBezier = false;
    bomb->ResetBezier({0, 0, 0}, {0, 0, -20}, false, 1.0f);
    // The control point is the midpoint (0, 0, -10) raised by 1. At t = 0.5 a quadratic curve
    // weighs its points 0.25, 0.5 and 0.25, so its height there is 0.5 x 1 = 0.5.
    EXPECT_EQ(bomb->bezier.p2, glm::vec3(0.0f, 1.0f, -10.0f));
    EXPECT_NEAR(bomb->bezier.GetPointAtTime(0.5f).y, 0.5f, 1e-6f);
    bomb->randomBezier = true;  // the template's arc: tilted, above the line
    bomb->ResetBezier({0, 0, 0}, {0, 0, -20}, false, 1.0f);
    EXPECT_GT(bomb->bezier.p2.y, 0.0f);
    // Taking away the point's own z leaves its sideways and upward offset from the flight line,
    // which must be 7.9 to 12.1 long.
    EXPECT_NEAR(glm::length(bomb->bezier.p2 - glm::vec3(0.0f, 0.0f, bomb->bezier.p2.z)), 10.0f, 2.1f);
}

TEST_F(FortFire, ABombFortLaunchesOnTheAttackKeyFrame) {
    BootQuiet({{11, 9}});
    ASSERT_EQ(Weapon(11).bulletType, Bullet::Bezier);
    Zombie* z = Spawn({SlotAt(11).x, 0.0f, -45.0f}, 1.0e6f);
    z->speed = 0.0f;
    driver.RunSeconds(6.0);
    EXPECT_LT(z->hp, 1.0e6f);
}

TEST_F(FortFire, ALaserTicksUntilItsTargetDiesThenTheFortIdles) {
    BootQuiet({{11, 6}});
    ShootBall3D& weapon = Weapon(11);
    ASSERT_EQ(weapon.bulletType, Bullet::Laser);
    ASSERT_TRUE(weapon.laser);
    const float tick = weapon.shootAtack / weapon.shootRate;
    // Three ticks leave half a tick of life and the fourth kills. One tick falls in the first 1.02
    // s, the other three in the 3 s after it.
    Zombie* z = Spawn({SlotAt(11).x, 0.0f, -30.0f}, 3.5f * tick);
    z->speed = 0.0f;
    ASSERT_TRUE(driver.RunUntil([&] { return weapon.laser->canStart; }, 3.0));
    const float start = z->hp;
    driver.RunSeconds(1.02);
    EXPECT_FLOAT_EQ(start - z->hp, tick) << "one tick a second";
    driver.RunSeconds(3.0);
    EXPECT_EQ(z->State(), LogicState::DEAD);
    EXPECT_FALSE(weapon.laser->canStart);
    EXPECT_FALSE(weapon.laser->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(weapon.ani->AniState(), "Idle");
}

TEST_F(FortFire, ABeamWhoseTargetIsDestroyedEndsHarmlessly) {
    BootQuiet({{11, 6}});
    ShootBall3D& weapon = Weapon(11);
    Zombie* elite = generator().GenerateEliteZombie();
    elite->GetTransform()->SetPosition({SlotAt(11).x, 0.0f, -30.0f});
    elite->speed = 0.0f;
    // The elite comes straight from the generator, not from Spawn, so it is placed and stopped
    // first and then released as a target by hand.
    generator().SetZombieCanAttack(elite);
    ASSERT_TRUE(driver.RunUntil([&] { return weapon.laser->canStart; }, 3.0));
    elite->Clear();  // an elite is destroyed, not pooled
    driver.RunFrames(2);
    EXPECT_FALSE(weapon.laser->canStart);
    EXPECT_EQ(weapon.ani->AniState(), "Idle");
    // The fort starts a beam on the next zombie.
    Zombie* z = Spawn({SlotAt(11).x, 0.0f, -30.0f}, 1.0e6f);
    z->speed = 0.0f;
    driver.RunSeconds(4.0);
    EXPECT_LT(z->hp, 1.0e6f);
}
