/*
 * Turns a list of points into a ribbon. Collect makes one RibbonPoint per point, with width,
 * colour and texture coordinate, and passes them to AddRibbon with the shared material. Collect
 * and GetBoundingSphere both read points through WorldPoint, so drawing and bounds agree on the
 * space used.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Ribbon.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

LineRenderer::LineRenderer() { SetDefaultMaterial(Material::Effect()); }

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= GetPositionCount()) {
        LogLine(LogLevel::Warning) << "line point " << index << " is outside its " << positions_.size() << " points";
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index < 0 || index >= GetPositionCount() ? glm::vec3(0.0f) : positions_[static_cast<std::size_t>(index)];
}

glm::vec3 LineRenderer::WorldPoint(std::size_t i) const {
    return useWorldSpace ? positions_[i] : GetTransform()->TransformPoint(positions_[i]);
}

glm::vec4 LineRenderer::GetBoundingSphere() const {
    // The negative radius stands for no extent, matching Collect, which adds nothing below two
    // points.
    if (positions_.size() < 2) return {0.0f, 0.0f, 0.0f, -1.0f};
    glm::vec3 lo(WorldPoint(0)), hi(lo);
    for (std::size_t i = 1; i < positions_.size(); ++i) {
        const glm::vec3 p = WorldPoint(i);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Half the box diagonal reaches its corners and half the wider end covers the thickness: a
    // line from x = 0 to 4 with width 1 gets radius 2.5.
    return {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + std::max(startWidth, endWidth) * 0.5f};
}

void LineRenderer::Collect(RenderCollector& out) const {
    const std::size_t n = positions_.size();
    if (n < 2) return;
    // A loop repeats its first point: 4 points give 5, and i % n wraps the last to point 0.
    const std::size_t count = loop ? n + 1 : n;
    std::vector<RibbonPoint> pts(count);
    float length = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        pts[i].position = WorldPoint(i % n);
        if (i > 0) length += glm::distance(pts[i].position, pts[i - 1].position);
        pts[i].u = length;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        pts[i].width = startWidth + (endWidth - startWidth) * t;
        pts[i].color = startColor + (endColor - startColor) * t;
        // Needs the total length, hence the second pass; when all points coincide it is 0 and t
        // stands in.
        if (textureMode == LineTextureMode::Stretch) pts[i].u = length > 0.0f ? pts[i].u / length : t;
    }
    Material m = GetSharedMaterial();
    AddRibbon(out, pts, m, sortingOrder);
}

}  // namespace engine
