/*
 * Makes float RGBA colours from hues or byte channels and shades or blends them, as pure functions
 * with no shared state.
 */
#include "game/art/ArtColor.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace bulwark::art {

glm::vec4 Hsv(float hueDegrees, float saturation, float value, float alpha) {
    // fmod keeps the sign of its input, so a full turn is added and wrapped again: -30 becomes
    // 330, and h = 5.5 in the range 0 up to 6.
    const float h = std::fmod(std::fmod(hueDegrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float s = glm::clamp(saturation, 0.0f, 1.0f);
    const float v = glm::clamp(value, 0.0f, 1.0f);
    const float c = v * s;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = v - c;
    glm::vec3 rgb;
    switch (static_cast<int>(h)) {
        case 0: rgb = {c, x, 0}; break;
        case 1: rgb = {x, c, 0}; break;
        case 2: rgb = {0, c, x}; break;
        case 3: rgb = {0, x, c}; break;
        case 4: rgb = {x, 0, c}; break;
        default: rgb = {c, 0, x}; break;
    }
    return {rgb + glm::vec3(m), alpha};
}

glm::vec4 Shade(const glm::vec4& color, float factor) {
    return {glm::clamp(glm::vec3(color) * factor, glm::vec3(0.0f), glm::vec3(1.0f)), color.a};
}

// t is not clamped, and alpha is blended along with the colour.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

glm::vec4 Rgb(int r, int g, int b, float alpha) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, alpha};
}

}  // namespace bulwark::art
