#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// A ray in world space; `direction` is unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    [[nodiscard]] glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A view into the world. The camera looks along its transform's +Z with +Y up.
///
/// Screen points are in pixels of the screen (Application::screenWidth/Height), origin at
/// the top left, y down; the z of a screen point is the distance in front of the camera.
/// The viewport rectangle is normalised (0..1) with its origin at the bottom left, as is
/// usual for cameras; it can change at run time.
class Camera : public Behaviour {
public:
    struct Rect {
        float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    };

    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view height in world units
    Rect viewport;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int depth = 0;  ///< cameras draw in increasing depth
    bool clearDepthOnly = false;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  ///< layers this camera draws

    /// The first enabled camera tagged "MainCamera" (else the first enabled camera); may be null.
    [[nodiscard]] static Camera* Main();
    /// Every enabled camera, in the order they were enabled.
    [[nodiscard]] static std::vector<Camera*> AllCameras();

    [[nodiscard]] glm::vec2 GetScreenSize() const;
    /// The viewport in screen pixels: x, y of its top-left corner, width, height.
    [[nodiscard]] glm::vec4 GetPixelRect() const;
    [[nodiscard]] float GetAspect() const;
    [[nodiscard]] glm::mat4 GetViewMatrix() const;
    [[nodiscard]] glm::mat4 GetProjectionMatrix() const;

    [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    [[nodiscard]] glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    [[nodiscard]] Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The view-projection is rebuilt only when the pose, the lens or the screen changed:
    // health bars convert dozens of points a frame.
    struct Cache {
        glm::mat4 pose{0.0f};
        glm::vec4 lens{0.0f};
        glm::vec4 pixelRect{0.0f};
        bool ortho = false;
        float orthoSize = 0.0f;
        glm::mat4 view{1.0f};
        glm::mat4 viewProjection{1.0f};
    };
    const Cache& GetCache() const;
    mutable Cache cache_;
};

}  // namespace engine
