#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>

namespace engine {

class Camera;
class Canvas;
class RectTransform;

/// Something drawn in a UI rectangle: the base of Image, Text and RenderTargetImage.
///
/// Drawn while enabled and active, inside an enabled canvas, in hierarchy order (a parent
/// before its children, siblings in order: the last child is on top). Takes pointer input
/// when `raycastTarget` is set and the point passes `IsRaycastLocationValid`.
class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};  ///< RGBA, 0..1, set by the game and its tweens
    /// Multiplies `color` when drawn; the colour transition of a Selectable and the check
    /// mark of a Toggle set it, so the game's own `color` stays as it set it.
    glm::vec4 tint{1.0f};
    bool raycastTarget = true;
    /// A per-point input filter: null lets the whole rect take input; false at a point lets
    /// input through to whatever lies below there (a mask with a hole).
    std::function<bool(glm::vec2 screen)> raycastFilter;

    [[nodiscard]] RectTransform* GetRectTransform() const;
    /// The root canvas it is drawn on; null outside any canvas.
    [[nodiscard]] Canvas* GetCanvas() const;
    /// Corners in screen pixels: bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<glm::vec2, 4> GetScreenCorners() const;
    /// Screen-space bounds (x, y of the top left corner).
    [[nodiscard]] UiRect GetScreenRect() const;
    /// `color` times `tint`.
    [[nodiscard]] glm::vec4 GetTintedColor() const noexcept { return color * tint; }

    /// Whether a hit at `screen` (already inside the rect) counts; `eventCamera` is the
    /// canvas's camera (null in overlay mode). Override for shaped input.
    [[nodiscard]] virtual bool IsRaycastLocationValid(glm::vec2 screen, const Camera* eventCamera) const;

    void Awake() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
