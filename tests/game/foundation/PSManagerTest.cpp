/*
 * Checks how PSManager hands pooled effects back on the booted main scene. An effect is spawned
 * from the pool and passed to DestroyGO, which leaves it active for 2 s and then returns it. The
 * tests step the time to just before and just after that moment. They also cover an object reused
 * while an earlier wait is still running, and the presence of the effect templates.
 */
#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/Templates.h"
#include "game/foundation/PSManager.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

using bulwark::PSManager;

namespace {

class PSManagerTest : public testutil::MainSceneTest {
protected:
    engine::ObjectPool& pools() { return engine.Get<engine::ObjectPool>(); }
};

}  // namespace

TEST_F(PSManagerTest, APooledEffectGoesBackTwoSecondsOfGameTimeLater) {
    Boot();
    PSManager& ps = *PSManager::Instance();
    for (const std::string& pool : {ps.AtkPS, ps.DestroyPS}) {
        SCOPED_TRACE(pool);
        // Read before the spawn. The final check wants one more, as when the pool has nothing
        // waiting and must make a new object: 0 before, 1 after its return.
        const int resting = pools().GetWaitingCount(pool);
        engine::GameObject* effect = pools().Spawn(pool, {0.0f, 1.0f, -20.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                   ps.parent->GetTransform());
        ASSERT_NE(effect, nullptr);
        ps.DestroyGO(effect);
        // 1.9 s is just short of the 2 s wait, and the further 0.2 s make 2.1 s, just past it.
        driver.RunSeconds(1.9);
        EXPECT_TRUE(effect->IsActiveSelf());
        driver.RunSeconds(0.2);
        EXPECT_FALSE(effect->IsActiveSelf());
        EXPECT_EQ(pools().GetWaitingCount(pool), resting + 1);
    }
}

// Pools hand the same object out again: a second use within the 2 s keeps its full time.
TEST_F(PSManagerTest, AnEffectTakenOutAgainGetsItsFullTime) {
    Boot();
    PSManager& ps = *PSManager::Instance();
    engine::GameObject* effect = pools().Spawn(ps.AtkPS, {0.0f, 1.0f, -20.0f});
    ps.DestroyGO(effect);
    driver.RunSeconds(1.0);
    // Returned by hand halfway, with 1 s of the first wait left. The next spawn must give the same
    // object, or the test would say nothing about reuse; hence the assertion.
    pools().Despawn(effect);
    engine::GameObject* again = pools().Spawn(ps.AtkPS, {0.0f, 1.0f, -20.0f});
    ASSERT_EQ(again, effect);
    ps.DestroyGO(again);
    // 2.5 s after the first DestroyGO but 1.5 s after the second: the old wait would have ended,
    // the new one has not. Another 0.6 s make 2.1 s and end it.
    driver.RunSeconds(1.5);
    EXPECT_TRUE(again->IsActiveSelf()) << "the first wait does not cut the second use short";
    driver.RunSeconds(0.6);
    EXPECT_FALSE(again->IsActiveSelf());
}

TEST_F(PSManagerTest, TheEffectTemplatesAreRegistered) {
    Boot();
    PSManager& ps = *PSManager::Instance();
    for (const std::string& path : {ps.LevelUp, ps.AtkPS, ps.DestroyPS, ps.AtkPS_Star, ps.DestroyPS_Star, ps.PackageOpen})
        EXPECT_TRUE(engine.GetTemplates().Has(path)) << path;
}
