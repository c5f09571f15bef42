/*
 * Pins the raw output of the generator and checks the draws built on it: replay from a seed,
 * integer ranges without their top, inclusive float ranges and chance. Each test makes its own
 * Random, and the fixed seeds make the statistical bounds repeatable. A seed taken from entropy is
 * compared only with its own replay.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// Mixes four kinds of draw, 200 values in all, so two runs match only if each kind uses up the
// same amount of generator state.
std::vector<float> MixedDraws(Random& random) {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(float(random.Range(0, 1000)));
        draws.push_back(random.Range(-2.5f, 7.0f));
        draws.push_back(random.Value());
        draws.push_back(random.Chance(0.5f) ? 1.0f : 0.0f);
    }
    return draws;
}

}  // namespace

TEST(Random, TheGeneratorMatchesThePublishedPcg32Output) {
    // pcg32 seeded with state 42 on stream 54, the reference implementation's demo output:
    // if this changes, every saved seed replays differently.
    Random random(42);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) EXPECT_EQ(random.NextU32(), value);
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
    Random a(1234), b(1234), c(1235);
    auto first = MixedDraws(a);
    EXPECT_EQ(first, MixedDraws(b));
    EXPECT_NE(first, MixedDraws(c));
    a.Seed(1234);
    EXPECT_EQ(a.CurrentSeed(), 1234u);
    EXPECT_EQ(first, MixedDraws(a));

    Random entropy;
    std::uint64_t seed = entropy.SeedFromEntropy();
    EXPECT_EQ(entropy.CurrentSeed(), seed);
    auto drawn = MixedDraws(entropy);
    Random replay(seed);
    EXPECT_EQ(drawn, MixedDraws(replay)) << "the returned seed replays the run";
}

TEST(Random, IntRangeCoversTheBottomAndNeverReachesTheTop) {
    Random random(7);
    const struct {
        int min, max;
    } ranges[] = {{0, 3}, {-2, 2}, {1, 101}, {4, 6}, {0, 1}};
    for (auto r : ranges) {
        // One counter for each value, found by v - min: in {-2, 2} the value -2 lands in slot 0
        // and 1 in slot 3.
        std::vector<int> counts(std::size_t(r.max - r.min), 0);
        for (int i = 0; i < 20000; ++i) {
            int v = random.Range(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LT(v, r.max);
            ++counts[std::size_t(v - r.min)];
        }
        // Every value shows up, near evenly (the seed is fixed, so this cannot flake).
        double expected = 20000.0 / double(counts.size());
        // For {1, 101} there are 100 values with 200 draws expected each, so 150 to 250 pass.
        for (std::size_t k = 0; k < counts.size(); ++k)
            EXPECT_NEAR(counts[k], expected, expected * 0.25) << "value " << r.min + int(k);
    }
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit in an int, so a signed subtraction would overflow.
        int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

// Reversed bounds are not swapped here, unlike in the float form, which accepts {5, 1} as the
// interval from 1 to 5.
TEST(Random, AnEmptyOrReversedIntRangeGivesItsMinimum) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-1, -9), -1);
}

TEST(Random, FloatDrawsStayWithinTheirInclusiveBounds) {
    Random random(11);
    // In the pair near 1e16 neighbouring floats lie about a billion apart, so rounding could carry
    // a draw past a bound.
    const struct {
        float a, b;
    } ranges[] = {{0.0f, 1.0f}, {1.5f, 2.5f}, {0.1f, 0.7f}, {-30.0f, 30.0f}, {1.4214e16f, 2.5457e16f}, {5.0f, 1.0f}};
    for (auto r : ranges) {
        float lo = std::min(r.a, r.b), hi = std::max(r.a, r.b);
        // Both start at the opposite end, so the draws must pull them apart: for {0, 1} below 0.01
        // and above 0.99.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            float v = random.Range(r.a, r.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Draws spread over the whole range rather than bunching at one end.
        EXPECT_LT(seenLo, lo + (hi - lo) * 0.01f);
        EXPECT_GT(seenHi, hi - (hi - lo) * 0.01f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 20000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, ChanceHonoursItsProbability) {
    Random random(5);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        ASSERT_FALSE(random.Chance(0.0f));
        ASSERT_FALSE(random.Chance(-1.0f));
        ASSERT_TRUE(random.Chance(1.0f));
        hits += random.Chance(0.2f) ? 1 : 0;
    }
    // 20000 draws at 0.2 give 4000 hits on average; 300 is more than five standard deviations of
    // about 57.
    EXPECT_NEAR(hits, 4000, 300);
}
