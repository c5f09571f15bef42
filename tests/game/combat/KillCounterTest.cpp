/*
 * Kills zombies in a booted scene and checks what the kills leave behind: the counter on the
 * canvas, its saved value, and the tombstones and coins taken from their pools. The frame's width
 * follows a kill at once, while the text counts up over later frames, so some values are read
 * straight after Kill and others after the driver has run. A saved count has to be set before the
 * boot that reads it.
 */
#include "engine/pool/ObjectPool.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyDeadCoin.h"
#include "game/combat/Tombstone.h"
#include "game/combat/ZombieDeadCountTips.h"
#include "game/foundation/DataManager.h"
#include "game/rewards/BoxawardSystem.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

using bulwark::ZombieDeadCountTips;

namespace {

/// The kill counter on the canvas, fed by real kills of zombies placed in the field.
class KillCounterTest : public testutil::CombatTest {
protected:
    ZombieDeadCountTips& counter() { return *ZombieDeadCountTips::Instance(); }
    engine::Text& text() { return *counter().CountTxt.Get(); }
    float FrameWidth() { return counter().parent->GetSizeDelta().x; }
    /// `n` zombies killed in one frame.
    void Kill(int n) {
        // No frame runs between the kills, so the counter sees one jump of n. The colour test
        // relies on this.
        for (int i = 0; i < n; ++i) Spawn({0.0f, 0.0f, -40.0f}, 1.0f)->SecendKill();
    }
    [[nodiscard]] bool IsExtra() const {
        // The squared distance covers all four channels, alpha included; below 1e-4 the colours
        // are within 0.01 of each other.
        const glm::vec4 d = ZombieDeadCountTips::Instance()->CountTxt->color - ZombieDeadCountTips::Instance()->ExtraColor;
        return glm::dot(d, d) < 1e-4f;
    }
};

}  // namespace

TEST_F(KillCounterTest, TheFrameWidensWithTheDigitsAtTheHundredthKill) {
    prefs().SetInt("deadZombieCount", 99);
    BootQuiet();
    EXPECT_EQ(text().text, "99");
    EXPECT_FLOAT_EQ(FrameWidth(), 80.0f);
    EXPECT_FLOAT_EQ(counter().sub->GetSizeDelta().y, 100.0f);
    Kill(1);
    // From 99 to 100 the count gains a digit, and the width goes from 80 to 120.
    EXPECT_FLOAT_EQ(FrameWidth(), 120.0f) << "at the kill, before the count-up shows it";
    driver.RunSeconds(0.5);
    EXPECT_EQ(text().text, "100");
    EXPECT_FLOAT_EQ(counter().sub->GetSizeDelta().x, 120.0f);
}

TEST_F(KillCounterTest, AJumpOfMoreThanFourCountsUpInTheExtraColour) {
    struct Case {
        int kills;
        bool extra;
    };
    // 4 and 5 sit on the two sides of the limit.
    for (Case c : {Case{1, false}, Case{4, false}, Case{5, true}, Case{12, true}}) {
        SCOPED_TRACE(c.kills);
        BootQuiet();
        // Read after the boot, so a case measures from its own start, whether or not earlier kills
        // were carried over.
        const int before = bulwark::DataManager::Instance()->deadZombieCount;
        Kill(c.kills);
        driver.RunSeconds(0.15);
        EXPECT_EQ(IsExtra(), c.extra) << "while counting up";
        // During the count-up the text may show any number between the old and the new count, so
        // just the bounds are checked. The exact value is due 0.95 s after the kills.
        const int shown = std::stoi(text().text);
        EXPECT_GE(shown, before);
        EXPECT_LE(shown, before + c.kills);
        driver.RunSeconds(0.8);
        EXPECT_EQ(text().text, std::to_string(before + c.kills));
        EXPECT_FALSE(IsExtra()) << "back to its colour at the end";
        EXPECT_FLOAT_EQ(text().GetTransform()->GetLocalScale().x, 1.0f) << "and to its size";
    }
}

TEST_F(KillCounterTest, TheChestsDotStaysHiddenBeforeTheFirstMilestoneAndTheCountersAreSavedOnLeaving) {
    BootQuiet();
    EXPECT_FALSE(counter().tips->IsActiveSelf());
    ASSERT_FALSE(bulwark::BoxawardSystem::Get().boxawardDatas.empty());
    ASSERT_GT(bulwark::BoxawardSystem::Get().boxawardDatas[0].Value1, 3) << "three kills reach no milestone";
    Kill(3);
    driver.RunFrames(1);
    EXPECT_FALSE(counter().tips->IsActiveSelf());
    // Turns the dot on with no milestone reached, so that CheckBox has something to hide. Without
    // this the next check would pass on a dot that was never shown.
    counter().ShowRedPoint();
    EXPECT_TRUE(counter().tips->IsActiveSelf());
    counter().CheckBox();
    EXPECT_FALSE(counter().tips->IsActiveSelf()) << "no milestone can be claimed";
    // Leaving the scene saves the counters with the chests' target.
    prefs().DeleteKey("NowTarget");
    engine.GetScenes().LoadScene(bulwark::kLoadingScene);
    driver.RunFrames(2);
    EXPECT_EQ(prefs().GetInt("deadZombieCount"), 3);
    // The key was deleted before the scene change, so finding it here shows that leaving wrote it.
    EXPECT_TRUE(prefs().HasKey("NowTarget"));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(KillCounterTest, TombstonesRiseSinkAndGoBackCoinsHopAndGoBack) {
    BootQuiet();
    auto& pools = engine.Get<engine::ObjectPool>();
    Spawn({2.0f, 0.0f, -40.0f}, 1.0f)->OnHit(2.0f);
    driver.RunSeconds(1.05);  // the death animation
    ASSERT_EQ(pools.GetActive("Tombstone").size(), 1u);
    ASSERT_EQ(pools.GetActive("Coin").size(), 1u);
    engine::GameObject* stone = pools.GetActive("Tombstone").front();
    engine::GameObject* coin = pools.GetActive("Coin").front();
    driver.RunSeconds(0.15);
    EXPECT_GT(coin->GetTransform()->GetPosition().y, 1.0f) << "the first hop, from the ground";
    EXPECT_LT(stone->GetTransform()->Find("look")->GetLocalPosition().y, 0.1f);
    driver.RunSeconds(0.6);
    EXPECT_NEAR(stone->GetTransform()->Find("look")->GetLocalPosition().y, 0.0f, 0.01f) << "risen";
    const float turned = coin->GetTransform()->GetEulerAngles().y;
    driver.RunSeconds(0.1);
    EXPECT_NE(coin->GetTransform()->GetEulerAngles().y, turned) << "it spins";
    // Hops of 0.8 s, a second's rest: the coin goes back 1.8 s after it came.
    driver.RunSeconds(1.0);
    // The coin was already out 1.05 s after the hit, so its 1.8 s end by 2.85 s at the latest. The
    // runs up to here add up to 2.9 s.
    EXPECT_EQ(pools.GetActive("Coin").size(), 0u);
    EXPECT_EQ(pools.GetActive("Tombstone").size(), 1u);
    // The appearance clip ends after 2.5 s and calls Hide, which sinks it 0.5 s more.
    driver.RunSeconds(1.25);
    // Clip and sinking take 3 s together, so the stone is due back by 4.05 s, and this check falls
    // at 4.15 s.
    EXPECT_EQ(pools.GetActive("Tombstone").size(), 0u);
    // Taken out again, each plays its appearance from the start.
    Spawn({2.0f, 0.0f, -40.0f}, 1.0f)->OnHit(2.0f);
    driver.RunSeconds(1.1);
    ASSERT_EQ(pools.GetActive("Tombstone").size(), 1u);
    EXPECT_LT(pools.GetActive("Tombstone").front()->GetTransform()->Find("look")->GetLocalPosition().y, 0.0f);
    EXPECT_EQ(pools.GetActive("Coin").size(), 1u);
}
