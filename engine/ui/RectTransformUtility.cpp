/*
 * Converts between screen, world and rect space by casting a ray through a screen point and
 * meeting it with the rect's plane. The local-point and containment tests build on that world
 * point, and a failed hit passes up through them as false. The overloads without a camera take it
 * from EventCameraFor, where null selects the canvas overlay conversions.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, glm::vec2 screen) {
    return camera ? camera->ScreenPointToRay(screen) : Canvas::ScreenPointToRay(nullptr, screen);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return Canvas::WorldToScreen(nullptr, world);
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec3& world) {
    // The plane and the later local conversion use the Transform, so the layout must be current
    // first.
    rect.Sync();
    const Transform* t = rect.GetTransform();
    const Ray ray = ScreenPointToRay(camera, screen);
    const glm::vec3 normal = t->GetForward();
    const float denom = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::abs(denom) < 1e-8f) return false;
    // Distance along the ray to the plane: from z 0 straight along +Z to a plane at z 10 it is 10
    // / 1 = 10.
    const float distance = glm::dot(t->GetPosition() - ray.origin, normal) / denom;
    if (distance < 0.0f) return false;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const glm::vec3 p = rect.GetTransform()->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen,
                                                              glm::vec2& local) {
    return ScreenPointToLocalPointInRectangle(rect, screen, EventCameraFor(rect), local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen, const Camera* camera) {
    glm::vec2 local;
    // The && matters: local is not set when the ray misses the plane.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen) {
    return RectangleContainsScreenPoint(rect, screen, EventCameraFor(rect));
}

RectTransformUtility::Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& root,
                                                                                         RectTransform& child) {
    Bounds b;
    bool first = true;
    for (const glm::vec3& w : child.GetWorldCorners()) {
        const glm::vec3 p = root.InverseTransformPoint(w);
        // The first corner seeds both bounds, so the zero defaults do not count: corners from x 20
        // to 30 give 20 to 30, not 0 to 30.
        b.min = first ? p : glm::min(b.min, p);
        b.max = first ? p : glm::max(b.max, p);
        first = false;
    }
    return b;
}

const Camera* RectTransformUtility::EventCameraFor(const RectTransform& rect) {
    const Canvas* canvas = rect.GetRootCanvas();
    // Outside any enabled canvas the result is null as well, so such a rect is treated as overlay
    // space.
    return canvas ? canvas->GetCamera() : nullptr;
}

}  // namespace engine
