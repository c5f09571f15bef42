#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace bulwark {

/// Fades of the field's flat effects: a renderer's own material alpha (hit flashes, glows)
/// and a sprite's colour (the alarm). Both die with their target.
struct Fade {
    Fade() = delete;

    static engine::Tween& MaterialAlpha(engine::Renderer* renderer, float alpha, float seconds) {
        return engine::Tweens::DoValue<float>(
            renderer, [](engine::Renderer& r) { return r.GetSharedMaterial().GetAlpha(); },
            [](engine::Renderer& r, const float& a) { r.GetMaterial().SetAlpha(std::clamp(a, 0.0f, 1.0f)); }, alpha,
            seconds);
    }

    static engine::Tween& SpriteColor(engine::SpriteRenderer* sprite, const glm::vec4& color, float seconds) {
        return engine::Tweens::DoValue<glm::vec4>(
            sprite, [](engine::SpriteRenderer& s) { return s.color; },
            [](engine::SpriteRenderer& s, const glm::vec4& c) { s.color = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)); },
            color, seconds);
    }
};

}  // namespace bulwark
