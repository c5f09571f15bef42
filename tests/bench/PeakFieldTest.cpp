#include "bench/lib/PeakFieldEngine.h"

#include <gtest/gtest.h>

// The engine's frame order must simulate the workload exactly as the flat loop does: a
// change to update order, time stepping or pool reuse shows up as a different checksum.
TEST(PeakField, EngineRunMatchesTheFlatLoop) {
    constexpr int kFrames = 900;
    const peakfield::Totals flat = peakfield::RunFlat(kFrames, 0);
    engine::Engine engine;
    engine.GetScenes().Register("PeakField", [](engine::Scene&) {});
    engine.GetScenes().LoadScene("PeakField");
    auto [field, logic] = peakfield::BuildField(engine);
    double bulletSum = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        engine.Frame(1.0 / 60.0);
        bulletSum += field->bulletsAlive;
    }
    EXPECT_GT(flat.kills, 0);
    EXPECT_EQ(field->kills, flat.kills);
    EXPECT_DOUBLE_EQ(field->gold, flat.gold);
    EXPECT_DOUBLE_EQ(bulletSum, flat.bulletFramesSum);
}

TEST(PeakField, FullRunGivesThePublishedChecksum) {
    const peakfield::Totals t = peakfield::RunFlat(3900, 300);
    EXPECT_EQ(t.kills, 549);
    EXPECT_NEAR(t.gold, 1169.37, 0.005);
}
