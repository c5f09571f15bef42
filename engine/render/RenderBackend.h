#pragma once
#include "engine/render/Bitmap.h"
#include "engine/render/RenderFrame.h"

namespace engine {

/// Where frames go. The window backend draws them with OpenGL; the headless one ignores
/// them (the game's logic runs the same either way).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// False for the headless backend: the engine then does not build frames at all.
    [[nodiscard]] virtual bool Draws() const { return true; }
    /// Starts a frame of `width` x `height` screen pixels.
    virtual void BeginFrame(int width, int height) = 0;
    /// Draws the cameras' views and the overlay in the frame's order.
    virtual void DrawScene(const RenderFrame& frame) = 0;
    /// Finishes the frame (the window presents it after this).
    virtual void EndFrame() = 0;
    /// The frame just drawn as RGBA, top row first; false when there is nothing to read.
    virtual bool ReadPixels(Bitmap& out) = 0;
};

/// Draws nothing; for tests and `--headless` runs.
class HeadlessRenderBackend final : public RenderBackend {
public:
    [[nodiscard]] bool Draws() const override { return false; }
    void BeginFrame(int, int) override {}
    void DrawScene(const RenderFrame&) override {}
    void EndFrame() override {}
    bool ReadPixels(Bitmap&) override { return false; }
};

}  // namespace engine
