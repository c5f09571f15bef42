#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/Gold.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"
#include "tests/common/CombatFixture.h"
#include "tests/common/LeaguePops.h"

#include "game/foundation/Conversion.h"
#include "engine/ui/Text.h"
#include <gtest/gtest.h>

#include <cmath>

using bulwark::BossChallenge;
using bulwark::EnemyType;
using bulwark::LogicState;
using bulwark::Progress;
using bulwark::Zombie;
using testutil::CombatTest;

namespace {

class Boss : public CombatTest {
protected:
    BossChallenge& challenge() { return *BossChallenge::Instance(); }
    Progress& progress() { return *Progress::Instance(); }
    /// Fills the bar: the boss challenge starts at once.
    void FillBar() { progress().UpdateValue(progress().maxValue); }
    /// The boss (or super boss) of the running phase, or null.
    Zombie* TheBoss() {
        for (const auto& h : generator().Zombies())
            if (Zombie* z = h.Get(); z && z->eType == EnemyType::Boss) return z;
        return nullptr;
    }
    /// The boss stands at the barrier and the bar runs out under it.
    void BossBreaksTheBarrier(Zombie* boss) {
        boss->GetTransform()->SetPosition({0.0f, 0.0f, -0.01f});
        driver.RunFrames(2);
        ASSERT_EQ(boss->State(), LogicState::COUNTDOWN);
        barrier().fillAmount = 0.005f;
        driver.RunFrames(2);
    }
    [[nodiscard]] double Stamp() { return prefs().GetFloat("challenge_fail_date", -1.0); }
};

}  // namespace

TEST_F(Boss, AFullBarClearsTheFieldWithoutRewardThenTheBossComesAfterTheWarning) {
    BootQuiet();
    Zombie* elite = generator().GenerateEliteZombie();
    ASSERT_NE(elite, nullptr);
    Spawn({2.0f, 0.0f, -40.0f}, 50.0f);
    Spawn({0.0f, 0.0f, -0.01f}, 50.0f);  // at the barrier: it starts draining
    driver.RunFrames(2);
    ASSERT_TRUE(barrier().isCountDown);
    const float gold = GoldNow();
    FillBar();
    EXPECT_TRUE(challenge().inChallenge);
    EXPECT_TRUE(generator().IsBossPhase());
    EXPECT_TRUE(generator().Zombies().empty());
    EXPECT_EQ(GoldNow(), gold) << "the clear pays nothing";
    EXPECT_EQ(generator().maxEliteNum.x, 0.0f) << "a cleared elite is no longer counted alive";
    EXPECT_FALSE(barrier().isCountDown) << "the barrier stops draining for the cleared zombies";
    EXPECT_FALSE(barrier().HasFailAction());
    EXPECT_TRUE(challenge().warningImg->IsActiveSelf());
    driver.RunSeconds(2.9);
    EXPECT_EQ(TheBoss(), nullptr);
    driver.RunSeconds(0.2);
    Zombie* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(challenge().warningImg->IsActiveSelf());
    EXPECT_TRUE(challenge().BossHp->IsActiveSelf());
    EXPECT_NEAR(boss->GetTransform()->GetPosition().z, -100.0f, 1.0f);
    // b = 300 / 47 at league 0; health (b / 3 + 1.5 b / 3 x 6.5) x 5, table factor 1.
    const float b = 300.0f / 47.0f;
    EXPECT_NEAR(boss->maxHp, (b / 3.0f + 1.5f * b / 3.0f * 6.5f) * 5.0f, 1e-2f);
    EXPECT_FALSE(generator().IsWaving());
    FillBar();  // a full bar again while the fight runs changes nothing
    EXPECT_EQ(TheBoss(), boss);
}

TEST_F(Boss, KillingTheBossRaisesTheLeagueAndTheWavesComeBackFiveSecondsLater) {
    BootQuiet();
    FillBar();
    driver.RunSeconds(3.1);
    Zombie* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    boss->OnHit(boss->maxHp * 0.25f);
    EXPECT_NEAR(challenge().slider, 0.75f, 1e-4f);
    const double killedAt = engine::Time::GameTime();
    boss->OnHit(boss->maxHp);
    EXPECT_EQ(prefs().GetInt("league"), 1);
    EXPECT_EQ(prefs().GetInt("maxLeague"), 1);
    EXPECT_EQ(prefs().GetInt("PassLevel"), 1);
    EXPECT_EQ(prefs().GetInt("CurrentLevel"), 2);
    EXPECT_EQ(prefs().GetInt("bossbtn_state"), 1);
    EXPECT_EQ(prefs().GetInt("IsMove"), 1);
    EXPECT_EQ(prefs().GetInt("KillBossCount"), 1);
    EXPECT_EQ(Stamp(), 0.0);
    EXPECT_FALSE(challenge().inChallenge);
    EXPECT_FALSE(challenge().BossHp->IsActiveSelf());
    EXPECT_EQ(progress().value, 0.0f);
    EXPECT_EQ(progress().maxValue, bulwark::League::Instance()->leagueTarget[1]);
    const float coin = bulwark::SunFlower::Instance()->GetCoin();
    EXPECT_GT(coin, 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(prefs().GetFloat("BossChallengeAward")), coin * 720.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(prefs().GetFloat("BossChallengeRankAward")), coin * 1440.0f);
    // The reward pops open when the boss's death has played and pause the game: the waves come
    // back after 5 s of play in all, counted in game time from the kill.
    ASSERT_TRUE(driver.RunUntil([this] { return engine.Find("Canvas/BossChallengePop(Clone)") != nullptr; }, 10.0));
    EXPECT_FALSE(generator().IsWaving());
    EXPECT_EQ(testutil::ClaimLeaguePops(engine, driver), 3) << "the boss reward, the promotion and league 1's check-in";
    driver.RunUntil([killedAt] { return engine::Time::GameTime() - killedAt >= 4.9; }, 10.0);
    EXPECT_FALSE(generator().IsWaving());
    driver.RunSeconds(0.2);
    EXPECT_TRUE(generator().IsWaving());
}

TEST_F(Boss, ABossAtTheBarrierFailsTheChallengeAndTheRetryWaitsForItsButton) {
    engine.GetClock().SetWallClock(1700000000.25);  // a stamp with a fraction of a second
    BootQuiet();
    FillBar();
    driver.RunSeconds(3.1);
    BossBreaksTheBarrier(TheBoss());
    EXPECT_EQ(TheBoss(), nullptr);
    EXPECT_FALSE(challenge().inChallenge);
    EXPECT_TRUE(challenge().CheckBossChallengeFailed());
    EXPECT_EQ(prefs().GetInt("LoseCount"), 1);
    EXPECT_EQ(prefs().GetInt("gameFaildTimes"), 1);
    EXPECT_EQ(prefs().GetInt("league"), 0);
    // The stamp keeps its seconds (and their fraction) under its key.
    EXPECT_NEAR(Stamp(), BossChallenge::SecondsSince2019(), 0.1);
    EXPECT_NE(Stamp(), std::floor(Stamp()));
    EXPECT_EQ(challenge().GetCounterText(), "00:09");
    EXPECT_TRUE(challenge().challengeBtn->IsActiveSelf());
    EXPECT_FALSE(challenge().IsChallengeButtonReady());
    driver.RunSeconds(5.1);
    EXPECT_TRUE(generator().IsWaving()) << "the waves come back while the retry waits";
    EXPECT_TRUE(progress().ProgressFull());
    EXPECT_FALSE(challenge().inChallenge) << "a pending retry brings no boss by itself";
    challenge().OnChallengeBtnPressed();
    EXPECT_FALSE(challenge().inChallenge) << "not before the countdown ends";
    driver.RunSeconds(5.0);
    EXPECT_TRUE(challenge().IsChallengeButtonReady());
    challenge().OnChallengeBtnPressed();
    EXPECT_TRUE(challenge().inChallenge);
    EXPECT_FALSE(challenge().challengeBtn->IsActiveSelf());
    EXPECT_EQ(prefs().GetInt("BossFaild_GUIDE_1"), 1);
    driver.RunSeconds(3.1);
    EXPECT_NE(TheBoss(), nullptr);
}

TEST_F(Boss, ARestartResumesTheRetryCountdownFromTheStamp) {
    engine.GetClock().SetWallClock(1700000000.0);
    prefs().SetFloat("challenge_fail_date", BossChallenge::SecondsSince2019() - 4.0);
    BootQuiet();
    // 10 s countdown, 4 s gone (plus the boot's second) before the first step.
    EXPECT_TRUE(challenge().CheckBossChallengeFailed());
    EXPECT_EQ(challenge().GetCounterText().substr(0, 4), "00:0");
    EXPECT_LE(challenge().remainSeconds, 5.0f);
    EXPECT_GE(challenge().remainSeconds, 3.0f);
    driver.RunSeconds(6.0);
    EXPECT_TRUE(challenge().IsChallengeButtonReady());
}

TEST_F(Boss, ALightningSweepDuringTheWarningDoesNotCallTheBossOff) {
    BootQuiet();
    FillBar();
    driver.RunSeconds(1.0);
    cleaner().StartClear();
    driver.RunSeconds(4.0);  // the sweep out and back, past the boss's arrival
    EXPECT_FALSE(cleaner().inClear);
    ASSERT_NE(TheBoss(), nullptr);
    EXPECT_TRUE(challenge().inChallenge);
    EXPECT_FALSE(generator().IsWaving()) << "the sweep's end brings no waves into the boss fight";
}

TEST_F(Boss, ABarrierThatFallsDuringTheFightEndsTheChallengeAsAFailure) {
    BootQuiet();
    FillBar();
    driver.RunSeconds(3.1);
    ASSERT_NE(TheBoss(), nullptr);
    // The last zombie at the barrier is already gone when the bar runs out.
    Zombie::BarrierBroken({});
    EXPECT_EQ(TheBoss(), nullptr);
    EXPECT_FALSE(challenge().inChallenge);
    EXPECT_TRUE(challenge().CheckBossChallengeFailed());
    EXPECT_FALSE(challenge().BossHp->IsActiveSelf());
    EXPECT_FALSE(generator().IsBossPhase());
    driver.RunSeconds(5.1);
    EXPECT_TRUE(generator().IsWaving());
}

TEST_F(Boss, TheWavesComeBackEvenWhenAPopPausedTheGameAtTheResult) {
    BootQuiet();
    FillBar();
    driver.RunSeconds(3.1);
    Zombie* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    engine.GetClock().SetTimeScale(0.0f);  // a pop opened in the same frame
    boss->OnHit(boss->maxHp * 2.0f);
    driver.RunSeconds(10.0);
    EXPECT_FALSE(generator().IsWaving()) << "the restart waits in game time";
    engine.GetClock().SetTimeScale(1.0f);
    ASSERT_TRUE(driver.RunUntil([this] { return engine.Find("Canvas/BossChallengePop(Clone)") != nullptr; }, 10.0));
    EXPECT_EQ(testutil::ClaimLeaguePops(engine, driver), 3);  // the reward pops and league 1's check-in, which pause too
    driver.RunSeconds(5.1);
    EXPECT_TRUE(generator().IsWaving());
}

TEST_F(Boss, TheSuperBossStartsAtTheBarrierAndItsEndsLeaveTheRetryAlone) {
    prefs().SetInt("league", 5);
    prefs().SetInt("maxLeague", 5);
    BootQuiet();
    challenge().DoBossReChallenge();
    EXPECT_TRUE(challenge().inReChallenge);
    driver.RunSeconds(3.1);
    Zombie* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isReBoss);
    EXPECT_NEAR(boss->GetTransform()->GetPosition().z, 0.0f, 0.5f);
    // The previous league's base, x 1.2, no table factor.
    const float previous = bulwark::League::Instance()->leagueTarget[4] / (47.0f * 5.0f);
    EXPECT_NEAR(boss->maxHp, (previous / 3.0f + 1.5f * previous / 3.0f * 6.5f) * 5.0f * 1.2f, boss->maxHp * 1e-5f);
    boss->OnHit(boss->maxHp * 2.0f);
    EXPECT_FALSE(challenge().inReChallenge);
    EXPECT_EQ(prefs().GetInt("league"), 5) << "a super boss kill promotes nobody";
    EXPECT_FALSE(prefs().HasKey("BossChallengeAward")) << "nothing pending for the next start";
    EXPECT_FALSE(challenge().CheckBossChallengeFailed());
    // Its reward pop pauses the game until it is claimed: 1.2 x the last boss reward; with no
    // boss reward pop since the start, the one a boss reward pop would give now.
    driver.RunFrames(1);
    ASSERT_NE(engine.Find("Canvas/ChallengeReward(Clone)"), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const float reward = 1.2f * bulwark::SunFlower::Instance()->GetCoin() * 720.0f;
    ASSERT_GT(reward, 0.0f);
    EXPECT_EQ(engine.Find("Canvas/ChallengeReward(Clone)/bg/awardText")->GetComponent<engine::Text>()->text,
              "X" + bulwark::Conversion::StringUnit(reward));
    const float gold = bulwark::Gold::ReadBalance();
    EXPECT_EQ(testutil::ClaimLeaguePops(engine, driver), 1);
    EXPECT_NEAR(bulwark::Gold::ReadBalance() - gold, reward, reward * 1e-4f);
    // The last boss reward goes with the active challenge when the level bars swap.
    challenge().BossGold = 5000.0f;
    bulwark::Progress::Instance()->SliderRemove();
    driver.RunSeconds(1.6);
    EXPECT_FLOAT_EQ(bulwark::BossChallenge::Instance()->BossGold, 5000.0f);
    EXPECT_FLOAT_EQ(bulwark::Progress::ReChallengeGold(), 6000.0f);
    driver.RunSeconds(1.1);
    EXPECT_TRUE(generator().IsWaving());

    // At the barrier the super boss loses the fight but starts no retry countdown.
    challenge().DoBossReChallenge();
    driver.RunSeconds(3.1);
    BossBreaksTheBarrier(TheBoss());
    EXPECT_FALSE(challenge().inReChallenge);
    EXPECT_FALSE(challenge().CheckBossChallengeFailed());
    EXPECT_EQ(prefs().GetInt("LoseCount"), 1);
    driver.RunSeconds(1.1);
    EXPECT_TRUE(generator().IsWaving());
}

TEST_F(Boss, AWonBackLeagueLeavesNoAwardPending) {
    prefs().SetInt("league", 3);
    prefs().SetInt("maxLeague", 6);  // a downgrade took the player below the best league
    BootQuiet();
    FillBar();
    driver.RunSeconds(3.1);
    Zombie* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    boss->OnHit(boss->maxHp * 2.0f);
    EXPECT_EQ(prefs().GetInt("league"), 4);
    EXPECT_EQ(prefs().GetInt("maxLeague"), 6);
    EXPECT_FALSE(prefs().HasKey("BossChallengeAward"));
}

TEST_F(Boss, TheTopLeagueIsNotPassed) {
    prefs().SetInt("league", 45);
    prefs().SetInt("maxLeague", 45);
    BootQuiet();
    FillBar();
    driver.RunSeconds(3.1);
    Zombie* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    boss->OnHit(boss->maxHp * 2.0f);
    EXPECT_EQ(prefs().GetInt("league"), 45);
    driver.RunSeconds(5.1);
    EXPECT_TRUE(generator().IsWaving());
}
