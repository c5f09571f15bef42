/*
 * Scrolls a line renderer's texture in whole steps derived from the game time, so the component
 * keeps no counter.
 */
#include "game/foundation/FrameAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace bulwark {

void FrameAnimation::Awake() {
    if (auto* line = GetGameObject()->GetComponent<engine::LineRenderer>()) line->GetMaterial().SetTextureOffset(kProperty, offset);
}

void FrameAnimation::Update() {
    auto* line = GetGameObject()->GetComponent<engine::LineRenderer>();
    if (!line) return;
    // At 0.2 s, 0.2 / 0.07 floors to 2, an offset of 0.5. The step is not wrapped at four, so the
    // texture has to repeat.
    const float step = static_cast<float>(std::floor(engine::Time::GameTime() / frameInterval));
    line->GetMaterial().SetTextureOffset(kProperty, offset * step);
}

}  // namespace bulwark
