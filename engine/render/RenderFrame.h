#pragma once
#include "engine/render/GuiDrawData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One vertex of geometry built each frame (lines, trails, particles, sprites), in world space.
struct RenderVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

/// Text standing in the scene, laid out by the UI toolkit and drawn by the backend (which
/// has the font): lines in the local XY plane, x right, y up.
struct WorldText {
    struct Line {
        std::string text;  ///< UTF-8, one line
        glm::vec2 topLeft{0.0f};  ///< local units
    };
    glm::mat4 model{1.0f};  ///< local to world
    float unitsPerPixel = 0.01f;
    int fontSize = 32;      ///< font pixels
    glm::vec4 color{1.0f};
    std::vector<Line> lines;
};

/// One draw: a mesh with a model matrix (uploaded once, drawn from the cache while its
/// version holds), a range of the frame's dynamic triangle-list vertices, or a world text.
struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    int worldText = -1;  ///< index into RenderFrame::worldTexts
    glm::mat4 model{1.0f};
    Material material;
    int sortingOrder = 0;
    float depth = 0.0f;  ///< distance along the camera's forward axis, for sorting
};

/// What one camera draws: its matrices, where on screen, how it clears, and its items
/// (opaque front to back, transparent back to front, each by queue first).
struct CameraView {
    ObjectId camera;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec4 pixelRect{0.0f};  ///< x, y of the top-left corner, width, height in screen pixels
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearColorBuffer = true;  ///< false: keep what earlier cameras drew, clear depth only
    int depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// Shown inside a UI element (the overlay's camera-view command) instead of on its own.
    bool embedded = false;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
};

/// The scene's one directional light and its ambient term.
struct FrameLight {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  ///< the way the light travels, unit length
    glm::vec3 color{1.0f};                   ///< colour × intensity
    glm::vec3 ambient{0.4f};
};

/// Everything a backend needs to draw one frame; built by the RenderSystem, reused between
/// frames so steady frames do not allocate.
struct RenderFrame {
    int width = 0;
    int height = 0;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};  ///< seen where no camera draws
    std::vector<CameraView> views;    ///< in increasing camera depth
    /// views[0, n) draw under the overlay, the rest over it; embedded views draw only at
    /// their place inside the overlay.
    std::size_t viewsBeforeOverlay = 0;
    FrameLight light;
    std::vector<RenderVertex> dynamicVertices;
    std::vector<WorldText> worldTexts;
    UiDrawList overlay;
    /// The immediate-mode pass, drawn over the overlay and every camera.
    GuiDrawData gui;

    void Clear() {
        for (auto& v : views) {
            v.opaque.clear();
            v.transparent.clear();
        }
        views.clear();
        viewsBeforeOverlay = 0;
        dynamicVertices.clear();
        worldTexts.clear();
        overlay.Clear();
    }
    [[nodiscard]] std::size_t DrawCount() const noexcept {
        std::size_t n = 0;
        for (auto& v : views) n += v.opaque.size() + v.transparent.size();
        return n;
    }
};

}  // namespace engine
