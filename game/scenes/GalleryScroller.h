#pragma once
#include "engine/core/Component.h"

// The gallery's camera rig: the models, effects and pictures lie on one tall sheet, and
// this pans the camera over it the way a finger drags a page.

namespace bulwark::scenes {

/// Pans the camera on its object up and down the gallery sheet (the plane z = 0, the camera
/// looking along +z): a drag moves the sheet with the pointer and a flick glides on; Down,
/// Space or Page Down page down, Up or Page Up page up, Home and End go to the ends. The
/// camera never leaves [bottomY, topY].
class GalleryScroller : public engine::Behaviour {
public:
    float topY = 0.0f;      ///< highest camera height (the sheet's top screen)
    float bottomY = 0.0f;   ///< lowest camera height
    float decelerationRate = 0.08f;  ///< share of a flick's speed kept after one second

    /// Jumps to camera height `y` (clamped) and stops any glide.
    void JumpTo(float y);
    /// Glides to camera height `y` (clamped).
    void GlideTo(float y);
    [[nodiscard]] float GetY() const;
    /// World units of the sheet per screen pixel, at the camera's current lens and screen.
    [[nodiscard]] float UnitsPerPixel() const;
    /// World height of the sheet that one screen shows.
    [[nodiscard]] float ViewHeight() const;

    void Update() override;

private:
    void SetY(float y);

    bool dragging_ = false;
    float lastPointerY_ = 0.0f;
    float velocity_ = 0.0f;  ///< world units per second (camera y)
    bool gliding_ = false;
    float glideTarget_ = 0.0f;
};

}  // namespace bulwark::scenes
