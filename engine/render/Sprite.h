#pragma once
#include "engine/render/Material.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

/// A picture to draw on a quad: a region of a texture. Sprites are values; a default sprite
/// is a plain white square (texture 0).
struct Sprite {
    TextureId texture = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  ///< u0, v0, u1, v1 with v0 the top row
    glm::vec2 pixelSize{0.0f};              ///< natural size in pixels (0 for a plain sprite)
    std::string name;

    [[nodiscard]] bool IsPlain() const noexcept { return texture == 0; }
};

}  // namespace engine
