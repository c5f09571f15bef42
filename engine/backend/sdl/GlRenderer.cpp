/*
 * Draws a RenderFrame with OpenGL: camera views with a lit shader, then the overlay of images and
 * text with a second shader, then the immediate pass. Init comes first, then SetFont for text; a
 * frame runs BeginFrame, DrawScene, EndFrame. Meshes and textures are uploaded on first use and
 * again when their version changes, while glyphs are rasterised into a CPU atlas whose changed
 * rows are sent before drawing. boundTexture_ remembers what Draw last bound on unit 0, and code
 * that binds behind its back resets it to -1.
 */
#include "engine/backend/sdl/GlRenderer.h"

#include "engine/backend/sdl/TtfFont.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/Utf8Text.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// uTexST holds the texture scale in xy and the offset in zw: with scale 2 and offset 0.5, a
// coordinate of 0.25 becomes 1.0.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv * uTexST.xy + uTexST.zw;
}
)";

// For glyphs the red channel is coverage, so it becomes alpha under plain white. uLightDir points
// the way the light travels, hence the minus sign, and normals of back faces are flipped so that
// both sides can be lit. Emissive is added after lighting, so it shows on unlit materials too.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform int uUnlit;
uniform int uGlyph;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 tex = texture(uTexture, vUv);
    if (uGlyph != 0) tex = vec4(1.0, 1.0, 1.0, tex.r);
    vec4 base = vColor * uColor * tex;
    vec3 rgb = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDir), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    fragColor = vec4(rgb + uEmissive, base.a);
}
)";

// Positions are pixels with y down, flipped into clip space here. vScreen carries the pixel
// position on for the clip test, while shape, fill and clip are flat because the six vertices of a
// quad hold the same values.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vScreen;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vClip;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vScreen = aPosition;
    vShape = aShape;
    vFill = aFill;
    vClip = aClip;
}
)";

// Images and glyphs in one shader: shape.xy is the half size in local pixels, shape.z the
// corner radius, shape.w 1 for glyph coverage; fill is (method, amount, origin, clockwise).
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vScreen;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vClip;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    if (vScreen.x < vClip.x || vScreen.y < vClip.y || vScreen.x > vClip.z || vScreen.y > vClip.w) discard;
    vec2 size = max(vShape.xy * 2.0, vec2(1e-4));
    vec2 t = vLocal / size;
    int method = int(vFill.x + 0.5);
    int origin = int(vFill.z + 0.5);
    float amount = vFill.y;
    if (method == 1) {
        float f = origin == 0 ? t.x : 1.0 - t.x;
        if (f > amount) discard;
    } else if (method == 2) {
        float f = origin == 0 ? 1.0 - t.y : t.y;
        if (f > amount) discard;
    } else if (method == 3) {
        vec2 p = vec2(t.x - 0.5, 0.5 - t.y);
        float start = origin == 0 ? -1.5707963 : (origin == 1 ? 0.0 : (origin == 2 ? 1.5707963 : 3.1415927));
        float a = atan(p.y, p.x) - start;
        if (vFill.w > 0.5) a = -a;
        a = mod(a, 6.2831853);
        if (a > amount * 6.2831853) discard;
    }
    vec4 c;
    if (vShape.w > 0.5) c = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    else c = vColor * texture(uTexture, vUv);
    float r = vShape.z;
    if (r > 0.0) {
        vec2 q = abs(vLocal - vShape.xy) - (vShape.xy - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float w = max(fwidth(d), 1e-3);
        c.a *= clamp(0.5 - d / w, 0.0, 1.0);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Clamps before scaling, so 1.5 gives 255 instead of wrapping round; 0.5 gives 127.5, which rounds
// to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // ready_ is set at the end of Init. The GL context must still be current when the renderer is
    // destroyed, as the deletes below go through it.
    if (!ready_) return;
    for (auto& [mesh, e] : meshes_) {
        gl_.DeleteVertexArrays(1, &e.vao);
        gl_.DeleteBuffers(1, &e.vbo);
        gl_.DeleteBuffers(1, &e.ibo);
    }
    for (auto& [id, t] : textures_) gl_.DeleteTextures(1, &t.id);
    gl_.DeleteTextures(1, &whiteTexture_);
    // This name is 0 if no font was set; GL ignores 0 when deleting.
    gl_.DeleteTextures(1, &glyphTexture_);
    gl_.DeleteVertexArrays(1, &dynamicVao_);
    gl_.DeleteBuffers(1, &dynamicVbo_);
    gl_.DeleteVertexArrays(1, &textVao_);
    gl_.DeleteBuffers(1, &textVbo_);
    gl_.DeleteVertexArrays(1, &uiVao_);
    gl_.DeleteBuffers(1, &uiVbo_);
    gl_.DeleteProgram(lit_.id);
    gl_.DeleteProgram(ui_.id);
    gui_.Release();
}

namespace {

// The null length tells GL that the source ends at its zero byte. On failure the shader is deleted
// and 0 returned, with the log in error, cut to the buffer's size.
GLuint Compile(GlApi& gl, GLenum type, const char* source, std::string& error) {
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

// Returns a program the caller owns, or 0 after freeing whatever was built up to the failing step.
GLuint Link(GlApi& gl, const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(gl, GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(gl, GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        gl.DeleteShader(v);
        return 0;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, v);
    gl.AttachShader(p, f);
    gl.LinkProgram(p);
    // The program holds on to its attached shaders; this marks them to go when it does.
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        gl.DeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

bool GlRenderer::Init(std::string& error) {
    // Loading the GL entry points has to come first, since the calls below go through gl_.
    if (!gl_.Load(error)) return false;
    if (const GLubyte* name = gl_.GetString(GL_RENDERER)) rendererName_ = reinterpret_cast<const char*>(name);

    lit_.id = Link(gl_, kLitVertex, kLitFragment, error);
    ui_.id = Link(gl_, kUiVertex, kUiFragment, error);
    // Both programs are tried before this check, so if both fail, error holds the message of the
    // second.
    if (!lit_.id || !ui_.id) return false;
    // A uniform the driver does not find gives -1, and GL ignores setting that location.
    auto loc = [&](GLuint p, const char* n) { return gl_.GetUniformLocation(p, n); };
    lit_.viewProjection = loc(lit_.id, "uViewProjection");
    lit_.model = loc(lit_.id, "uModel");
    lit_.normalMatrix = loc(lit_.id, "uNormalMatrix");
    lit_.texST = loc(lit_.id, "uTexST");
    lit_.color = loc(lit_.id, "uColor");
    lit_.emissive = loc(lit_.id, "uEmissive");
    lit_.unlit = loc(lit_.id, "uUnlit");
    lit_.glyph = loc(lit_.id, "uGlyph");
    lit_.lightDir = loc(lit_.id, "uLightDir");
    lit_.lightColor = loc(lit_.id, "uLightColor");
    lit_.ambient = loc(lit_.id, "uAmbient");
    lit_.texture = loc(lit_.id, "uTexture");
    ui_.screen = loc(ui_.id, "uScreen");
    ui_.texture = loc(ui_.id, "uTexture");
    ui_.glyphs = loc(ui_.id, "uGlyphs");

    // One white texel lets untextured items use the same shaders, since multiplying by it leaves
    // colours as they are. TextureFor also falls back on it.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &whiteTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    gl_.GenVertexArrays(1, &dynamicVao_);
    gl_.GenBuffers(1, &dynamicVbo_);
    gl_.BindVertexArray(dynamicVao_);
    // The buffer must be bound before the layout is set, because each attribute records the array
    // buffer bound at that moment.
    gl_.BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    SetLitVertexLayout();

    // World text has a buffer of its own because each text refills it. Sharing dynamicVbo_ would
    // overwrite the frame's dynamic vertices, which DrawScene uploads once for all views.
    gl_.GenVertexArrays(1, &textVao_);
    gl_.GenBuffers(1, &textVbo_);
    gl_.BindVertexArray(textVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, textVbo_);
    SetLitVertexLayout();

    gl_.GenVertexArrays(1, &uiVao_);
    gl_.GenBuffers(1, &uiVbo_);
    gl_.BindVertexArray(uiVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const GLsizei stride = sizeof(UiVertex);
    auto attr = [&](GLuint i, GLint n, GLenum type, GLboolean norm, std::size_t offset) {
        gl_.EnableVertexAttribArray(i);
        gl_.VertexAttribPointer(i, n, type, norm, stride, reinterpret_cast<const void*>(offset));
    };
    attr(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
    attr(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u));
    attr(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, r));
    attr(3, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, lx));
    // Reads four floats in a row starting at halfW, which the shader takes as half size, corner
    // radius and mode. The fill and clip attributes below work alike, so the field order in
    // UiVertex must match the shader.
    attr(4, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, halfW));
    attr(5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, fillMethod));
    attr(6, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, clipX0));
    // Unbinding keeps later buffer and attribute calls from altering uiVao_.
    gl_.BindVertexArray(0);
    if (!gui_.Init(gl_, error)) return false;

    // Set last, so that after a failed Init the frame methods return before drawing.
    ready_ = true;
    if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) LogLine(LogLevel::Warning) << "OpenGL error " << e << " while setting up";
    return true;
}

// Describes RenderVertex to the bound vertex array, reading from the bound array buffer; the
// caller must bind both first. The locations 0 to 3 match kLitVertex.
void GlRenderer::SetLitVertexLayout() {
    const GLsizei stride = sizeof(RenderVertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(RenderVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(RenderVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(RenderVertex, color)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(RenderVertex, uv)));
}

// A null or closed font drops the atlas, and text is then skipped. The font is held by plain
// pointer, so it must outlive its use here. Call this after Init: earlier, the atlas is made but
// the texture that UploadGlyphs writes into is not.
void GlRenderer::SetFont(TtfFont* font) {
    font_ = font && font->IsOpen() ? font : nullptr;
    atlas_ = font_ ? std::make_unique<GlyphAtlas>(*font_) : nullptr;
    if (!ready_ || !atlas_) return;
    if (!glyphTexture_) gl_.GenTextures(1, &glyphTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, glyphTexture_);
    // Atlas rows are one byte per texel, so GL must not expect them padded to four bytes.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->Size(), atlas_->Size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   atlas_->Pixels().data());
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The whole atlas was just sent, so UploadGlyphs has to send just what changes from here on.
    atlas_->MarkUploaded();
}

// ---- resources -------------------------------------------------------------------------

const GlRenderer::MeshEntry* GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    // Entries are keyed by address, and a new mesh can land where a freed one was. The check below
    // therefore also compares the weak owner with the mesh asked for; a version match alone could
    // return the old mesh's buffers.
    MeshEntry& e = meshes_[mesh.get()];
    // Marks the mesh as in use, which holds off SweepMeshes.
    e.lastUsed = frameNumber_;
    if (e.vao && e.version == mesh->Version() && !e.owner.expired() && e.owner.lock() == mesh) return &e;
    if (!e.vao) {
        gl_.GenVertexArrays(1, &e.vao);
        gl_.GenBuffers(1, &e.vbo);
        gl_.GenBuffers(1, &e.ibo);
    }
    e.owner = mesh;
    e.version = mesh->Version();
    const std::size_t n = mesh->VertexCount();
    std::vector<RenderVertex> v(n);
    const auto& p = mesh->Positions();
    const auto& nm = mesh->Normals();
    const auto& c = mesh->Colors();
    const auto& uv = mesh->Uvs();
    for (std::size_t i = 0; i < n; ++i) {
        v[i].position = p[i];
        // Normals, colours and uvs may be shorter than the positions: with 4 positions and 2 uvs,
        // vertices 2 and 3 keep the uv that RenderVertex starts with.
        if (i < nm.size()) v[i].normal = nm[i];
        if (i < c.size()) v[i].color = c[i];
        if (i < uv.size()) v[i].uv = uv[i];
    }
    gl_.BindVertexArray(e.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(RenderVertex)), v.data(), GL_STATIC_DRAW);
    SetLitVertexLayout();
    // Must happen while e.vao is bound: the vertex array stores this binding, and Draw passes a
    // null offset that relies on it.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(std::uint32_t)),
                   mesh->Indices().data(), GL_STATIC_DRAW);
    e.indexCount = static_cast<GLsizei>(mesh->IndexCount());
    ++stats_.meshUploads;
    return &e;
}

void GlRenderer::SweepMeshes() {
    // Meshes no longer drawn for a while (or freed) give their buffers back.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // EndFrame sweeps every 120 frames, so release comes a little after the limit. A mesh last
        // drawn in frame 120 has an age of exactly 600 at frame 720 and stays; at frame 840 its
        // age is 720 and it goes. Drawn again later, MeshFor uploads it anew.
        if (it->second.owner.expired() || frameNumber_ - it->second.lastUsed > 600) {
            gl_.DeleteVertexArrays(1, &it->second.vao);
            gl_.DeleteBuffers(1, &it->second.vbo);
            gl_.DeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns a usable texture in any case: id 0, no current engine, an unknown id or an empty image
// all give the white one. Otherwise the image is uploaded when it is new or its version changed,
// which is also when its filter and wrap settings take effect.
GLuint GlRenderer::TextureFor(TextureId id) {
    if (id == 0) return whiteTexture_;
    Engine* engine = Engine::Current();
    const Texture* t = engine ? engine->Get<TextureLibrary>().Get(id) : nullptr;
    if (!t || t->image.IsEmpty()) return whiteTexture_;
    TextureEntry& e = textures_[id];
    if (e.id && e.version == t->version) return e.id;
    if (!e.id) gl_.GenTextures(1, &e.id);
    e.version = t->version;
    gl_.BindTexture(GL_TEXTURE_2D, e.id);
    // Set explicitly because the glyph uploads leave 1 behind; RGBA rows are multiples of four
    // bytes, so 4 fits any width.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->image.width, t->image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t->image.rgba.data());
    const GLint filter = t->smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    ++stats_.textureUploads;
    // The upload bound this texture without Draw knowing, so the remembered binding no longer
    // holds.
    boundTexture_ = -1;
    return e.id;
}

// Sends the changed rows of the atlas at full width. DirtyBottom is exclusive: rows 32 to 48 mean
// 16 rows, read from 32 * Size() bytes into the pixels. Equal bounds mean nothing changed.
void GlRenderer::UploadGlyphs() {
    if (!atlas_ || atlas_->DirtyTop() >= atlas_->DirtyBottom()) return;
    const int top = atlas_->DirtyTop();
    const int rows = atlas_->DirtyBottom() - top;
    // Working on unit 1 leaves the texture on unit 0, and so boundTexture_, untouched.
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, glyphTexture_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas_->Size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                      atlas_->Pixels().data() + static_cast<std::size_t>(top) * atlas_->Size());
    gl_.ActiveTexture(GL_TEXTURE0);
    atlas_->MarkUploaded();
}

// ---- the frame -------------------------------------------------------------------------

void GlRenderer::BeginFrame(int width, int height) {
    // The size is stored even when not ready; the views, the overlay and ReadPixels take it from
    // here.
    width_ = width;
    height_ = height;
    ++frameNumber_;
    stats_.drawCalls = 0;
    stats_.overlayVertices = 0;
    if (!ready_) return;
    if (rebuildAtlas_ && atlas_) atlas_->Rebuild();  // a 3-D text ran out of glyph room last frame
    rebuildAtlas_ = false;
    // Scissor and depth mask both limit glClear, so they are reset before clearing the whole
    // screen.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, width, height);
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.ClearDepth(1.0);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::DrawScene(const RenderFrame& frame) {
    if (!ready_) return;
    // One upload serves all views; their items pick ranges out of it by firstVertex and
    // vertexCount.
    if (!frame.dynamicVertices.empty()) {
        gl_.BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.dynamicVertices.size() * sizeof(RenderVertex)),
                       frame.dynamicVertices.data(), GL_STREAM_DRAW);
    }
    // The overlay goes in between views: with 3 views and viewsBeforeOverlay 2, the order is view
    // 0, view 1, overlay, view 2. Embedded views are skipped because DrawOverlay draws them at
    // their place among the UI commands.
    for (std::size_t i = 0; i < frame.views.size(); ++i) {
        if (i == frame.viewsBeforeOverlay) DrawOverlay(frame);
        if (!frame.views[i].embedded) DrawView(frame, frame.views[i]);
    }
    // Covers the case where the loop never reaches that index, including a frame without views.
    if (frame.viewsBeforeOverlay >= frame.views.size()) DrawOverlay(frame);
    // The immediate pass (developer overlay, full-screen fades) goes over everything.
    stats_.drawCalls += gui_.Draw(frame.gui, width_, height_);
}

// Draws one camera's items into its rectangle, opaque ones first and then blended ones. It changes
// program, viewport and blending, so DrawOverlay must set its own state again after calling it.
void GlRenderer::DrawView(const RenderFrame& frame, const CameraView& view) {
    const GLint x = static_cast<GLint>(std::lround(view.pixelRect.x));
    const GLint w = static_cast<GLint>(std::lround(view.pixelRect.z));
    const GLint h = static_cast<GLint>(std::lround(view.pixelRect.w));
    // The rectangle counts from the top, GL from the bottom: at height 600, y 100 and height 200
    // give 600 - 100 - 200 = 300.
    const GLint y = height_ - static_cast<GLint>(std::lround(view.pixelRect.y)) - h;
    if (w <= 0 || h <= 0) return;
    gl_.Viewport(x, y, w, h);
    gl_.Scissor(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor; without it a view would wipe the whole
    // screen.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    if (view.clearColorBuffer) {
        gl_.ClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeps the colours already there, so this view lies over earlier ones, while fresh depth
        // stops their geometry from hiding it.
        gl_.Clear(GL_DEPTH_BUFFER_BIT);
    }

    gl_.UseProgram(lit_.id);
    const glm::mat4 vp = view.projection * view.view;
    gl_.UniformMatrix4fv(lit_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    gl_.Uniform3f(lit_.lightDir, frame.light.direction.x, frame.light.direction.y, frame.light.direction.z);
    gl_.Uniform3f(lit_.lightColor, frame.light.color.r, frame.light.color.g, frame.light.color.b);
    gl_.Uniform3f(lit_.ambient, frame.light.ambient.r, frame.light.ambient.g, frame.light.ambient.b);
    gl_.Uniform1i(lit_.texture, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    // Forces the first Draw to bind its texture, whatever was bound before.
    boundTexture_ = -1;

    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_BLEND);
    for (const DrawItem& item : view.opaque) Draw(item, frame);

    gl_.Enable(GL_BLEND);
    // Blended items are still tested against the opaque depth but do not write their own, so they
    // do not hide one another. They are drawn in list order.
    gl_.DepthMask(GL_FALSE);
    for (const DrawItem& item : view.transparent) {
        // Additive adds the colour times its alpha and leaves the target's alpha alone.
        if (item.material.blend == BlendMode::Additive) gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Draw(item, frame);
    }
    // Depth writes must be back on, or the next depth clear would have no effect.
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_SCISSOR_TEST);
}

// Sets the material's uniforms for each item, because values from the previous item would
// otherwise stay. The item is then one of three kinds, tried in order: world text, a mesh, or a
// range of the frame's dynamic vertices.
void GlRenderer::Draw(const DrawItem& item, const RenderFrame& frame) {
    const Material& m = item.material;
    const GLuint tex = TextureFor(m.texture);
    if (static_cast<GLint>(tex) != boundTexture_) {
        gl_.BindTexture(GL_TEXTURE_2D, tex);
        boundTexture_ = static_cast<GLint>(tex);
    }
    gl_.Uniform4f(lit_.color, m.color.r, m.color.g, m.color.b, m.color.a);
    gl_.Uniform3f(lit_.emissive, m.emissive.r, m.emissive.g, m.emissive.b);
    gl_.Uniform1i(lit_.unlit, m.unlit ? 1 : 0);
    gl_.Uniform1i(lit_.glyph, 0);
    gl_.Uniform4f(lit_.texST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);

    if (item.worldText >= 0) {
        // An index past the end draws nothing, and such an item does not fall through to its mesh.
        if (static_cast<std::size_t>(item.worldText) < frame.worldTexts.size())
            DrawWorldText(item, frame.worldTexts[static_cast<std::size_t>(item.worldText)]);
        return;
    }
    if (item.mesh) {
        const MeshEntry* e = MeshFor(item.mesh);
        // The inverse transpose keeps normals at right angles to stretched surfaces: scaling x by
        // 2 scales the normal's x by 0.5. The shader restores the length.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        gl_.UniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        gl_.UniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        if (m.doubleSided) {
            gl_.Disable(GL_CULL_FACE);
        } else {
            gl_.Enable(GL_CULL_FACE);
            gl_.CullFace(GL_BACK);
            // A mirroring model matrix turns the winding over.
            gl_.FrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
        }
        gl_.BindVertexArray(e->vao);
        gl_.DrawElements(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr);
    } else if (item.vertexCount > 0 && item.firstVertex + item.vertexCount <= frame.dynamicVertices.size()) {
        // Dynamic vertices are drawn with an identity model matrix, so they must already be in
        // world space. Ranges reaching past the uploaded vertices do not get here.
        static const glm::mat4 identity(1.0f);
        static const glm::mat3 identity3(1.0f);
        gl_.UniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(identity));
        gl_.UniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
        gl_.Disable(GL_CULL_FACE);
        gl_.BindVertexArray(dynamicVao_);
        gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(item.firstVertex), static_cast<GLsizei>(item.vertexCount));
    } else {
        // Returns before the counter, so drawCalls does not include items with nothing to draw.
        return;
    }
    ++stats_.drawCalls;
}

// Builds the quads of one text in its local space on the CPU, then draws them with the lit
// program. Draw has already set uColor, so the material's colour tints the text's own.
void GlRenderer::DrawWorldText(const DrawItem& item, const WorldText& text) {
    if (!font_ || !atlas_) return;
    const int px = std::max(1, text.fontSize);
    const float k = text.unitsPerPixel;
    const float ascent = font_->Ascent(px);
    textVertices_.clear();
    for (const WorldText::Line& line : text.lines) {
        const std::u32string chars = Utf8Text::Decode(line.text);
        font_->PenPositions(chars, px, pens_);
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const GlyphAtlas::Glyph* g = atlas_->Get(chars[i], px, 0);
            if (!g) {
                // A rebuild here would upset quads already built from this atlas, so it waits for
                // BeginFrame. Until then the glyph is missing.
                rebuildAtlas_ = rebuildAtlas_ || atlas_->IsFull();
                continue;
            }
            // Glyphs without pixels, such as spaces, need no quad; the pen positions already leave
            // room for them.
            if (g->size.x <= 0.0f) continue;
            // Glyph pixels run y down from the line's top; local units run y up.
            const float x0 = line.topLeft.x + (pens_[i] + g->offset.x) * k;
            // With the line top at 0, ascent 20, offset -15 and k 0.01, y0 is -0.05; a glyph 15
            // pixels high then ends at y1 = -0.20.
            const float y0 = line.topLeft.y - (ascent + g->offset.y) * k;
            const float x1 = x0 + g->size.x * k, y1 = y0 - g->size.y * k;
            const glm::vec3 corners[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
            const glm::vec4 colors[4] = {text.color, text.color, text.color, text.color};
            // uv holds left, top, right, bottom, so the bottom-left corner, which comes first,
            // takes x and w.
            const glm::vec2 uvs[4] = {{g->uv.x, g->uv.w}, {g->uv.z, g->uv.w}, {g->uv.z, g->uv.y}, {g->uv.x, g->uv.y}};
            textVertices_.resize(textVertices_.size() + 6);
            // The address is taken after the resize, which may move the vector's storage.
            RenderCollector::WriteQuad(&textVertices_[textVertices_.size() - 6], corners, colors, uvs, {0, 0, -1});
        }
    }
    if (textVertices_.empty()) return;
    // Glyphs rasterised by the loop above exist just in the CPU atlas until this call.
    UploadGlyphs();
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, glyphTexture_);
    // Unit 0 now holds the glyph texture, so the next Draw must bind its own again.
    boundTexture_ = -1;
    gl_.Uniform1i(lit_.glyph, 1);
    gl_.Uniform1i(lit_.unlit, 1);
    const glm::mat3 normal(1.0f);
    gl_.UniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    gl_.UniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    gl_.Disable(GL_CULL_FACE);
    gl_.BindVertexArray(textVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, textVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(RenderVertex)),
                   textVertices_.data(), GL_STREAM_DRAW);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size()));
    gl_.Uniform1i(lit_.glyph, 0);
    ++stats_.drawCalls;
}

// ---- overlay ---------------------------------------------------------------------------

void GlRenderer::PushUiQuad(const glm::vec2 (&c)[4], const glm::vec4& uv, const glm::vec4& color, glm::vec2 size,
                            float radius, float mode, const glm::vec4& fill, const UiClip& clip, GLuint texture) {
    // Glyphs sample a separate texture unit, so they can join a batch of any image texture. Image
    // A, text and image A again make one batch, while image B opens a new one. A batch that text
    // opens gets the white texture, and an embedded view ends the batch before it.
    if (uiBatches_.empty() || uiBatches_.back().view >= 0 || (mode < 0.5f && uiBatches_.back().texture != texture)) {
        const bool keep = !uiBatches_.empty() && uiBatches_.back().view < 0;
        const GLuint batchTexture = mode < 0.5f ? texture : (keep ? uiBatches_.back().texture : whiteTexture_);
        uiBatches_.push_back({batchTexture, static_cast<GLint>(uiVertices_.size()), 0});
    }
    // Without clipping, the limits lie far outside any screen, so the shader needs no separate
    // case. A rect (10, 20, 100, 50) becomes the corners (10, 20, 110, 70).
    glm::vec4 clipBox(-1e9f, -1e9f, 1e9f, 1e9f);
    if (clip.enabled) clipBox = {clip.rect.x, clip.rect.y, clip.rect.x + clip.rect.z, clip.rect.y + clip.rect.w};
    // Local positions ignore the transform, so fills and rounded corners turn and scale along with
    // the quad.
    const glm::vec2 local[4] = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    // Shape, fill and clip are repeated in each vertex instead of being uniforms, which lets quads
    // that differ in them share a draw call.
    for (int k : kOrder) {
        UiVertex v;
        v.x = c[k].x;
        v.y = c[k].y;
        v.u = uvs[k].x;
        v.v = uvs[k].y;
        v.r = ToByte(color.r);
        v.g = ToByte(color.g);
        v.b = ToByte(color.b);
        v.a = ToByte(color.a);
        v.lx = local[k].x;
        v.ly = local[k].y;
        v.halfW = size.x * 0.5f;
        v.halfH = size.y * 0.5f;
        v.radius = radius;
        v.mode = mode;
        v.fillMethod = fill.x;
        v.fillAmount = fill.y;
        v.fillOrigin = fill.z;
        v.fillClockwise = fill.w;
        v.clipX0 = clipBox.x;
        v.clipY0 = clipBox.y;
        v.clipX1 = clipBox.z;
        v.clipY1 = clipBox.w;
        uiVertices_.push_back(v);
    }
    uiBatches_.back().count += 6;
}

// Skips quads that would show nothing, then hands the transformed corners to PushUiQuad in mode 0,
// an image.
void GlRenderer::AddQuadVertices(const UiQuad& q, GLuint texture) {
    if (q.size.x <= 0.0f || q.size.y <= 0.0f || q.color.a <= 0.0f) return;
    if (q.fillMethod != UiFillMethod::None && q.fillAmount <= 0.0f) return;
    const UiTransform& t = q.transform;
    const glm::vec2 c[4] = {t.Apply({0, 0}), t.Apply({q.size.x, 0}), t.Apply(q.size), t.Apply({0, q.size.y})};
    // Limits the radius to half the shorter side, beyond which the corners would overlap: 20 on a
    // 100 x 30 quad becomes 15.
    const float radius = std::min(q.cornerRadius, std::min(q.size.x, q.size.y) * 0.5f);
    // The shader compares these as numbers: method 1 fills sideways, 2 upwards or downwards, 3
    // round the centre, so the enum values must match. An amount of 0.3 with method 1 and origin 0
    // keeps the left 60 of 200 pixels. Method 3 with origin 2, clockwise and 0.25 keeps the top
    // right quarter.
    const glm::vec4 fill(static_cast<float>(q.fillMethod), std::clamp(q.fillAmount, 0.0f, 1.0f),
                         static_cast<float>(q.fillOrigin), q.fillClockwise ? 1.0f : 0.0f);
    PushUiQuad(c, q.uv, q.color, q.size, std::max(radius, 0.0f), 0.0f, fill, q.clip, texture);
}

// Turns a text run into one quad per visible glyph. It sets overflow when the atlas has no room
// left, and DrawOverlay then starts the atlas over and builds again.
void GlRenderer::AddText(const UiTextRun& t, bool& overflow) {
    if (!font_ || !atlas_ || t.text.empty() || t.fontSize <= 0.0f) return;
    // Text whose fill is invisible is still drawn if it has a visible outline.
    if (t.color.a <= 0.0f && (t.outlineWidth <= 0.0f || t.outlineColor.a <= 0.0f)) return;
    // Lay out and rasterise at the size the text has on screen, so glyphs stay sharp.
    const int px = static_cast<int>(std::lround(t.fontSize * t.transform.Scale()));
    if (px < 1) return;
    const float k = static_cast<float>(px) / t.fontSize;  // raster pixels per local pixel
    TextBlock block;
    // Layout runs in raster pixels, so the wrap width is scaled by k: font size 10 at scale 1.5
    // gives px 15 and k 1.5, and a 200 wide box breaks at 300.
    block.Break(t.text, px, {}, t.wrap ? t.size.x * k : 0.0f, t.lineSpacing, *font_);
    const glm::vec2 box = t.size * k;
    float top = 0.0f;
    // A block 40 high in a box of 100 starts at 30. One taller than the box gets a negative top
    // and sticks out equally at both ends.
    if (t.vertical == VerticalAlign::Middle) top = (box.y - block.size.y) * 0.5f;
    else if (t.vertical == VerticalAlign::Bottom) top = box.y - block.size.y;
    const float ascent = font_->Ascent(px);
    // A thin outline still gets one raster pixel instead of rounding down to none.
    const int outline = t.outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * k))) : 0;
    const glm::vec4 noFill(0.0f);

    auto pass = [&](int passOutline, const glm::vec4& color) {
        for (std::size_t n = 0; n < block.lines.size(); ++n) {
            const TextBlock::Line& line = block.lines[n];
            float left = 0.0f;
            if (t.horizontal == HorizontalAlign::Center) left = (box.x - line.width) * 0.5f;
            else if (t.horizontal == HorizontalAlign::Right) left = box.x - line.width;
            // With top 30, line step 20 and ascent 16, the second line's baseline is 30 + 20 + 16
            // = 66.
            const float baseline = top + block.lineStep * static_cast<float>(n) + ascent;
            const std::u32string chars = Utf8Text::Decode(line.text);
            font_->PenPositions(chars, px, pens_);
            for (std::size_t i = 0; i < chars.size(); ++i) {
                const GlyphAtlas::Glyph* glyph = atlas_->Get(chars[i], px, passOutline);
                if (!glyph) {
                    overflow = overflow || atlas_->IsFull();
                    continue;
                }
                if (glyph->size.x <= 0.0f) continue;
                // Dividing by k returns to local units before the transform. As k follows the
                // transform's scale, an atlas pixel lands on about one screen pixel.
                const glm::vec2 topLeft = (glm::vec2(left + pens_[i], baseline) + glyph->offset) / k;
                const glm::vec2 size = glyph->size / k;
                const glm::vec2 c[4] = {t.transform.Apply(topLeft), t.transform.Apply(topLeft + glm::vec2(size.x, 0)),
                                        t.transform.Apply(topLeft + size), t.transform.Apply(topLeft + glm::vec2(0, size.y))};
                // The final 0 is no real texture; in glyph mode PushUiQuad does not use it.
                PushUiQuad(c, glyph->uv, color, size, 0.0f, 1.0f, noFill, t.clip, 0);
            }
        }
    };
    // The outline of the whole text goes first, so that no glyph's outline covers its neighbour's
    // fill.
    if (outline > 0 && t.outlineColor.a > 0.0f) pass(outline, t.outlineColor);
    if (t.color.a > 0.0f) pass(0, t.color);
}

// Turns the overlay's commands, in order, into vertices and batches; false means a glyph found no
// room. Both lists are cleared first, so DrawOverlay can run it twice in a frame.
bool GlRenderer::BuildOverlay(const RenderFrame& frame) {
    const UiDrawList& list = frame.overlay;
    uiVertices_.clear();
    uiBatches_.clear();
    bool overflow = false;
    for (const UiDrawList::Command& cmd : list.Commands()) {
        switch (cmd.kind) {
            case UiDrawList::Kind::Quad: {
                const UiQuad& q = list.Quads()[cmd.index];
                // TextureFor may upload and bind here, which is harmless because the overlay's
                // state is set after building.
                AddQuadVertices(q, TextureFor(q.texture));
                break;
            }
            case UiDrawList::Kind::Text: AddText(list.Texts()[cmd.index], overflow); break;
            case UiDrawList::Kind::CameraView: {
                // The camera may be gone by now; then, or if no embedded view belongs to it, the
                // command leaves nothing behind.
                const Camera* cam = list.CameraViews()[cmd.index].camera.Get();
                for (std::size_t v = 0; cam && v < frame.views.size(); ++v)
                    if (frame.views[v].embedded && frame.views[v].camera == static_cast<const Object*>(cam)->GetId()) {
                        // An entry with a view index has no vertices. It marks where the view is
                        // drawn, so quads before it lie under the view and later ones over it.
                        uiBatches_.push_back({0, static_cast<GLint>(uiVertices_.size()), 0, static_cast<int>(v)});
                        break;
                    }
                break;
            }
        }
    }
    return !overflow;
}

// Sets all the state the overlay shader relies on, so it can be called again after an embedded
// view has changed it.
void GlRenderer::SetOverlayState() {
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(ui_.id);
    gl_.Uniform2f(ui_.screen, static_cast<float>(width_), static_cast<float>(height_));
    gl_.Uniform1i(ui_.texture, 0);
    gl_.Uniform1i(ui_.glyphs, 1);
    gl_.ActiveTexture(GL_TEXTURE1);
    // Without a font there is no glyph texture, so the white one keeps unit 1 valid.
    gl_.BindTexture(GL_TEXTURE_2D, glyphTexture_ ? glyphTexture_ : whiteTexture_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(uiVao_);
    boundTexture_ = -1;
}

void GlRenderer::DrawOverlay(const RenderFrame& frame) {
    if (frame.overlay.IsEmpty()) return;
    if (!BuildOverlay(frame) && atlas_) {
        // Out of glyph room: start the atlas over with only this frame's glyphs.
        atlas_->Rebuild();
        // The second result is not checked: glyphs that still find no room are left out of this
        // frame.
        BuildOverlay(frame);
    }
    if (uiBatches_.empty()) return;
    // Comes after the last build, so the glyphs from either attempt are in the texture before the
    // draws sample it.
    UploadGlyphs();
    SetOverlayState();
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // One upload covers the batches; they draw ranges of it by first and count.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(),
                   GL_STREAM_DRAW);
    for (const UiBatch& b : uiBatches_) {
        if (b.view >= 0) {
            DrawView(frame, frame.views[static_cast<std::size_t>(b.view)]);
            // DrawView left its own program, viewport and blending behind. The vertices need no
            // new upload, since uiVao_ still refers to uiVbo_.
            SetOverlayState();
            continue;
        }
        if (b.count == 0) continue;
        gl_.BindTexture(GL_TEXTURE_2D, b.texture);
        gl_.DrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats_.drawCalls;
    }
    // The loop bound textures directly, so Draw's memory of unit 0 is out of date.
    boundTexture_ = -1;
    stats_.overlayVertices = uiVertices_.size();
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
}

void GlRenderer::EndFrame() {
    if (!ready_) return;
    gl_.BindVertexArray(0);
    // Looking through the meshes every 120 frames is enough, as they are kept for 600 anyway.
    if (frameNumber_ % 120 == 0) SweepMeshes();
    // Reads one error flag; the log says that something in the frame failed, not which call.
    if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) LogLine(LogLevel::Warning) << "OpenGL error " << e << " in a frame";
}

// Waits until GL has carried out the commands given so far.
void GlRenderer::Finish() {
    if (ready_) gl_.Finish();
}

// Copies the current frame into out, top row first. It needs a size from BeginFrame and must run
// before the buffers are swapped, since it reads the back buffer.
bool GlRenderer::ReadPixels(Bitmap& out) {
    if (!ready_ || width_ <= 0 || height_ <= 0) return false;
    out = Bitmap(width_, height_);
    std::vector<std::uint8_t> rows(out.rgba.size());
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadBuffer(GL_BACK);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    // At height 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height_; ++y)  // GL's first row is the bottom one
        std::copy_n(&rows[static_cast<std::size_t>(height_ - 1 - y) * stride], stride, &out.rgba[y * stride]);
    // Blending leaves mixed alpha in the back buffer, so the picture is made opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    // GL keeps an error until it is asked for, so one from before this call also gives false,
    // although out is already filled.
    return gl_.GetError() == GL_NO_ERROR;
}

}  // namespace engine
