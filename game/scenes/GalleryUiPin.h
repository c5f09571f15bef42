#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Interface art (the league badges are built from the canvas's shapes) has no place on the
// gallery's world sheet, so each such piece stands on an overlay canvas and is pinned over a
// cell of the sheet: it moves and scales with the sheet as the camera pans.

namespace bulwark::scenes {

/// Keeps its interface element centred over `anchor` and `worldSize` world units tall
/// (its own height being `canvasSize` canvas units), every frame after the camera moved.
class GalleryUiPin : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> anchor;
    float worldSize = 1.0f;
    float canvasSize = 1.0f;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace bulwark::scenes
