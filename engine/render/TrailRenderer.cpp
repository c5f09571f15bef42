/*
 * Records where an object has been and draws the path as a ribbon. LateUpdate drops expired points
 * and appends new ones at the back of a queue, so stamps rise from front to back. Collect walks
 * the queue backwards, turning each point's age into width and colour, and hands the result to
 * AddRibbon.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Ribbon.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace engine {

TrailRenderer::TrailRenderer() { SetDefaultMaterial(Material::Effect()); }

glm::vec3 TrailRenderer::GetPosition(int index) const {
    return index < 0 || index >= GetPositionCount() ? glm::vec3(0.0f) : points_.list[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Expire(double now) {
    while (!points_.list.empty() && now - points_.list.front().stamp > time) points_.list.pop_front();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::GameTime();
    // Runs before the emitting check, so a trail that has stopped emitting still shrinks away.
    Expire(now);
    if (!emitting) return;
    const glm::vec3 here = GetTransform()->GetPosition();
    if (points_.list.empty() || glm::distance(points_.list.back().position, here) >= minVertexDistance)
        points_.list.push_back({here, now});
}

glm::vec4 TrailRenderer::GetBoundingSphere() const {
    const glm::vec3 head = GetTransform()->GetPosition();
    // No points means nothing to draw, marked by a negative radius.
    if (points_.list.empty()) return {head, -1.0f};
    glm::vec3 lo(head), hi(head);
    for (const auto& p : points_.list) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    // Half the box diagonal, widened by half the broader end because the ribbon extends sideways
    // from its points.
    return {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + std::max(startWidth, endWidth) * 0.5f};
}

void TrailRenderer::Collect(RenderCollector& out) const {
    // A lifetime of zero would divide by zero in the age below.
    if (points_.list.empty() || time <= 0.0f) return;
    const double now = Time::GameTime();
    const glm::vec3 head = GetTransform()->GetPosition();
    std::vector<RibbonPoint> pts;
    pts.reserve(points_.list.size() + 1);
    auto add = [&](const glm::vec3& p, double stamp) {
        // With a lifetime of 0.5, a point dropped 0.25 seconds ago has age 0.5 and is midway
        // between start and end values. The clamp covers points past their time that have not been
        // removed yet.
        const float age = std::clamp(static_cast<float>((now - stamp) / time), 0.0f, 1.0f);
        pts.push_back({p, startWidth + (endWidth - startWidth) * age, startColor + (endColor - startColor) * age, age});
    };
    // Newest first, so the strip starts at the object.
    if (emitting && glm::distance(points_.list.back().position, head) > 1e-4f) add(head, now);
    for (auto it = points_.list.rbegin(); it != points_.list.rend(); ++it) add(it->position, it->stamp);
    // A single point draws nothing, as a ribbon needs two.
    AddRibbon(out, pts, GetSharedMaterial(), sortingOrder);
}

}  // namespace engine
