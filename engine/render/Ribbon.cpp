/*
 * Turns a row of points into a strip of quads, one per pair of neighbours. Each point gets a side
 * vector square to both the strip and the line of sight, and the quad corners lie half the point's
 * width to either side along it. Fewer than two points add nothing.
 */
#include "engine/render/Ribbon.h"

#include <glm/geometric.hpp>

namespace engine {

void AddRibbon(RenderCollector& out, std::span<const RibbonPoint> points, const Material& material, int sortingOrder) {
    const std::size_t n = points.size();
    if (n < 2) return;
    const CameraView& view = out.GetView();
    glm::vec3 center(0.0f);
    for (const auto& p : points) center += p.position;
    center /= static_cast<float>(n);

    // The side vector of each point: across the strip's direction and the line of sight.
    auto side = [&](std::size_t i) {
        // Inner points take their direction from both neighbours, so a bend is split between its
        // two segments; the end points have one segment to go by.
        const glm::vec3 a = points[i == 0 ? 0 : i - 1].position;
        const glm::vec3 b = points[i + 1 < n ? i + 1 : i].position;
        glm::vec3 t = b - a;
        glm::vec3 toEye = view.eye - points[i].position;
        glm::vec3 s = glm::cross(t, toEye);
        const float len = glm::length(s);
        // Coinciding neighbours or a strip pointing straight at the eye give a cross product near
        // zero, which must not be divided by.
        if (len < 1e-6f) return view.right;
        return s / len;
    };
    std::span<RenderVertex> v = out.AddTriangles((n - 1) * 6, material, sortingOrder, center);
    glm::vec3 prevSide = side(0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 nextSide = side(i + 1);
        const RibbonPoint& a = points[i];
        const RibbonPoint& b = points[i + 1];
        const glm::vec3 corners[4] = {a.position - prevSide * (a.width * 0.5f), b.position - nextSide * (b.width * 0.5f),
                                      b.position + nextSide * (b.width * 0.5f), a.position + prevSide * (a.width * 0.5f)};
        const glm::vec4 colors[4] = {a.color, b.color, b.color, a.color};
        const glm::vec2 uvs[4] = {{a.u, 1.0f}, {b.u, 1.0f}, {b.u, 0.0f}, {a.u, 0.0f}};
        RenderCollector::WriteQuad(&v[i * 6], corners, colors, uvs, -view.forward);
        // Carried over so that adjoining quads share exactly the same edge.
        prevSide = nextSide;
    }
}

}  // namespace engine
