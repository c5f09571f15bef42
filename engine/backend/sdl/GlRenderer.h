#pragma once
#include "engine/backend/sdl/GlApi.h"
#include "engine/backend/sdl/GlGuiRenderer.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureLibrary;
class TtfFont;

/// Draws frames with OpenGL 3.3 core, sized for Mesa's software renderer: one draw per mesh,
/// every line/trail/particle/sprite vertex in one streamed buffer, and the whole overlay in a
/// few batched draws (one shader for images and texts: rounded corners, fills and clipping in
/// the fragment stage). Meshes and textures are uploaded once and again only when their
/// version changes.
///
/// The scene is left-handed while meshes wind counter-clockwise by the right-hand rule, so
/// front faces reach the screen clockwise: culling keeps GL_CW fronts (flipped for mirroring
/// model matrices).
class GlRenderer final : public RenderBackend {
public:
    struct Stats {
        int drawCalls = 0;
        int meshUploads = 0;
        int textureUploads = 0;
        std::size_t overlayVertices = 0;
    };

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Loads GL and builds shaders and buffers in the current context; false with the reason.
    bool Init(std::string& error);
    /// The font texts are drawn with (not owned); without one, texts are skipped.
    void SetFont(TtfFont* font);
    [[nodiscard]] GlyphAtlas* GetGlyphAtlas() noexcept { return atlas_.get(); }
    [[nodiscard]] const Stats& GetStats() const noexcept { return stats_; }
    [[nodiscard]] const std::string& GetRendererName() const noexcept { return rendererName_; }

    void BeginFrame(int width, int height) override;
    void DrawScene(const RenderFrame& frame) override;
    void EndFrame() override;
    bool ReadPixels(Bitmap& out) override;
    /// Waits until the GPU (or Mesa's software rasteriser) has finished every draw: for timing.
    void Finish();

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::uint64_t lastUsed = 0;
    };
    struct TextureEntry {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    struct UiVertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        float lx, ly;
        float halfW, halfH, radius, mode;
        float fillMethod, fillAmount, fillOrigin, fillClockwise;
        float clipX0, clipY0, clipX1, clipY1;
    };
    struct UiBatch {
        GLuint texture;
        GLint first;
        GLsizei count;
        int view = -1;  ///< an embedded camera view drawn at this point instead
    };
    struct LitProgram {
        GLuint id = 0;
        GLint viewProjection, model, normalMatrix, texST, color, emissive, unlit, glyph, lightDir, lightColor, ambient,
            texture;
    };
    struct UiProgram {
        GLuint id = 0;
        GLint screen, texture, glyphs;
    };

    void DrawView(const RenderFrame& frame, const CameraView& view);
    void Draw(const DrawItem& item, const RenderFrame& frame);
    void DrawOverlay(const RenderFrame& frame);
    bool BuildOverlay(const RenderFrame& frame);  // false when the glyph atlas ran out of room
    void SetOverlayState();
    void DrawWorldText(const DrawItem& item, const WorldText& text);
    void AddQuadVertices(const UiQuad& q, GLuint texture);
    void AddText(const UiTextRun& t, bool& overflow);
    void PushUiQuad(const glm::vec2 (&corners)[4], const glm::vec4& uv, const glm::vec4& color, glm::vec2 size,
                    float radius, float mode, const glm::vec4& fill, const UiClip& clip, GLuint texture);
    const MeshEntry* MeshFor(const std::shared_ptr<const Mesh>& mesh);
    GLuint TextureFor(TextureId id);
    void UploadGlyphs();
    void SweepMeshes();
    void SetLitVertexLayout();

    GlApi gl_;
    bool ready_ = false;
    std::string rendererName_;
    int width_ = 0, height_ = 0;
    std::uint64_t frameNumber_ = 0;
    Stats stats_;

    LitProgram lit_;
    UiProgram ui_;
    GLuint whiteTexture_ = 0;
    GLuint glyphTexture_ = 0;
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    GLint boundTexture_ = -1;

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<TextureId, TextureEntry> textures_;

    TtfFont* font_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::vector<float> pens_;
    std::vector<RenderVertex> textVertices_;
    GLuint textVao_ = 0, textVbo_ = 0;
    bool rebuildAtlas_ = false;
    std::vector<UiVertex> uiVertices_;
    std::vector<UiBatch> uiBatches_;
    GlGuiRenderer gui_;
};

}  // namespace engine
