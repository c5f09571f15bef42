#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// A flat picture in the 3-D scene (alarm areas, coin faces): a quad of `size` world units in
/// the object's XY plane, facing -Z, or turned to the camera when `billboard`. Unlit and blended.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    Sprite sprite;           ///< a plain sprite draws a flat coloured quad
    glm::vec4 color{1.0f};   ///< multiplies the material colour (faded by effects)
    glm::vec2 size{1.0f};
    bool billboard = false;
    bool flipX = false;
    bool flipY = false;

    [[nodiscard]] glm::vec4 GetBoundingSphere() const override;
    void Collect(RenderCollector& out) const override;
};

}  // namespace engine
