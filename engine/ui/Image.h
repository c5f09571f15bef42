#pragma once
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

/// A UI picture: a sprite (by id) or a flat colour over the whole rect, with rounded
/// corners, a partial fill for bars and cooldowns, and an optional rectangular hole.
///
/// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
/// 1 right, 2 top, 3 left (the sweep starts there and runs clockwise unless told not to).
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite;          ///< sprite id; empty draws a flat colour
    float cornerRadius = 0.0f;   ///< canvas units; 0 = square corners
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1.0f;     ///< 0..1
    bool fillClockwise = true;
    bool preserveAspect = false; ///< draw the sprite letterboxed in the rect at its own aspect
    /// A rectangle (in the rect's local space) left uncovered; input there passes through.
    bool hasHole = false;
    UiRect hole;

    /// The visible part of the rect as a polygon in normalised rect coordinates (0..1,
    /// origin bottom left), to be drawn as a triangle fan around vertex 0; the texture
    /// coordinates of a sprite are the same numbers. Empty when nothing is visible.
    [[nodiscard]] std::vector<glm::vec2> GetFillPolygon() const;
    /// The local rect the sprite is drawn in for a sprite of `spriteAspect` (width/height):
    /// the whole rect, or the centred letterbox with `preserveAspect`.
    [[nodiscard]] UiRect GetDrawRect(float spriteAspect) const;
    /// With a hole: the (up to four) local rects around it that are drawn; else the rect.
    [[nodiscard]] std::vector<UiRect> GetCoverRects() const;

    [[nodiscard]] bool IsRaycastLocationValid(glm::vec2 screen, const Camera* eventCamera) const override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
