#pragma once
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A UI rect in which a camera's view is shown (3-D models inside a panel). The renderer
/// draws what `camera` sees into this graphic's screen rect, in its place in the UI draw
/// order, tinted by the colour; that camera is not drawn on its own elsewhere.
class RenderTargetImage final : public Graphic {
public:
    Handle<Camera> camera;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  ///< the part of the camera's image shown (x, y, w, h)

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
