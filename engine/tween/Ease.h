#pragma once

namespace engine {

/// Easing curves for tweens, by name. Each maps progress t in [0, 1] to an eased fraction.
///
/// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, and t outside [0, 1] is
/// clamped first. In between, Back, Elastic and Bounce curves are not bounded by 0..1:
/// In/InOut Back and Elastic dip below 0, Out/InOut Back and Elastic overshoot above 1, and
/// the Bounce curves fall back between rebounds, so none of them is monotonic. A tween that
/// feeds them into a value with a hard range (alpha, a fill amount) must clamp it itself.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// The ease a tween gets when its caller names none.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// The number of `Ease` values, for tables over every curve.
constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

/// Shape settings of the Back and Elastic curves; the other curves ignore them.
struct EaseParams {
    float overshoot = 1.70158f;  ///< Back: how far past the ends the curve swings (1.70158 is about 10 %)
    float amplitude = 1.0f;      ///< Elastic: peak swing; values below 1 act as 1
    float period = 0.0f;         ///< Elastic: oscillation period in units of t; 0 means 0.3 (In, Out) or 0.45 (InOut)
};

/// The eased fraction for progress `t`, with the standard shape settings.
[[nodiscard]] float Evaluate(Ease ease, float t) noexcept;
/// The eased fraction for progress `t`, with the given Back and Elastic settings.
[[nodiscard]] float Evaluate(Ease ease, float t, const EaseParams& params) noexcept;

}  // namespace engine
