/*
 * Turns a frame's GuiDrawData into OpenGL draws through one shader, one vertex array and one atlas
 * texture. Init must succeed first, and it stores a plain pointer to the GlApi, which therefore
 * has to outlive the renderer or its Release. Draw sends the atlas when its version changes,
 * refills both buffers, then issues a scissored draw per command that is still visible. It sets
 * the state it needs itself and afterwards turns blending and scissoring off and depth writes on.
 */
#include "engine/backend/sdl/GlGuiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Maps pixels with y down to clip space with y up: on an 800 x 600 screen, (200, 150) becomes
// (-0.5, 0.5).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Returns 0 with the driver's log in error on failure; the shader is already deleted then, so the
// caller has nothing to free.
GLuint CompileStage(GlApi& gl, GLenum type, const char* source, std::string& error) {
    const GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("immediate pass shader: ") + log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlGuiRenderer::Init(GlApi& gl, std::string& error) {
    gl_ = &gl;
    const GLuint vs = CompileStage(gl, GL_VERTEX_SHADER, kVertex, error);
    // The fragment stage is skipped after a vertex failure, so error keeps the first message.
    const GLuint fs = vs ? CompileStage(gl, GL_FRAGMENT_SHADER, kFragment, error) : 0;
    if (!vs || !fs) return false;
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vs);
    gl.AttachShader(program_, fs);
    gl.LinkProgram(program_);
    // Attached shaders are just flagged for deletion here and live on until the program goes.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "immediate pass shader does not link";
        return false;
    }
    screen_ = gl.GetUniformLocation(program_, "uScreen");
    texture_ = gl.GetUniformLocation(program_, "uTexture");

    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records the index buffer binding, so it must be bound before this line.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    using V = GuiDrawData::Vertex;
    const auto stride = static_cast<GLsizei>(sizeof(V));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(V, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(V, uv)));
    gl.EnableVertexAttribArray(2);
    // GL_TRUE scales the four colour bytes from 0..255 to 0..1 for the shader.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(V, color)));
    gl.BindVertexArray(0);
    // Makes a name without storage; Draw supplies the pixels.
    gl.GenTextures(1, &atlas_);
    return true;
}

void GlGuiRenderer::Release() {
    // A null gl_ means Init has not run or Release already has, so a second call does nothing. The
    // context must still be current.
    if (!gl_) return;
    if (atlas_) gl_->DeleteTextures(1, &atlas_);
    if (vbo_) gl_->DeleteBuffers(1, &vbo_);
    if (ibo_) gl_->DeleteBuffers(1, &ibo_);
    if (vao_) gl_->DeleteVertexArrays(1, &vao_);
    if (program_) gl_->DeleteProgram(program_);
    atlas_ = vbo_ = ibo_ = vao_ = program_ = 0;
    gl_ = nullptr;
}

int GlGuiRenderer::Draw(const GuiDrawData& data, int width, int height) {
    if (!gl_ || !program_ || data.Empty() || !data.atlasPixels || width <= 0 || height <= 0) return 0;
    GlApi& gl = *gl_;
    gl.BindTexture(GL_TEXTURE_2D, atlas_);
    // The atlas is re-sent on a version change, so new pixels under an old version would go
    // unnoticed.
    if (data.atlasVersion != atlasVersion_) {
        atlasVersion_ = data.atlasVersion;
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.atlasWidth, data.atlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      data.atlasPixels);
        // GL's default minifying filter expects mipmaps; without this the single-level atlas would
        // not be sampled properly.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Enable(GL_SCISSOR_TEST);
    gl.UseProgram(program_);
    gl.Uniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    gl.Uniform1i(texture_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(GuiDrawData::Vertex)),
                  data.vertices.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                  data.indices.data(), GL_STREAM_DRAW);
    int draws = 0;
    for (const GuiDrawData::Command& c : data.commands) {
        // The clip rectangle in GL's window coordinates (origin bottom-left).
        const int x0 = std::max(0, static_cast<int>(std::floor(c.clip.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(c.clip.y)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(c.clip.z)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(c.clip.w)));
        // Skips clips that are empty or off screen; a negative scissor size would be a GL error.
        if (x1 <= x0 || y1 <= y0) continue;
        // Edges round outwards to keep partly covered pixels. With height 600, clip (10.4, 20,
        // 50.2, 60) gives x 10 to 51 and y 20 to 60, so the scissor is (10, 540, 41, 40).
        gl.Scissor(x0, height - y1, x1 - x0, y1 - y0);
        // Indices already count from the start of the frame's vertices.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
        ++draws;
    }
    // A scissor left on would also cut later clears, and a closed depth mask would stop depth
    // clears.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
    return draws;
}

}  // namespace engine
