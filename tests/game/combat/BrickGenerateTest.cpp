/*
 * Runs the enemy spawner on a simulated clock and checks when enemies appear, where, of which kind
 * and with how much health. Tests that watch the wave loop start it with Boot, while those that
 * spawn enemies by hand use BootQuiet. TimePlus ties the two together: the loop moves it on with
 * its waves, and it decides the kind that GenerateSingleZombie makes. NewGame wipes the guide keys
 * before booting, so its test begins with the first guide holding the loop back.
 */
#include "game/combat/FieldLayout.h"
#include "game/progression/BossChallenge.h"
#include "game/tutorial/GuideController.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

using bulwark::BrickGenerate;
using bulwark::EnemyType;
using bulwark::FieldLayout;
using bulwark::Zombie;
using testutil::CombatTest;

class Waves : public CombatTest {};

TEST_F(Waves, RewardTableRunsFromTwoToOneHundredNinetyFive) {
    Boot();
    const auto& r = generator().rewardOneHealth;
    EXPECT_EQ((std::vector<int>(r.begin(), r.begin() + 13)), (std::vector<int>{2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 10}));
    EXPECT_EQ(r[49], 195);
    EXPECT_EQ(generator().offlineOneHealth, r);
}

TEST_F(Waves, FirstWaveFiveSecondsAfterTheStartThenEveryFive) {
    Boot();  // one second of play
    EXPECT_TRUE(generator().IsWaving());
    EXPECT_TRUE(generator().Zombies().empty());
    // Boot has already played 1 s, so this stops at 4.9 s, and the 0.2 s below crosses the 5 s
    // mark to 5.1 s.
    driver.RunSeconds(3.9);
    EXPECT_TRUE(generator().Zombies().empty()) << "no wave before 5 s";
    driver.RunSeconds(0.2);
    const std::size_t first = generator().Zombies().size();
    EXPECT_GE(first, 3u);
    EXPECT_LE(first, 5u);
    for (const auto& h : generator().Zombies()) {
        const glm::vec3 p = h->GetTransform()->GetPosition();
        bool onALane = false;
        const auto anchors = FieldLayout::SpawnAnchors();
        // The tolerance leaves room for movement since the spawn, which is at most about 0.1 s old
        // here.
        for (int i = 0; i < FieldLayout::kNormalLanes; ++i) onALane = onALane || glm::distance(p, anchors[i]) < 0.3f;
        EXPECT_TRUE(onALane) << "normal zombies take the lanes, not the last 17 anchors";
        EXPECT_EQ(h->GetGameObject()->GetName(), "Zombie1") << "the first waves are of the first kind";
    }
    // Now 10.1 s have passed in all: two waves, each adding 5 to the wave clock.
    driver.RunSeconds(5.0);
    EXPECT_FLOAT_EQ(generator().TimePlus, 10.0f);
}

TEST_F(Waves, NormalHealthFollowsTheLeagueBase) {
    Boot();
    driver.RunSeconds(20.0);
    const float b = BrickGenerate::HealthBase(0);
    EXPECT_FLOAT_EQ(b, 300.0f / 47.0f);
    int normals = 0;
    for (const auto& h : generator().Zombies()) {
        if (h->eType != EnemyType::Normal) continue;
        ++normals;
        // With b / 3 = 2.128, a normal enemy has a random factor of 0.5 to 1.5 and a fixed 0.5, so
        // its health runs from 0.532 to 1.596.
        EXPECT_GE(h->maxHp, 0.5f * b / 3.0f * 0.5f - 1e-4f);
        EXPECT_LE(h->maxHp, 1.5f * b / 3.0f * 0.5f + 1e-4f);
    }
    // Without this count the loop above would also pass on a field with no normal enemies.
    EXPECT_GT(normals, 6);
}

TEST_F(Waves, RestartingTheWavesNeverAddsASecondLoop) {
    Boot();
    // Every caller that may start the waves, while they already run.
    generator().GenerateNewBrick();
    generator().GenerateNewBrick();
    bulwark::GuideController::Instance()->NextStep();
    cleaner().StartClear();  // stops the waves and starts them again when the sweep is over
    driver.RunSeconds(3.5);
    generator().GenerateNewBrick();
    // The clock is read after the last restart, so the sweep's stop and start stay out of the
    // measured 30 s.
    const float clock = generator().TimePlus;
    driver.RunSeconds(30.0);
    // One loop: six waves in 30 s, each moving the wave clock by 5 (or 1 s after the stop).
    EXPECT_NEAR(generator().TimePlus - clock, 26.0f, 5.0f) << "two loops would move it twice as far";
}

TEST_F(Waves, KindsFollowTheWaveClock) {
    BootQuiet();
    std::vector<glm::vec3> anchors = generator().zombieInitPos;
    // The expected kinds fit 28 units of clock for each: 27.9 is still the first, 28 the second,
    // 195 / 28 = 6.96 the seventh, and 196 = 7 x 28 wraps round.
    for (auto [clock, kind] : {std::pair{0.0f, "Zombie1"}, {27.9f, "Zombie1"}, {28.0f, "Zombie2"}, {195.0f, "Zombie7"},
                               {196.0f, "Zombie1"}}) {
        generator().TimePlus = clock;
        Zombie* z = generator().GenerateSingleZombie(1.0f, 0, anchors);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->GetGameObject()->GetName(), kind) << clock;
    }
    // This reads what the last pair left behind: spawning at 196 also wrote the clock back to 0.
    EXPECT_EQ(generator().TimePlus, 0.0f) << "past the cycle the clock starts again";
}

TEST_F(Waves, FiftyEnemiesStopNormalSpawnsButNotElites) {
    BootQuiet();
    for (int i = 0; i < 50; ++i) Spawn({0.0f, 0.0f, -95.0f}, 1.0f);
    std::vector<glm::vec3> anchors = generator().zombieInitPos;
    EXPECT_EQ(generator().GenerateSingleZombie(1.0f, 0, anchors), nullptr);
    Zombie* elite = generator().GenerateEliteZombie();
    ASSERT_NE(elite, nullptr);
    EXPECT_EQ(elite->eType, EnemyType::Elite);
    // Fifty plus the elite: the refused normal spawn has left nothing in the list.
    EXPECT_EQ(generator().Zombies().size(), 51u);
}

TEST_F(Waves, ElitesComeThroughTheLastSevenAnchorsUpToTheCap) {
    BootQuiet();
    const auto anchors = FieldLayout::SpawnAnchors();
    for (int i = 0; i < 3; ++i) {
        Zombie* e = generator().GenerateEliteZombie();
        ASSERT_NE(e, nullptr);
        bool atAGate = false;
        // No frame has run since the spawn, so the elite still stands exactly on its anchor and a
        // tolerance of 0.001 is enough.
        for (int g = FieldLayout::kAnchorCount - 7; g < FieldLayout::kAnchorCount; ++g)
            atAGate = atAGate || glm::distance(e->GetTransform()->GetPosition(), anchors[g]) < 1e-3f;
        EXPECT_TRUE(atAGate);
        const float b = BrickGenerate::HealthBase(0);
        // With b / 3 = 2.128 the random factor of 0.5 to 1.5 scales just the second term, which
        // gives 9.04 to 22.87.
        EXPECT_GE(e->maxHp, b / 3.0f + 0.5f * b / 3.0f * 6.5f - 1e-3f);
        EXPECT_LE(e->maxHp, b / 3.0f + 1.5f * b / 3.0f * 6.5f + 1e-3f);
    }
    EXPECT_EQ(generator().GenerateEliteZombie(), nullptr) << "three alive is the most";
    EXPECT_FLOAT_EQ(generator().maxEliteNum.x, 3.0f);
}

TEST_F(Waves, EliteCycleOpensSixteenToTwentyFiveSecondsAfterTheStart) {
    Boot();
    auto elites = [&] {
        int n = 0;
        for (const auto& h : generator().Zombies()) n += h->eType == EnemyType::Elite;
        return n;
    };
    driver.RunSeconds(14.5);  // 15.5 s of play
    EXPECT_EQ(elites(), 0);
    // This reaches 25.5 s of play, just past the latest opening at 25 s.
    driver.RunSeconds(10.0);
    EXPECT_GE(elites(), 1);
}

class NewGame : public CombatTest {
protected:
    // The constructor runs before the test body, so the keys are gone by the time Boot starts the
    // guide.
    NewGame() {
        // A fresh save: no guide done.
        for (int i = 0; i < bulwark::kGuideCount; ++i)
            prefs().DeleteKey(bulwark::GuideDoneKey(static_cast<bulwark::GuideIndex>(i)));
    }
};

TEST_F(NewGame, TheFirstGuideHoldsTheWavesBackUntilItEnds) {
    Boot();
    auto* guide = bulwark::GuideController::Instance();
    EXPECT_EQ(guide->guideIndex, static_cast<int>(bulwark::GuideIndex::FirstBuy));
    EXPECT_FALSE(generator().IsWaving());
    generator().GenerateNewBrick();
    EXPECT_FALSE(generator().IsWaving()) << "nothing starts the waves while the first guide runs";
    driver.RunSeconds(10.0);
    EXPECT_TRUE(generator().Zombies().empty());

    // The guide's last panel: the purchases, the merge and the new-fort pop are behind it.
    guide->step = 8;
    guide->NextStep();
    EXPECT_EQ(guide->guideIndex, -1);
    EXPECT_TRUE(bulwark::GuideController::IsGuide(bulwark::GuideIndex::FirstBuy));
    EXPECT_TRUE(generator().IsWaving());
    // The 5 s delay of the first wave counts from the end of the guide; the 10 s played before it
    // do not shorten it.
    driver.RunSeconds(5.1);
    EXPECT_FALSE(generator().Zombies().empty());
}
