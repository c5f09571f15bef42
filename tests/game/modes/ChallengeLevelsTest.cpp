#include "game/modes/ChallengeLevels.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/modes/ChallengeSlider.h"
#include "game/modes/ChallengePop.h"

#include <gtest/gtest.h>

#include <string>

using bulwark::ChallengeLevelData;
using bulwark::ChallengeLevels;

TEST(ChallengeLevels, EveryLevelAsksLessThanTheShooterDealsBeforeTheLine) {
    for (const ChallengeLevelData& level : ChallengeLevels::All()) {
        SCOPED_TRACE(level.level);
        // The heaviest prefix of rows leaves the lowest-brick player at least a third in hand.
        EXPECT_GT(ChallengeLevels::Load(level), 0.0f);
        EXPECT_LT(ChallengeLevels::Load(level), 2.0f / 3.0f);
        // Row 0 starts in front of the warning line and the line in front of the shooter.
        EXPECT_LT(level.startZ + 0.5f * ChallengeLevels::kBrickSize, level.alarmZ);
        EXPECT_LT(level.alarmZ, level.lineZ);
        EXPECT_LT(level.lineZ, ChallengeLevels::kShooterZ - ChallengeLevels::kMuzzleOffset);
        // The wall fits between the side walls.
        EXPECT_LE(0.5f * static_cast<float>(level.cols) * ChallengeLevels::kCellPitch, ChallengeLevels::kWallX - 0.5f);
        EXPECT_GT(level.attack, 0.0f);
        EXPECT_GT(level.rate, 0.0f);
    }
}

TEST(ChallengeLevels, LevelsGetHarderAsTheyGo) {
    const auto& all = ChallengeLevels::All();
    for (std::size_t i = 1; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].level);
        EXPECT_EQ(all[i].level, static_cast<int>(i) + 1);
        EXPECT_GT(ChallengeLevels::TotalHealth(all[i]), ChallengeLevels::TotalHealth(all[i - 1]));
        EXPECT_GE(all[i].speed, all[i - 1].speed);
        EXPECT_GE(all[i].cols * all[i].rows, all[i - 1].cols * all[i - 1].rows);
    }
    // The end asks far more of the player than the start.
    EXPECT_GT(ChallengeLevels::Load(all.back()), 4.0f * ChallengeLevels::Load(all.front()));
}

TEST(ChallengeLevels, LevelOneStandsStraightAheadOfTheShooter) {
    // A shooter that is never turned fires along x = 0 and hits every brick of level 1.
    const ChallengeLevelData& one = ChallengeLevels::Get(1);
    for (const auto& brick : ChallengeLevels::Bricks(one)) EXPECT_FLOAT_EQ(brick.position.x, 0.0f);
    // Out-of-range levels are clamped.
    EXPECT_EQ(ChallengeLevels::Get(0).level, 1);
    EXPECT_EQ(ChallengeLevels::Get(99).level, 50);
}

TEST(ChallengeLevels, TheTagCheckRefusesABrickThatCanNeverBreak) {
    engine::Engine running;
    engine::Scene scene("check");
    engine::GameObject* level = scene.CreateGameObject("challenge");
    engine::GameObject* wall = scene.CreateGameObject("bricks", level->GetTransform());
    engine::GameObject* normal = scene.CreateGameObject("Brick_normal1", wall->GetTransform());
    normal->SetTag("Brick");
    std::string why;
    EXPECT_TRUE(ChallengeLevels::CheckBrickTags(*level, why)) << why;
    // An untagged obstacle is fine; a tagged one that is not a normal brick would block the win.
    scene.CreateGameObject("Stone1", wall->GetTransform());
    EXPECT_TRUE(ChallengeLevels::CheckBrickTags(*level, why)) << why;
    scene.CreateGameObject("Brick_steel1", wall->GetTransform())->SetTag("Brick");
    EXPECT_FALSE(ChallengeLevels::CheckBrickTags(*level, why));
    EXPECT_NE(why.find("Brick_steel1"), std::string::npos);
}

TEST(ChallengeStages, PointAddAndBonusTextsByPassedLevels) {
    struct Case {
        int maxUnLockLv;
        int stage;
        const char* cur;
        const char* next;
    };
    const Case cases[] = {
        {1, 0, "Current Attack Bonus:0%", "Next Attack Bonus:160%"},
        {12, 0, "Current Attack Bonus:0%", "Next Attack Bonus:160%"},
        {13, 1, "Current Attack Bonus:160%", "Next Attack Bonus:260%"},
        {25, 2, "Current Attack Bonus:260%", "Next Attack Bonus:360%"},
        {37, 3, "Current Attack Bonus:360%", "Next Attack Bonus:660%"},
        {48, 3, "Current Attack Bonus:360%", "Next Attack Bonus:660%"},
        {49, 4, "Current Attack Bonus:660%", "Next Attack Bonus:MAX"},
        {50, 4, "Current Attack Bonus:660%", "Next Attack Bonus:MAX"},
        {51, 4, "Current Attack Bonus:660%", "Next Attack Bonus:MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxUnLockLv);
        EXPECT_EQ(bulwark::ChallengeSlider::StageOf(c.maxUnLockLv), c.stage);
        std::string cur, next;
        bulwark::ChallengePop::BonusTexts(c.maxUnLockLv, false, bulwark::ChallengeSlider::kBonusPercent, cur, next);
        EXPECT_EQ(cur, c.cur);
        EXPECT_EQ(next, c.next);
    }
    std::string cur, next;
    bulwark::ChallengePop::BonusTexts(13, true, bulwark::ChallengeSlider::kBonusPercent, cur, next);
    EXPECT_EQ(cur, "机甲攻击加成:160%");
    EXPECT_EQ(next, "下一阶段加成:260%");
}
