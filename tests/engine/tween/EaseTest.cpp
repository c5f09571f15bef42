/*
 * Pins down the easing curves by sampling them. Some checks run over the whole enum by index:
 * exact ends, clamping and continuity. Others use the table of In, Out and InOut families to test
 * how those three relate, and the rest compare single curves with values worked out by hand or
 * with changed shape settings. Exact comparison is kept for results that must not drift, and a
 * small tolerance covers the rest.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Relies on the enum values running from 0 without gaps up to kEaseCount - 1.
Ease EaseAt(int i) { return Ease(i); }

// The family members, in the enum's In, Out, InOut order, for the mirror checks.
struct Family {
    Ease in, out, inOut;
};
// Linear belongs to no family and is left out. A row in the wrong order would make the mirror
// checks compare unrelated curves.
const Family kFamilies[] = {
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},          {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},       {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},          {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactlyAndClampsOutsideIt) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease ease = EaseAt(i);
        // Exact on purpose. A curve such as 2^(10(t-1)), which gives InExpo its 0.03125 at 0.5, is
        // still 1/1024 at 0, so the formula alone does not meet this.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f) << i;
        // Comparisons with NaN are false, so a clamp made only of "below 0" and "above 1" tests
        // would let it through.
        EXPECT_EQ(Evaluate(ease, NAN), 0.0f) << i;
        // 1/64 is exact in binary, so the sum does not drift and the loop does reach 1.
        for (float t = 0.0f; t <= 1.0f; t += 1.0f / 64.0f) EXPECT_TRUE(std::isfinite(Evaluate(ease, t))) << i;
    }
}

TEST(Ease, KnownValuesAtTheMiddle) {
    // Worked by hand: OutQuad at 0.25 is 1 - 0.75² = 0.4375, and InOutQuart at 0.75 is 1 - 0.5⁴ /
    // 2 = 0.96875. InBounce and OutBounce at 0.5 add up to 1, as mirrored curves must.
    const struct {
        Ease ease;
        float at;
        float value;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.at), c.value, 1e-5f) << int(c.ease) << " at " << c.at;
    // Every in-out curve is half-way at the middle.
    for (const auto& f : kFamilies) EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f) << int(f.inOut);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, OutMirrorsInAndInOutJoinsTheTwoHalves) {
    for (const auto& f : kFamilies) {
        for (float t = 0.0f; t <= 1.0f; t += 1.0f / 32.0f) {
            // Out is In turned half round about the centre: OutQuad at 0.25 equals 1 -
            // InQuad(0.75) = 1 - 0.5625 = 0.4375.
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << int(f.out) << " at " << t;
            if (f.in == Ease::InBack || f.in == Ease::InElastic) continue;  // their in-out halves use their own shape
            // Each half is a whole curve at half size. InOutQuad at 0.25 is 0.5 * InQuad(0.5) =
            // 0.125.
            float expected = t < 0.5f ? 0.5f * Evaluate(f.in, 2.0f * t) : 0.5f + 0.5f * Evaluate(f.out, 2.0f * t - 1.0f);
            EXPECT_NEAR(Evaluate(f.inOut, t), expected, 1e-5f) << int(f.inOut) << " at " << t;
        }
    }
}

TEST(Ease, PolynomialSineAndExpoCurvesRiseMonotonicallyTheOthersLeaveTheUnitRange) {
    const Ease monotonic[] = {Ease::Linear,     Ease::InQuad,  Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
                              Ease::InSine,     Ease::OutSine, Ease::InOutSine, Ease::InExpo,   Ease::OutExpo,
                              Ease::InOutExpo};
    for (Ease ease : monotonic) {
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            float value = Evaluate(ease, float(i) / 1000.0f);
            ASSERT_GE(value, previous) << int(ease) << " at " << i;
            ASSERT_LE(value, 1.0f) << int(ease) << " at " << i;
            previous = value;
        }
    }

    // Starts from 0 and 1, so a curve that stays inside the unit range returns just that pair, and
    // anything beyond it is real overshoot.
    auto range = [](Ease ease) {
        float lo = 0.0f, hi = 1.0f;
        for (int i = 1; i < 1000; ++i) {
            float v = Evaluate(ease, float(i) / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(range(Ease::InBack).first, -0.05f);
    EXPECT_GT(range(Ease::OutBack).second, 1.05f);
    EXPECT_LT(range(Ease::InOutBack).first, -0.05f);
    EXPECT_GT(range(Ease::InOutBack).second, 1.05f);
    EXPECT_LT(range(Ease::InElastic).first, -0.01f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.01f);
}

TEST(Ease, BackAndElasticTakeTheirShapeSettings) {
    EaseParams wide;
    wide.overshoot = 3.0f;
    EXPECT_LT(Evaluate(Ease::InBack, 0.5f, wide), Evaluate(Ease::InBack, 0.5f));
    // The curve is t³(s + 1) - t²s. With s = 3 at 0.5 that is 0.5 - 0.75 = -0.25, against about
    // -0.088 for the default.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, wide), 0.125f * 4.0f - 0.25f * 3.0f, 1e-6f);
    EaseParams none;
    none.overshoot = 0.0f;
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, none), Evaluate(Ease::OutCubic, 0.5f), 1e-6f) << "no overshoot is a cubic";

    // The defaults of the overload are the standard curve.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f)
        EXPECT_EQ(Evaluate(Ease::InOutElastic, t, EaseParams{}), Evaluate(Ease::InOutElastic, t));

    EaseParams strong;
    strong.amplitude = 2.0f;
    strong.period = 0.5f;
    float peak = 0.0f;
    for (int i = 1; i < 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutElastic, float(i) / 1000.0f, strong));
    EXPECT_GT(peak, 1.3f) << "a larger amplitude swings further";
    EXPECT_EQ(Evaluate(Ease::OutElastic, 1.0f, strong), 1.0f);
    // Sampled just after 0, because at 0 itself the result is fixed and would hide a sine phase
    // that does not fit the amplitude.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 1e-6f, strong), 0.0f, 1e-3f) << "the curve still starts from 0";
}

TEST(Ease, EveryCurveIsContinuous) {
    // A wrong offset in one branch of a piecewise curve (bounce, the in-out halves) shows as a
    // jump; no curve here is steeper than about 16 per unit of t.
    constexpr float step = 1e-4f;
    for (int i = 0; i < kEaseCount; ++i) {
        float previous = Evaluate(EaseAt(i), 0.0f);
        for (int k = 1; k <= 10000; ++k) {
            float value = Evaluate(EaseAt(i), float(k) * step);
            // The limit is 0.003 per step, while a slope of 16 moves only 0.0016. That leaves room
            // for the expo curves, which step by about 0.001 where their ends are set exactly.
            ASSERT_LT(std::abs(value - previous), 30.0f * step) << "ease " << i << " at " << float(k) * step;
            previous = value;
        }
    }
}
