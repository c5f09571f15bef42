#pragma once
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;
class Transform;

/// Conversions between screen pixels (y down), world space and UI rect spaces. A null
/// camera means overlay space (world units are screen pixels, y up); the overloads without
/// a camera use the camera of the rect's root canvas, which is what input should use.
struct RectTransformUtility {
    struct Bounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };

    /// The ray a screen point casts through `camera` (straight along +Z in overlay space).
    [[nodiscard]] static Ray ScreenPointToRay(const Camera* camera, glm::vec2 screen);
    /// A world point in screen pixels as `camera` sees it.
    [[nodiscard]] static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
    /// Where the ray through `screen` meets the plane of `rect`, in world space; false when
    /// the ray runs parallel to it or the plane lies behind the camera.
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                                   glm::vec3& world);
    /// As above, in `rect`'s local space (canvas units, y up, pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                                   glm::vec2& local);
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen, glm::vec2& local);
    /// Whether the screen point lies inside `rect` (its minimum edges included).
    [[nodiscard]] static bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen, const Camera* camera);
    [[nodiscard]] static bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen);
    /// The bounds of `child`'s corners in `root`'s local space.
    [[nodiscard]] static Bounds CalculateRelativeRectTransformBounds(const Transform& root, RectTransform& child);
    /// The camera input uses for `rect`: its root canvas's camera (null in overlay space).
    [[nodiscard]] static const Camera* EventCameraFor(const RectTransform& rect);
};

}  // namespace engine
