/*
 * Drives the glow from one endless routine started on each activation, easing size and alpha
 * towards zero by a share of what remains each frame. From 1.1 down to 0.2 takes about 1.7 s.
 */
#include "game/foundation/FivePs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace bulwark {

namespace {

constexpr glm::vec2 kFullSize{1.1f, 1.1f};
constexpr float kRestartSize = 0.2f;

}  // namespace

void FivePs::OnEnable() { StartRoutine(Pulse()); }

engine::Routine FivePs::Pulse() {
    auto* sprite = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sprite) co_return;
    if (!color_) color_ = sprite->color;
    const glm::vec4 c = *color_;
    sprite->size = kFullSize;
    sprite->color = c;
    for (;;) {
        // Capped at 1 so that a very long frame lands on zero instead of overshooting into
        // negative size.
        const float k = std::min(engine::Time::DeltaTime(), 1.0f);
        sprite->size += (glm::vec2(0.0f) - sprite->size) * k;
        sprite->color += (glm::vec4(c.r, c.g, c.b, 0.0f) - sprite->color) * k;
        if (sprite->size.x < kRestartSize) {
            sprite->size = kFullSize;
            sprite->color = c;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace bulwark
