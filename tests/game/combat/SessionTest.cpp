#include "engine/core/Time.h"
#include "game/board/FortLevelUp.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Conversion.h"
#include "game/progression/BossChallenge.h"
#include "tests/common/CombatFixture.h"
#include "tests/common/LeaguePops.h"
#include "tests/common/NewFortPop.h"

#include <gtest/gtest.h>

#include <map>

using testutil::CombatTest;

namespace {

struct Outcome {
    int kills = 0;
    int losses = 0;
    float gold = 0.0f;
    float spent = 0.0f;
    int topLevel = 0;
    std::vector<int> board;
    bool operator==(const Outcome&) const = default;
};

}  // namespace

/// A player who, every few seconds, buys when the quick buy is affordable and merges the
/// first two equal forts on the board.
class Session : public CombatTest {
protected:
    void PlayerTurn() {
        testutil::CloseNewFortPop(driver);
        testutil::ClaimLeaguePops(engine, driver);
        auto& shop = *bulwark::ShootShop3D::Instance();
        // The promotion's gold lets the player buy enough to be offered a fort level-up.
        if (auto* offer = bulwark::FortLevelUp::Instance(); offer && offer->IsOpen())
            driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/closeBtn");
        if (!board().CheckFullFort() && bulwark::Gold::ReadBalance() > shop.curPrice) {
            driver.Tap("ShootShopBuy_Button");
            driver.RunFrames(1);
        }
        std::map<int, int> firstOfLevel;
        for (int i = 0; i < board().SlotCount(); ++i) {
            const int level = board().SlotLevel(i);
            if (level == 0 || board().goState[static_cast<std::size_t>(i)] != bulwark::Plantform3D::kIdle) continue;
            if (auto it = firstOfLevel.find(level); it != firstOfLevel.end()) {
                DragFort(i, it->second);
                return;
            }
            firstOfLevel[level] = i;
        }
    }

    Outcome Play(double seconds) {
        Boot();
        for (double t = 0.0; t < seconds; t += 3.0) {
            PlayerTurn();
            driver.RunSeconds(3.0);
        }
        Outcome o;
        o.kills = prefs().GetInt("deadZombieCount");
        o.losses = prefs().GetInt("LoseCount");
        o.gold = bulwark::Gold::ReadBalance();
        o.spent = bulwark::Conversion::ParseFloat(prefs().GetString("GlodCost", "0")).value_or(0.0f);
        o.topLevel = prefs().GetInt("maxFortLv", 1);
        o.board = Levels();
        return o;
    }
};

TEST_F(Session, TenMinutesOfBuyingAndMergingEarnGoldAndKillZombies) {
    const Outcome o = Play(600.0);
    EXPECT_GT(o.kills, 300);
    EXPECT_GT(o.gold + o.spent, 1000.0f + 500.0f) << "gold earned beyond the starting 1000";
    EXPECT_GT(o.spent, 500.0f) << "the player kept buying";
    EXPECT_GE(o.topLevel, 4) << "merging reached higher levels";
    // A boss fight or a promotion's pops at the very end: the player plays on until the waves are back.
    for (int turn = 0; turn < 40 && !generator().IsWaving(); ++turn) {
        PlayerTurn();
        driver.RunSeconds(3.0);
    }
    EXPECT_TRUE(generator().IsWaving()) << "league " << prefs().GetInt("league") << ", boss phase " << generator().IsBossPhase();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(Session, AFixedSeedReplaysTheSameSession) {
    const Outcome first = Play(120.0);
    // A second run from the same start: a fresh save and the same seed. The save is wiped
    // once the main scene is gone, since the kill counter saves the counters as it goes.
    engine.GetScenes().LoadScene(bulwark::kLoadingScene);
    driver.RunFrames(2);
    prefs().DeleteAll();
    testutil::SettleTutorial(prefs());
    engine.GetRandom().Seed(engine::Random::kDefaultSeed);
    const Outcome second = Play(120.0);
    EXPECT_EQ(first, second);
    EXPECT_GT(first.kills, 0);
}

TEST_F(Session, ABoardWithoutFortsLosesAtTheBarrierAndTheWavesComeBack) {
    prefs().SetInt("MergeGuide", 0);  // no fort drops onto the empty board
    Boot();
    auto* pop = bulwark::BossChallenge::Instance()->gameFaildPop.Get();
    ASSERT_TRUE(driver.RunUntil([&] { return prefs().GetInt("LoseCount") == 1; }, 120.0));
    EXPECT_TRUE(pop->IsActiveSelf());
    EXPECT_TRUE(generator().Zombies().empty());
    EXPECT_FALSE(generator().IsWaving());
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), 1000.0f) << "gold stays as it was";
    driver.RunSeconds(3.05);
    EXPECT_TRUE(generator().IsWaving()) << "the waves restart 3 s after the loss";
    ASSERT_TRUE(driver.RunUntil([&] { return prefs().GetInt("LoseCount") == 2; }, 120.0)) << "and the game goes on";
}
