#pragma once
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace engine {

class RenderCollector;
class TextMesh;
class UiDrawList;

/// Turns the UI into drawing: every enabled canvas's graphics into the screen overlay, in
/// the UI system's draw order (images with their sprite, fill, corners and hole; texts line
/// by line as laid out, with outline and shadow; camera views in render-target images), and
/// every enabled 3-D text into the scene. Created on first use; it hooks itself into the
/// RenderSystem, so it costs nothing in headless runs, which build no frames.
class UiRenderer : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::uiRenderer;
    UiRenderer();
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Adds the canvases' graphics to `out`, in draw order.
    void DrawCanvases(UiDrawList& out);
    /// Adds the enabled 3-D texts the collector's camera draws.
    void DrawTextMeshes(RenderCollector& out);

    // Called by 3-D texts as they are enabled and disabled.
    void AddTextMesh(TextMesh* text);
    void RemoveTextMesh(TextMesh* text);
    [[nodiscard]] std::size_t GetTextMeshCount() const noexcept { return textMeshes_.size(); }

private:
    std::vector<UiDrawItem> items_;
    std::vector<Handle<TextMesh>> textMeshes_;
    int overlaySource_ = 0;
    int sceneSource_ = 0;
};

}  // namespace engine
