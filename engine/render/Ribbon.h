#pragma once
#include "engine/render/RenderCollector.h"

#include <span>

namespace engine {

/// One point of a camera-facing strip.
struct RibbonPoint {
    glm::vec3 position;
    float width;
    glm::vec4 color;
    float u;  ///< texture coordinate along the strip
};

/// Adds a strip through `points` that always faces the collector's camera (lines and trails):
/// six vertices per segment, with the width of each point across it.
void AddRibbon(RenderCollector& out, std::span<const RibbonPoint> points, const Material& material, int sortingOrder);

}  // namespace engine
