#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class RectTransform;

/// The root of a UI tree: places its rectangle on the screen and scales reference pixels to
/// screen pixels. The UI system draws and hit-tests every enabled canvas.
///
/// Screen-space-camera mode (the default): the canvas is a plane `planeDistance` in front
/// of its camera (`worldCamera`, else the main camera), facing the same way, and scaled so
/// that it exactly fills the camera's viewport. UI elements therefore have world positions
/// in the scene's space, and a world offset moves an element as it moves a scene object.
/// Without any camera it falls back to the overlay placement.
///
/// Screen-space-overlay mode: world units are screen pixels (x right, y up, origin at the
/// bottom left of the screen) and the canvas covers the whole screen.
///
/// Scaling (`ScaleWithScreenSize`): the scale factor is screen pixels per canvas unit. With
/// `Expand` (the default) the whole reference resolution fits in the view; with `Shrink` it
/// covers the view; with `MatchWidthOrHeight` it blends between matching the width (0) and
/// the height (1) on a log scale. The canvas's own rect is the view in canvas units, centred
/// on its pivot (0.5, 0.5).
///
/// A canvas below another canvas is nested: it lays out as a normal element, and with
/// `overrideSorting` it draws (and takes input) in its own layer at `sortingOrder`.
class Canvas final : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceCamera, ScreenSpaceOverlay };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    Handle<Camera> worldCamera;  ///< null: Camera::Main()
    float planeDistance = 10.0f;  ///< world units in front of the camera
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{750.0f, 1334.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;  ///< 0 width .. 1 height, with MatchWidthOrHeight
    float scaleFactor = 1.0f;         ///< screen pixels per unit, with ConstantPixelSize
    bool overrideSorting = false;     ///< nested canvases only: draw in a layer of its own
    int sortingOrder = 0;             ///< layers draw in increasing order; ties keep creation order

    [[nodiscard]] RectTransform& GetRectTransform();
    [[nodiscard]] bool IsRootCanvas() const;
    /// This canvas when it is a root, else the outermost enabled canvas above it.
    [[nodiscard]] Canvas* GetRootCanvas();
    /// The camera the canvas stands in front of; null in overlay mode or without a camera.
    [[nodiscard]] Camera* GetCamera() const;
    /// Screen pixels per canvas unit (of the root canvas).
    [[nodiscard]] float GetScaleFactor();
    /// The view in canvas units.
    [[nodiscard]] glm::vec2 GetSize();
    /// The screen area the root canvas covers (top-left x, y, width, height).
    [[nodiscard]] UiRect GetPixelRect() const;
    /// The sorting order of the layer this canvas draws in.
    [[nodiscard]] int GetLayerSortingOrder();

    /// World points to screen pixels for the camera state of now: WorldToScreen for many
    /// points at the cost of one.
    struct Projector {
        bool perspective = false;  ///< through a camera (else the overlay mapping)
        glm::mat4 viewProjection{1.0f};
        UiRect pixelRect;
        float screenHeight = 0.0f;
        [[nodiscard]] glm::vec2 operator()(const glm::vec3& world) const;
    };
    [[nodiscard]] static Projector GetProjector(const Canvas* canvas);

    /// World point to screen pixels through `canvas`'s placement (overlay mapping for null).
    [[nodiscard]] static glm::vec2 WorldToScreen(const Canvas* canvas, const glm::vec3& world);
    /// The ray a screen point casts into the canvas's world (the camera's ray, or straight
    /// along +Z in overlay mode).
    [[nodiscard]] static Ray ScreenPointToRay(const Canvas* canvas, glm::vec2 screen);
    /// Screen pixels to a point in the canvas's own rect space (units, y up, centre origin).
    [[nodiscard]] glm::vec2 ScreenToCanvasPoint(glm::vec2 screen);
    /// A point in the canvas's rect space to screen pixels.
    [[nodiscard]] glm::vec2 CanvasToScreenPoint(glm::vec2 canvasPoint);

    /// Places a root canvas for the current screen and camera; writes only what changed.
    void UpdatePlacement();
    /// Creation order, for ties between layers of equal sorting order.
    [[nodiscard]] std::uint64_t GetCreationSerial() const noexcept { return serial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    [[nodiscard]] float ComputeScaleFactor(glm::vec2 viewPixels) const;
    std::uint64_t serial_ = 0;

private:
    Handle<RectTransform> rect_;  ///< the canvas's own rect, once looked up
    struct PlacementKey {
        const Camera* camera = nullptr;
        glm::mat4 cameraPose{1.0f};
        glm::vec4 view{0.0f};
        glm::vec4 lens{0.0f};
        glm::mat4 parentPose{1.0f};
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        glm::vec2 size{0.0f};
        bool operator==(const PlacementKey&) const = default;
    };
    PlacementKey placement_;  ///< what the last placement read and left
    bool placed_ = false;
    std::uint64_t placedFrame_ = 0;
    std::uint32_t placedVersion_ = 0;
    std::uint32_t placedCameraVersion_ = 0;
};

}  // namespace engine
