#pragma once
#include "engine/core/Subsystem.h"
#include "engine/render/RenderFrame.h"

#include <functional>
#include <vector>

namespace engine {

class Light;
class RenderBackend;
class RenderCollector;
class Renderer;

/// The render world: every enabled renderer and light, the visibility check, and the frame
/// build that turns cameras and renderers into a RenderFrame for the backend. Headless runs
/// keep the visibility check (game logic hears OnBecameVisible) and build no frames.
class RenderSystem : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::render;
    struct Settings {
        glm::vec3 ambient{0.42f, 0.44f, 0.5f};
        /// Used when no Light is enabled: a sun from above, slightly from the front.
        glm::vec3 fallbackLightDirection{0.3f, -0.85f, 0.45f};
        glm::vec3 fallbackLightColor{0.75f};
        /// Cameras deeper than this draw over the whole screen overlay.
        int overlayCameraDepth = 100;
    };
    Settings settings;

    /// Where frames go (not owned); null or headless: nothing is built or drawn.
    void SetBackend(RenderBackend* backend) noexcept { backend_ = backend; }
    [[nodiscard]] RenderBackend* GetBackend() const noexcept { return backend_; }
    /// True when a backend actually draws (a window is open).
    [[nodiscard]] bool IsDrawing() const noexcept;

    using OverlaySource = std::function<void(UiDrawList&)>;
    /// Adds something drawn in the screen overlay every drawn frame, in increasing `order`
    /// (the UI canvases, developer panels); returns an id for RemoveOverlaySource.
    int AddOverlaySource(int order, OverlaySource source);
    void RemoveOverlaySource(int id);

    using GuiSource = std::function<void(GuiDrawData&)>;
    /// Sets what fills the frame's immediate-mode drawing (the immediate pass; empty: none).
    void SetGuiSource(GuiSource source) { guiSource_ = std::move(source); }

    using SceneSource = std::function<void(RenderCollector&)>;
    /// Adds something drawn in every camera's view after the renderers (3-D texts); the
    /// collector names the view. Returns an id for RemoveSceneSource.
    int AddSceneSource(SceneSource source);
    void RemoveSceneSource(int id);

    /// Fills `frame` with what the enabled cameras see, then the overlay, for a screen of
    /// `width` x `height` pixels.
    void BuildFrame(RenderFrame& frame, int width, int height);
    /// Builds this frame at the application's screen size and draws it with the backend.
    void Render();
    /// The frame last built by Render.
    [[nodiscard]] const RenderFrame& GetLastFrame() const noexcept { return frame_; }

    /// Tests every renderer against the main camera's view and raises OnBecameVisible /
    /// OnBecameInvisible on the behaviours of objects whose state changed.
    void UpdateVisibility();
    void OnEndFrame() override { UpdateVisibility(); }

    [[nodiscard]] std::size_t GetRendererCount() const noexcept { return renderers_.size(); }
    [[nodiscard]] const std::vector<Renderer*>& GetRenderers() const noexcept { return renderers_; }

    // Called by renderers and lights as they are enabled and disabled.
    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void RegisterLight(Light& l);
    void UnregisterLight(Light& l);

private:
    struct Source {
        int id;
        int order;
        OverlaySource fn;
    };
    void RaiseVisibility(Renderer& r, bool visible);

    RenderBackend* backend_ = nullptr;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Source> overlaySources_;
    std::vector<std::pair<int, SceneSource>> sceneSources_;
    GuiSource guiSource_;
    int nextSourceId_ = 1;
    RenderFrame frame_;
};

}  // namespace engine
