#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Back's overshoot is scaled for the in-out curve so that each half swings by the same ~10 %.
constexpr float kInOutBackScale = 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The elastic curve of Penner's easing equations: a decaying sine whose phase puts the end of
// the curve on a zero crossing.
struct Elastic {
    float amplitude;
    float period;
    float phase;

    Elastic(const EaseParams& p, float defaultPeriod) {
        period = p.period > 0.0f ? p.period : defaultPeriod;
        if (p.amplitude < 1.0f) {
            amplitude = 1.0f;
            phase = period / 4.0f;
        } else {
            amplitude = p.amplitude;
            phase = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
        }
    }
    // a * 2^(decay * u) * sin((u - s) * 2pi / p), the term both halves share. The out curve
    // uses it directly rather than mirroring the in curve: the two differ once a > 1.
    [[nodiscard]] float Wave(float u, float decay) const {
        return amplitude * std::exp2(decay * u) * std::sin((u - phase) * (2.0f * kPi) / period);
    }
};

float Curve(Ease ease, float t, const EaseParams& p) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            float u = 1.0f - t;
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InExpo: return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InBack: {
            float s = p.overshoot;
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            float s = p.overshoot, u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            float s = p.overshoot * kInOutBackScale;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InElastic: return -Elastic(p, 0.3f).Wave(t - 1.0f, 10.0f);
        case Ease::OutElastic: return Elastic(p, 0.3f).Wave(t, -10.0f) + 1.0f;
        case Ease::InOutElastic: {
            Elastic e(p, 0.45f);
            float u = 2.0f * t - 1.0f;
            return u < 0.0f ? -0.5f * e.Wave(u, 10.0f) : 0.5f * e.Wave(u, -10.0f) + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) noexcept {
    return Evaluate(ease, t, EaseParams{});
}

float Evaluate(Ease ease, float t, const EaseParams& params) noexcept {
    // The formulas reach their ends only approximately (Expo is 2^-10 off, Elastic a sine's
    // rounding), and a tween must land exactly on its target, so the ends are pinned here.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t, params);
}

}  // namespace engine
