#pragma once
#include <glm/vec4.hpp>

// Colour helpers of the art kit: every model is vertex-coloured, so its palette lives in code.

namespace bulwark::art {

/// Colour from hue (degrees, any value wraps), saturation and value (0..1).
[[nodiscard]] glm::vec4 Hsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);
/// The colour with its red, green and blue multiplied by `factor` (alpha kept), clamped to 0..1.
[[nodiscard]] glm::vec4 Shade(const glm::vec4& color, float factor);
/// Straight blend from a (t = 0) to b (t = 1).
[[nodiscard]] glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);
/// Colour from 0-255 channels, e.g. Rgb(255, 200, 40).
[[nodiscard]] glm::vec4 Rgb(int r, int g, int b, float alpha = 1.0f);

}  // namespace bulwark::art
