#pragma once
#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace engine {

/// The game's window with an OpenGL 3.3 core context (double buffered, 24-bit depth).
class SdlWindow {
public:
    struct Config {
        std::string title = "bulwark";
        int width = 540;
        int height = 960;
        bool vsync = true;
        bool hidden = false;  ///< offscreen drawing (benchmarks)
        /// Accept SDL's display-less drivers ("offscreen"); otherwise having no display is an
        /// error even though SDL would fall back to one (unless SDL_VIDEODRIVER asks for it).
        bool allowOffscreen = false;
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and makes its context current; false with the reason (no display,
    /// no OpenGL 3.3) in `error`.
    bool Open(const Config& config, std::string& error);
    [[nodiscard]] bool IsOpen() const noexcept { return window_ != nullptr; }
    /// Shows the frame just drawn.
    void Swap();
    /// Pixels of the drawing surface (may differ from window units on high-density screens).
    [[nodiscard]] glm::ivec2 GetDrawableSize() const;
    /// Window units, in which mouse positions arrive.
    [[nodiscard]] glm::ivec2 GetWindowSize() const;
    [[nodiscard]] bool IsMinimized() const;
    /// True when swapping waits for the display (no need to pace frames ourselves).
    [[nodiscard]] bool HasVsync() const noexcept { return vsync_; }
    [[nodiscard]] SDL_Window* GetHandle() const noexcept { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
};

}  // namespace engine
