#pragma once
#include "engine/backend/sdl/GlApi.h"
#include "engine/render/GuiDrawData.h"

#include <cstdint>
#include <string>

namespace engine {

/// Draws the immediate pass's triangles (GuiDrawData) over everything else: one shader
/// (colour times the pass's atlas), alpha blending, a scissor rectangle per command.
class GlGuiRenderer {
public:
    /// Builds the shader and buffers in the current context; false with the reason.
    bool Init(GlApi& gl, std::string& error);
    void Release();
    /// Draws `data` on a screen of `width` x `height` pixels; returns the draws made.
    int Draw(const GuiDrawData& data, int width, int height);

private:
    GlApi* gl_ = nullptr;
    GLuint program_ = 0;
    GLint screen_ = -1, texture_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint atlas_ = 0;
    std::uint64_t atlasVersion_ = 0;
};

}  // namespace engine
