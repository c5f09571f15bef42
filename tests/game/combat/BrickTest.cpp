/*
 * Plays the brick side of the fight and checks its results: balls leave a pool, hit bricks and go
 * back, broken bricks pay out gold, diamonds or new bricks, and gold streaks and the alarm react
 * to what is on the field. A test boots the game first, then puts bricks and balls in place
 * through the fixture's helpers and advances the frames itself. Pooled objects are only switched
 * off when they leave play, so they are judged by whether they are active; objects made from a
 * template are destroyed and are followed through an engine::Handle. The last two tests turn to
 * the weapons, reading the balls they fire for attack, speed and number.
 */
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Alarm.h"
#include "game/combat/Ball.h"
#include "game/combat/Ball3D.h"
#include "game/combat/BallAtk.h"
#include "game/combat/Brick.h"
#include "game/combat/BrickFire.h"
#include "game/combat/BrickMesh.h"
#include "game/combat/BrickTemplates.h"
#include "game/combat/DestroyBall.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/LineGold.h"
#include "game/combat/ShootBall.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/ShotDamage.h"
#include "game/modes/BattleTargetingSelf.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/Progress.h"
#include "game/rewards/PiggyGold.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::Ball3D;
using bulwark::Brick;
using bulwark::BrickTemplates;
using bulwark::FieldLayout;
using bulwark::Pool;
using engine::GameObject;
using testutil::CombatTest;

namespace {

class Bricks : public CombatTest {
protected:
    engine::Engine& E() { return engine; }

    /// A brick of template `path` (null: the pool's normal brick) with `health`, at `at`,
    /// initialised as the spawner leaves it.
    Brick* Place(const char* path, float health, const glm::vec3& at) {
        GameObject* go = path ? engine.GetTemplates().Instantiate(path) : Pool::Take(Brick::kPool, at);
        // A template that yields no object comes back to the caller as null, which RewardsByKind
        // asserts against.
        if (!go) return nullptr;
        go->GetTransform()->SetPosition(at);
        auto* brick = go->GetComponent<Brick>();
        // The health is written before any frame runs, so whatever the brick derives from it when
        // it starts uses this value.
        brick->healthInt = health;
        driver.RunFrames(3);
        return brick;
    }

    /// A ball of level 1 out of its pool at `at`, flying with `velocity`.
    Ball3D* Ball(const glm::vec3& at, const glm::vec3& velocity = glm::vec3(0.0f)) {
        // The ball is hung under BallParent, which has to be in the scene already, so call this
        // only after a boot.
        GameObject* go = Pool::Take("ball1", at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), engine.Find("BallParent")->GetTransform());
        // Balls are reused, so the velocity is written on every take, also when it is zero.
        go->GetComponent<engine::Rigidbody>()->velocity = velocity;
        return go->GetComponent<Ball3D>();
    }

    // This reads the object itself, so it suits pooled balls, which stay allocated after they
    // leave play, but not a ball that may have been destroyed.
    [[nodiscard]] static bool Out(const Ball3D* ball) { return ball->GetGameObject()->IsActiveInHierarchy(); }
    [[nodiscard]] std::size_t ActiveIn(const char* pool) { return engine.Get<engine::ObjectPool>().GetActive(pool).size(); }
};

// ---- balls -----------------------------------------------------------------------------

TEST_F(Bricks, ABallThatHitsNothingGoesBackSevenPointZeroTwoSecondsAfterItCameOut) {
    BootQuiet();
    Ball3D* ball = Ball({0.0f, 2.0f, -60.0f});
    // The two checks at 6.98 s and 7.08 s enclose the removal at 7.02 s.
    driver.RunSeconds(6.98);
    EXPECT_TRUE(Out(ball));
    driver.RunSeconds(0.1);
    EXPECT_FALSE(Out(ball)) << "back in its pool";
    // A ball has to be reset on its way back, since the next shot may get the same object.
    EXPECT_EQ(ball->rig->velocity, glm::vec3(0.0f));
    EXPECT_FALSE(ball->speed->IsActiveSelf()) << "its trail hidden";
}

TEST_F(Bricks, ABallPutAwayByAnyRoadLivesItsFullTimeWhenTakenAgain) {
    BootQuiet();
    Ball3D* ball = Ball({0.0f, 2.0f, -60.0f});
    driver.RunSeconds(3.0);
    bulwark::Progress::Instance()->ClearBall();  // the progress bar's ball clear, not its own removal
    ASSERT_FALSE(Out(ball));
    Ball3D* again = Ball({0.0f, 2.0f, -60.0f});
    ASSERT_EQ(again, ball) << "the pool hands the same ball out again";
    // The second life began at 3 s, so a leftover timer from the first would strike at 7.02 - 3 =
    // 4.02 s of it. At 6.5 s the ball must still be out, and at 7.1 s its own timer must have
    // taken it.
    driver.RunSeconds(6.5);
    EXPECT_TRUE(Out(ball)) << "the first appearance's removal must not cut the second one short";
    driver.RunSeconds(0.6);
    EXPECT_FALSE(Out(ball));
}

TEST_F(Bricks, BallRemovalByDownZoneLayerAndPool) {
    BootQuiet();
    // Touching "Down" behind the board.
    Ball3D* down = Ball({0.0f, 2.0f, FieldLayout::kDownZ - 3.0f}, {0.0f, 0.0f, 30.0f});
    // At a speed of 30 the ball covers the 3 units to the zone's position in 0.1 s, well inside
    // this wait.
    driver.RunSeconds(0.3);
    EXPECT_FALSE(Out(down)) << "a ball touching \"Down\" leaves play";

    // The removal zone: forward speed above 10 on the ball layer only.
    auto* zone = E().Find("DestroyBall")->GetComponent<bulwark::DestroyBall>();
    struct Case {
        const char* what;
        float speed;
        int layer;
        bool removed;
    };
    // The limit is strict: 10 stays and 10.1 goes. The speed is signed along z, so -40 stays
    // although it is faster.
    for (const Case& c : {Case{"speed exactly 10", 10.0f, FieldLayout::kBallLayer, false},
                          Case{"speed 10.1", 10.1f, FieldLayout::kBallLayer, true},
                          Case{"flying away", -40.0f, FieldLayout::kBallLayer, false},
                          Case{"another layer", 40.0f, 0, false}}) {
        Ball3D* ball = Ball({0.0f, 2.0f, -60.0f});
        ball->GetGameObject()->SetLayer(c.layer);
        ball->rig->velocity = {0.0f, 0.0f, c.speed};
        // The callback is called directly, so the result depends on the ball's speed and layer and
        // not on where the zone lies.
        zone->OnTriggerEnter(*ball->GetGameObject()->GetComponent<engine::Collider>());
        // The zone has judged the speed in the call above, which is why the 10.1 case is still
        // removed after this. Stopping the ball keeps it from flying into something else that
        // could remove it during the wait.
        ball->rig->velocity = glm::vec3(0.0f);  // it stays where it is meanwhile
        driver.RunSeconds(0.25);
        EXPECT_EQ(!Out(ball), c.removed) << c.what;
        // The layer is put back before the ball returns to the pool, so a later taker does not
        // inherit layer 0.
        ball->GetGameObject()->SetLayer(FieldLayout::kBallLayer);
        Pool::Give(ball->GetGameObject());
    }

    // A ball of no pool is destroyed instead.
    GameObject* loose = E().GetTemplates().Instantiate("ball1");
    // The handle turns false once the object is destroyed, where the raw pointer would dangle.
    engine::Handle<GameObject> held(loose);
    driver.RunFrames(2);
    loose->GetComponent<Ball3D>()->DestroyGO();
    driver.RunFrames(1);
    EXPECT_FALSE(held) << "without a pool the ball is destroyed";
}

TEST_F(Bricks, TheFrontRowFiresBallsOnlyWhileBricksAreOnTheField) {
    // Each pair is a slot and a fort level. Both forts have the same level, so only the slot can
    // explain why one fires and the other does not, and their shots come from the pool "ball3".
    BootQuiet({{10, 3}, {2, 3}});
    auto* fire = E().Find("BrickFire")->GetComponent<bulwark::BrickFire>();
    driver.RunSeconds(0.5);
    EXPECT_FALSE(fire->IsFiring());
    EXPECT_EQ(ActiveIn("ball3"), 0u) << "no balls without bricks";
    const glm::vec3 front = board().plantforms[10]->GetTransform()->GetPosition();
    // The brick stands in line with the fort and has far more health than the volley can take, so
    // it stays on the field and keeps the firing going while its loss of health is measured.
    Brick* brick = Place(nullptr, 1e6f, {front.x, 1.6f, -25.0f});
    driver.RunSeconds(0.5);
    EXPECT_TRUE(fire->IsFiring());
    EXPECT_TRUE(Fort(10)->shootBall->IsShootingBalls()) << "a firing slot";
    EXPECT_FALSE(Fort(2)->shootBall->IsShootingBalls()) << "not a firing slot";
    driver.RunSeconds(2.0);
    EXPECT_LT(brick->healthInt, 1e6f) << "the balls hit the brick in front of the fort";
    // Giving the brick back empties the field without a break, so the firing must stop because no
    // brick is left, not because one was destroyed by a hit.
    Pool::Give(brick->GetGameObject());
    driver.RunSeconds(0.3);
    EXPECT_FALSE(fire->IsFiring());
    EXPECT_FALSE(Fort(10)->shootBall->IsShootingBalls());
}

TEST_F(Bricks, BallsBreakABrickAndItPays) {
    prefs().SetInt(bulwark::RecorderKey::maxFortLv, 1);
    BootQuiet({{10, 1}});
    const glm::vec3 front = board().plantforms[10]->GetTransform()->GetPosition();
    const float atk = Fort(10)->shootBall->shootAtack;
    // At atk per hit the brick goes from 2.5 to 1.5 to 0.5 times atk and breaks on the third hit,
    // with some of that last hit to spare. The reward below is still based on the full starting
    // health.
    Brick* brick = Place(nullptr, 2.5f * atk, {front.x, 1.6f, -20.0f});
    engine::Handle<Brick> held(brick);
    const float before = GoldNow();
    // A normal brick is pooled, so the pointer stays good after the break and its health can still
    // be read below.
    ASSERT_TRUE(driver.RunUntil([&] { return !brick->GetGameObject()->IsActiveInHierarchy(); }, 8.0));
    EXPECT_LE(brick->healthInt, 0.0f);
    // The gold arrives in delayed credits, so the balance is read only after they have had time to
    // land.
    driver.RunSeconds(1.2);
    EXPECT_GE(GoldNow() - before, 2.5f * atk * 2.0f - 1.0f) << "totalHealth x R(=2) in gold";
}

// ---- rewards ---------------------------------------------------------------------------

TEST_F(Bricks, RewardsByKind) {
    prefs().SetInt(bulwark::RecorderKey::maxFortLv, 1);  // R = 2 gold per health
    BootQuiet();
    struct Case {
        const char* what;
        const char* path;
        float health;
        float gold;
        int diamonds;
        std::size_t newBricks;
    };
    // At 2 gold per health the amounts are 2 x 2 = 4, 1 x 2 = 2 and 4 x 2 = 8. The star has the
    // most health of the four and still pays no gold, which shows that its kind decides and not
    // its health.
    for (const Case& c : {Case{"normal of 2: four credits of 1", nullptr, 2.0f, 4.0f, 0, 0},
                          Case{"normal of 1: one credit of 2", nullptr, 1.0f, 2.0f, 0, 0},
                          Case{"big of 4: 8 and a 3 x 3 field", BrickTemplates::kBig, 4.0f, 8.0f, 0, 9},
                          Case{"star: one diamond, no gold", BrickTemplates::kStar, 5.0f, 0.0f, 1, 0}}) {
        Brick* brick = Place(c.path, c.health, {0.0f, 1.6f, -40.0f});
        ASSERT_NE(brick, nullptr) << c.what;
        engine::Handle<GameObject> held(brick->GetGameObject());
        const float gold = GoldNow();
        const int diamonds = bulwark::Diamond::ReadBalance();
        const std::size_t bricksBefore = E().FindGameObjectsWithTag("Brick").size();
        brick->DoHit(c.health);
        driver.RunSeconds(2.6);
        EXPECT_FLOAT_EQ(GoldNow() - gold, c.gold) << c.what;
        EXPECT_EQ(bulwark::Diamond::ReadBalance() - diamonds, c.diamonds) << c.what;
        // Both ways out count: a brick from a template is destroyed and a pooled one is only
        // inactive.
        EXPECT_TRUE(!held || !held->IsActiveInHierarchy()) << c.what << ": it left the field";
        // The count before includes the brick that was hit, hence the + 1. For the big brick 9 are
        // left afterwards, and 9 + 1 equals 1 + 9.
        EXPECT_EQ(E().FindGameObjectsWithTag("Brick").size() + 1, bricksBefore + c.newBricks) << c.what;
        // The nine bricks left by the big one are cleared here, so that the next case starts on an
        // empty field.
        for (GameObject* left : E().FindGameObjectsWithTag("Brick")) left->GetComponent<Brick>()->BattleDestroied();
        driver.RunFrames(2);
    }
}

TEST_F(Bricks, TwoHitsInOneFrameBreakABrickOnce) {
    prefs().SetInt(bulwark::RecorderKey::maxFortLv, 1);
    BootQuiet();
    // The same upper bounds serve both kinds: the star may give one diamond, the big brick 4 x 2 =
    // 8 gold and nine bricks.
    for (const char* path : {BrickTemplates::kStar, BrickTemplates::kBig}) {
        Brick* brick = Place(path, 4.0f, {0.0f, 1.6f, -40.0f});
        const float gold = GoldNow();
        const int diamonds = bulwark::Diamond::ReadBalance();
        const std::size_t bricks = E().FindGameObjectsWithTag("Brick").size();
        // Two balls touch it in the same physics step: it is destroyed at the end of the frame.
        brick->DoHit(4.0f);
        // The object still exists here with no health left, so the brick itself has to ignore this
        // second hit.
        brick->DoHit(4.0f);
        driver.RunSeconds(2.6);
        EXPECT_LE(GoldNow() - gold, 8.0f) << path << ": one reward";
        EXPECT_LE(bulwark::Diamond::ReadBalance() - diamonds, 1) << path << ": one diamond at most";
        // With one brick on the field the limit is 1 - 1 + 9 = 9; a second field would make it 18.
        EXPECT_LE(E().FindGameObjectsWithTag("Brick").size(), bricks - 1 + 9) << path << ": one 3 x 3 field at most";
        for (GameObject* left : E().FindGameObjectsWithTag("Brick")) left->GetComponent<Brick>()->BattleDestroied();
        driver.RunFrames(2);
    }
}

TEST_F(Bricks, ATallBrickPaysPerCellAndGoesWithItsLast) {
    prefs().SetInt(bulwark::RecorderKey::maxFortLv, 1);
    BootQuiet();
    Brick* brick = Place(BrickTemplates::kHigh, 3.0f, {0.0f, 1.6f + 3.2f, -40.0f});
    // One cell is 3.2 high, so 9.6 stands for three cells, and the centre set above, 4.8, is half
    // of that. Dividing the height by 3.2 in the loop gives the cells that are left.
    brick->GetTransform()->SetLocalScale({3.2f, 9.6f, 3.2f});
    engine::Handle<GameObject> held(brick->GetGameObject());
    std::vector<float> lifts;
    for (int cell = 3; cell >= 1; --cell) {
        ASSERT_TRUE(held) << "cell " << cell;
        EXPECT_NEAR(brick->GetTransform()->GetLocalScale().y / 3.2f, static_cast<float>(cell), 1e-3f);
        const float gold = GoldNow();
        const std::size_t effects = ActiveIn("DestroyPS");
        // The hit is always 1 more than the current health, and the surplus must not eat into the
        // next cell: the height check of the next round expects exactly one cell fewer.
        brick->DoHit(brick->healthInt + 1.0f);
        EXPECT_EQ(ActiveIn("DestroyPS"), effects + 1) << "a break effect per cell";
        // The wait covers the delayed gold and also the shrinking by one cell, which has to be
        // finished before the next round measures the height.
        driver.RunSeconds(1.2);
        EXPECT_GT(GoldNow(), gold) << "a reward per cell";
    }
    driver.RunFrames(1);
    EXPECT_FALSE(held) << "destroyed with its last cell";
}

TEST_F(Bricks, AScreenClearPaysWhatTheBricksWereWorthIntoThePiggyBank) {
    prefs().SetInt(bulwark::RecorderKey::maxFortLv, 1);
    BootQuiet();
    Place(nullptr, 10.0f, {0.0f, 1.6f, -40.0f});
    // The star gets the same health as the normal brick, so if it paid by health the bank would
    // hold 40 and not 20.
    Place(BrickTemplates::kStar, 10.0f, {4.0f, 1.6f, -40.0f});
    Ball3D* ball = Ball({0.0f, 2.0f, -60.0f}, {0.0f, 0.0f, -5.0f});
    const float gold = GoldNow();
    bulwark::Progress::Instance()->AllScreenKill();
    driver.RunSeconds(1.5);
    EXPECT_TRUE(E().FindGameObjectsWithTag("Brick").empty());
    EXPECT_FLOAT_EQ(bulwark::PiggyGold::Content(), 20.0f) << "10 x 2 from the normal brick, nothing from the star";
    EXPECT_FLOAT_EQ(GoldNow(), gold) << "no gold at once";
    EXPECT_FALSE(Out(ball)) << "the balls go too";
}

TEST_F(Bricks, ThePiggyBankStopsAtItsCap) {
    BootQuiet();
    auto* piggy = bulwark::PiggyGold::Instance();
    const float cap = piggy->Cap();
    EXPECT_FLOAT_EQ(cap, 600.0f) << "twice league 0's target";
    // Filled to 595, the bank has room for only 5 of the next 50; the sum of 645 is cut to 600.
    piggy->GetGold(cap - 5.0f);
    piggy->GetGold(50.0f);
    EXPECT_FLOAT_EQ(bulwark::PiggyGold::Content(), cap);
}

TEST_F(Bricks, NearestDistanceToTheMarker) {
    BootQuiet();
    auto* mesh = bulwark::BrickMesh::Instance();
    EXPECT_FLOAT_EQ(mesh->GetNearestDistance(), 0.0f) << "no brick";
    // Past the bottom trigger, which would clear a brick that reaches it.
    Place(nullptr, 5.0f, {0.0f, 1.6f, FieldLayout::kBrickMeshZ + 7.0f});
    // The distance is signed, the marker's z minus the brick's z: M - (M + 7) = -7. A brick that
    // has passed the marker therefore gives a negative value, and a brick further back does not
    // replace it.
    EXPECT_FLOAT_EQ(mesh->GetNearestDistance(), -7.0f) << "a brick 7 past the marker";
    Place(nullptr, 5.0f, {0.0f, 1.6f, -20.0f});
    EXPECT_FLOAT_EQ(mesh->GetNearestDistance(), -7.0f) << "the nearest counts";
}

// ---- the gold line -----------------------------------------------------------------------

TEST_F(Bricks, GoldLineLegsByStartRegion) {
    BootQuiet();
    auto* line = bulwark::LineGold::Instance();
    ASSERT_FLOAT_EQ(line->top, -100.0f);
    ASSERT_FLOAT_EQ(line->down, 0.0f);
    // The signs are the reverse of what one may expect: left is the positive x side and right the
    // negative one, while z runs from -100 at the top to 0 at the bottom.
    ASSERT_FLOAT_EQ(line->left, 10.0f);
    ASSERT_FLOAT_EQ(line->right, -10.0f);
    GameObject* from = E().GetScenes().GetActiveScene()->CreateGameObject("from");
    struct Case {
        const char* what;
        glm::vec2 start;  // x, z
        int maxLegs;
    };
    for (const Case& c : {Case{"inside: to the centre", {3.0f, -20.0f}, 1}, Case{"beyond down: x, then z to down", {5.0f, 6.0f}, 2},
                          Case{"beyond left", {12.0f, -50.0f}, 1}, Case{"beyond right", {-12.0f, -50.0f}, 1},
                          Case{"beyond top: the upper run", {2.0f, -106.0f}, 6}}) {
        from->GetTransform()->SetPosition({c.start.x, 1.0f, c.start.y});
        line->GenerateLine(from->GetTransform());
        // The streaks are pooled children of lineParent, so those of earlier cases may still hang
        // there. Being active and in motion marks the new one.
        GameObject* streak = nullptr;
        for (engine::Transform* t : line->lineParent->GetTransform()->GetChildren())
            if (t->GetGameObject()->IsActiveSelf() && engine::Tweens::IsTweening(t)) streak = t->GetGameObject();
        ASSERT_NE(streak, nullptr) << c.what;
        EXPECT_FLOAT_EQ(streak->GetTransform()->GetPosition().y, FieldLayout::kLineBoundary0.y) << "at the border's height";
        // Its legs take at most 0.4 s each.
        const float longest = 0.4f * static_cast<float>(c.maxLegs) + 0.05f;
        float seconds = 0.0f;
        // The cap of 240 frames is 4 s. A streak that never stops thus ends the loop with a time
        // above every limit and fails the check instead of hanging the test.
        for (int frame = 0; frame < 240 && engine::Tweens::IsTweening(streak->GetTransform()); ++frame) {
            driver.RunFrames(1);
            seconds += 1.0f / 60.0f;
        }
        EXPECT_LE(seconds, longest) << c.what;
        const glm::vec3 end = streak->GetTransform()->GetPosition();
        if (c.maxLegs == 1 && c.start.x > -10.0f && c.start.x < 10.0f) {
            // The centre is halfway between the borders: x between -10 and 10, z between -100 and
            // 0.
            EXPECT_NEAR(end.x, 0.0f, 1e-3f) << c.what;
            EXPECT_NEAR(end.z, -50.0f, 1e-3f) << c.what;
        } else if (c.start.y > 0.0f) {
            EXPECT_NEAR(end.z, 0.0f, 1e-3f) << c.what;
            EXPECT_GE(end.x, -10.0f);
            EXPECT_LE(end.x, 10.0f);
        } else if (c.start.x >= 10.0f) {
            EXPECT_NEAR(end.x, 10.0f, 1e-3f) << c.what;
            // From beyond the left border the streak only moves in x, so it keeps the z it started
            // with.
            EXPECT_NEAR(end.z, c.start.y, 1e-3f) << c.what;
        } else if (c.start.x <= -10.0f) {
            EXPECT_NEAR(end.x, -10.0f, 1e-3f) << c.what;
        } else {
            // The upper run may end on different sides, so any border will do: either side, the
            // top at -100 or the bottom at 0.
            const bool onBorder = std::abs(std::abs(end.x) - 10.0f) < 1e-3f || std::abs(end.z + 100.0f) < 1e-3f ||
                                  std::abs(end.z) < 1e-3f;
            EXPECT_TRUE(onBorder) << c.what << " ends at " << end.x << ", " << end.z;
        }
        EXPECT_TRUE(streak->IsActiveSelf()) << c.what << ": it waits 1 s at the end";
        // Just over the 1 s wait, after which the streak is switched off but not destroyed, so the
        // pointer can still be read.
        driver.RunSeconds(1.05);
        EXPECT_FALSE(streak->IsActiveSelf()) << c.what << ": back in the pool";
    }
}

TEST_F(Bricks, GoldLinesStandStillWhileTheGameIsPaused) {
    BootQuiet();
    auto* line = bulwark::LineGold::Instance();
    GameObject* from = E().GetScenes().GetActiveScene()->CreateGameObject("from");
    from->GetTransform()->SetPosition({5.0f, 1.0f, 6.0f});
    engine::Time::SetTimeScale(0.0f);
    line->GenerateLine(from->GetTransform());
    driver.RunFrames(1);
    GameObject* streak = nullptr;
    for (engine::Transform* t : line->lineParent->GetTransform()->GetChildren())
        if (t->GetGameObject()->IsActiveSelf()) streak = t->GetGameObject();
    ASSERT_NE(streak, nullptr);
    const glm::vec3 at = streak->GetTransform()->GetPosition();
    // Frames keep running here while game time stands still, so a streak moved by real time would
    // have left its place.
    driver.RunSeconds(3.0);
    EXPECT_EQ(streak->GetTransform()->GetPosition(), at);
    EXPECT_TRUE(streak->IsActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    // The start beyond the bottom border means at most two legs of 0.4 s plus the 1 s wait, 1.8 s
    // in all, so 3 s are plenty.
    driver.RunSeconds(3.0);
    EXPECT_FALSE(streak->IsActiveSelf());
}

// ---- the alarm -----------------------------------------------------------------------------

TEST_F(Bricks, TwoBricksInTheZoneStartOnePulse) {
    BootQuiet();
    auto* alarm = bulwark::Alarm::Instance();
    driver.RunSeconds(0.2);
    // The number of routines is compared with this baseline, since the game may have others of its
    // own running after the boot.
    const std::size_t routines = E().GetScheduler().GetRoutineCount();
    Place(nullptr, 5.0f, {-3.0f, 1.6f, -5.0f});
    Place(nullptr, 5.0f, {3.0f, 1.6f, -6.0f});
    driver.RunSeconds(0.1);
    EXPECT_TRUE(alarm->isAlarm);
    EXPECT_EQ(E().GetScheduler().GetRoutineCount(), routines + 1) << "one pulse routine for two bricks";
    driver.RunSeconds(0.45);
    EXPECT_GT(alarm->alarm->color.a, 0.05f) << "pulsing red";

    // A brick break with no brick beyond the marker stops it; a new brick starts it afresh.
    for (GameObject* go : E().FindGameObjectsWithTag("Brick")) go->GetComponent<Brick>()->DoHit(10.0f);
    driver.RunSeconds(0.5);
    EXPECT_FALSE(alarm->isAlarm);
    EXPECT_NEAR(alarm->alarm->color.a, 0.0f, 1e-3f);
    driver.RunSeconds(2.0);  // the breaks' gold credits and streaks end too
    EXPECT_EQ(E().GetScheduler().GetRoutineCount(), routines) << "the pulse routine ended";

    engine::Time::SetTimeScale(0.0f);
    Place(nullptr, 5.0f, {0.0f, 1.6f, -4.0f});
    // Contacts are still handled in frames with a time scale of 0, so the alarm is raised, but its
    // pulse needs game time.
    driver.RunFrames(2);
    EXPECT_TRUE(alarm->isAlarm) << "the trigger works while paused";
    driver.RunSeconds(2.0);
    EXPECT_NEAR(alarm->alarm->color.a, 0.0f, 1e-3f) << "but the pulse stands still";
    engine::Time::SetTimeScale(1.0f);
    // The same 0.45 s of game time as for the first pulse is enough again, and the 2 s spent
    // paused have not counted.
    driver.RunSeconds(0.45);
    EXPECT_GT(alarm->alarm->color.a, 0.05f);
}

// ---- owners that go first -----------------------------------------------------------------

TEST_F(Bricks, EffectsWhoseOwnerIsGoneEndQuietly) {
    prefs().SetInt(bulwark::RecorderKey::maxFortLv, 1);
    BootQuiet();
    // A tall brick cleared while it shrinks by one cell.
    Brick* tall = Place(BrickTemplates::kHigh, 3.0f, {0.0f, 4.8f, -40.0f});
    // The height of 6.4 is two cells, so the hit takes one and leaves the brick alive in the
    // middle of its shrinking when it is cleared.
    tall->GetTransform()->SetLocalScale({3.2f, 6.4f, 3.2f});
    tall->DoHit(10.0f);
    driver.RunFrames(2);
    tall->AllDestroied();
    // A hit flash on a brick that goes in the same frame.
    Brick* flashed = Place(nullptr, 5.0f, {4.0f, 1.6f, -40.0f});
    flashed->BrickAttacked(flashed->GetTransform());
    Pool::Give(flashed->GetGameObject());
    // A streak whose object goes mid-run.
    auto* line = bulwark::LineGold::Instance();
    GameObject* from = E().GetScenes().GetActiveScene()->CreateGameObject("from");
    // Beyond the top border the streak has the longest route, up to six legs, so it is surely
    // still under way when it is destroyed.
    from->GetTransform()->SetPosition({2.0f, 1.0f, -106.0f});
    line->GenerateLine(from->GetTransform());
    for (engine::Transform* t : line->lineParent->GetTransform()->GetChildren())
        if (t->GetGameObject()->IsActiveSelf()) E().Destroy(t->GetGameObject());
    // A ball destroyed while the removal zone waits to take it.
    Ball3D* ball = Ball({0.0f, 2.0f, -60.0f});
    ball->rig->velocity = {0.0f, 0.0f, 30.0f};
    E().Find("DestroyBall")->GetComponent<bulwark::DestroyBall>()->OnTriggerEnter(*ball->GetGameObject()->GetComponent<engine::Collider>());
    E().Destroy(ball->GetGameObject());
    // The waiting steps come due in these 3 s, after their owners have gone, and trouble would
    // show up as a logged warning.
    driver.RunSeconds(3.0);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace

namespace {

// ---- the fort's battle shot and the flat board's weapon ----------------------------------------

TEST_F(Bricks, ABattleShotCarriesTheFortsAttackAndDoublesItInPowerMode) {
    BootQuiet({{10, 3}});
    bulwark::ShootBall3D* weapon = Fort(10)->shootBall.Get();
    ASSERT_NE(weapon, nullptr);
    // The expected attack is worked out from the weapon's own base and bonus, so the test holds
    // whatever the numbers of a level 3 fort are.
    const float atk = bulwark::ShotDamage::Attack(weapon->shootAtack, weapon->pointAdd);
    auto shot = [&] {
        const std::size_t before = ActiveIn("ball3");
        weapon->BattleShoot();
        const auto balls = E().Get<engine::ObjectPool>().GetActive("ball3");
        EXPECT_EQ(balls.size(), before + 1);
        // The last ball in the active list is taken as the one just fired, which is why the count
        // is checked first.
        return balls.back();
    };
    GameObject* plain = shot();
    EXPECT_EQ(plain->GetTag(), "ownFort");
    EXPECT_FLOAT_EQ(plain->GetComponent<bulwark::BallAtk>()->atk, atk);
    const glm::vec3 v = plain->GetComponent<engine::Rigidbody>()->velocity;
    EXPECT_NEAR(glm::length(v), FieldLayout::BallLaunchSpeed(weapon->shootSpeed * 0.7f), 1e-3f);
    // For two vectors of length 1 a product above 0.999 means an angle of less than about 2.6
    // degrees.
    EXPECT_GT(glm::dot(glm::normalize(v), weapon->BallDirection()), 0.999f) << "along the fort's facing";

    auto* power = E().GetScenes().GetActiveScene()->CreateGameObject("aimArea")->AddComponent<bulwark::BattleTargetingSelf>();
    // The mode is switched on after the first shot, so the same weapon gives both the plain and
    // the doubled value.
    power->bowing = true;
    GameObject* strong = shot();
    EXPECT_FLOAT_EQ(strong->GetComponent<bulwark::BallAtk>()->atk, 2.0f * atk);
    EXPECT_TRUE(strong->GetComponent<Ball3D>()->speed->IsActiveSelf()) << "the power trail";
}

TEST_F(Bricks, TheFlatBoardsWeaponFiresBurstsAndDoubles) {
    BootQuiet();
    engine.GetTemplates().Register("Test/FlatBall", [](engine::Scene& scene) {
        GameObject* go = scene.CreateGameObject("FlatBall");
        go->AddComponent<engine::SphereCollider>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Without gravity the balls do not drop, and nothing but their speed moves them.
        body->useGravity = false;
        go->AddComponent<bulwark::BallAtk>();
        go->AddComponent<bulwark::Ball>();
        return go;
    });
    engine::Scene& scene = *E().GetScenes().GetActiveScene();
    GameObject* fort = scene.CreateGameObject("FlatFort");
    // This is far beyond the field's top border at z = -100, away from the bricks and forts.
    fort->GetTransform()->SetPosition({0.0f, 2.0f, -200.0f});
    // The two muzzles are created before the weapon is added, so they are there when it starts; a
    // double shot gives two balls.
    scene.CreateGameObject("generatePos", fort->GetTransform());
    scene.CreateGameObject("generatePos2", fort->GetTransform());
    auto* gun = fort->AddComponent<bulwark::ShootBall>();
    gun->ball = "Test/FlatBall";
    gun->shootNumber = 3;
    gun->shootRate = 1.0f;
    gun->shootDouble = true;
    gun->shootSwitch = true;
    driver.RunFrames(2);  // it starts at its first frame
    EXPECT_EQ(gun->ShotCount(), 1);
    // The burst fires at about 0, 0.1 and 0.2 s. The interval of 1 s then runs from its last shot,
    // so the count must still be 3 at about 1.12 s and reach 4 at about 1.24 s.
    driver.RunSeconds(0.22);
    EXPECT_EQ(gun->ShotCount(), 3) << "three shots 0.1 s apart";
    driver.RunSeconds(0.9);
    EXPECT_EQ(gun->ShotCount(), 3) << "then the interval";
    driver.RunSeconds(0.12);
    EXPECT_EQ(gun->ShotCount(), 4) << "and the next burst";
    std::vector<GameObject*> balls;
    for (engine::Transform* t : E().Find("BallParent")->GetTransform()->GetChildren())
        if (t->GetGameObject()->GetName().starts_with("FlatBall")) balls.push_back(t->GetGameObject());
    // Four shots have been fired by now: 4 x 2 = 8.
    EXPECT_EQ(balls.size(), 8u) << "two balls a shot";
    ASSERT_FALSE(balls.empty());
    EXPECT_NEAR(balls.front()->GetTransform()->GetLocalScale().x, 1.25f, 1e-4f);
    engine::Handle<GameObject> first(balls.front());
    // The first ball is about 1.24 s old already, so this takes it to 7.24 s, past its 7 s of
    // life.
    driver.RunSeconds(6.0);
    EXPECT_FALSE(first) << "a flat ball lives 7 s";
}

}  // namespace
