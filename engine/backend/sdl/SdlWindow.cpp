/*
 * Starts SDL's video subsystem, opens a resizable window and gives it an OpenGL 3.3 core context,
 * then answers size and state queries about it. Open stores each thing in a member as soon as it
 * has it, so after a failure halfway the destructor still releases what was acquired. While there
 * is no window, Swap does nothing and the queries return zero sizes or false.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <string>

namespace engine {

// Teardown runs in reverse order of creation: the context needs its window, and the window needs
// the video subsystem.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const Config& config, std::string& error) {
    // One pointer: touches arrive as finger events, and the mouse must not pretend to be one.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not asked for.
    const bool driverAsked = asked && *asked;
    auto set = [](const char* var) { const char* v = SDL_getenv(var); return v && *v; };
    if (!config.allowOffscreen && !driverAsked && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    // A display server that is there but busy can refuse one connection (SDL then falls back
    // to its screenless drivers): try it a few times before giving up on a window.
    std::string driver;
    // At most four tries with 250 ms between them, so a display that stays unreachable costs about
    // 750 ms before the error.
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = SDL_GetError();
            return false;
        }
        driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const bool screenless = driver == "offscreen" || driver == "dummy";
        if (!screenless || config.allowOffscreen || driverAsked || attempt >= 3) break;
        // SDL keeps the driver it chose while the subsystem runs, so it must be shut down for the
        // next try to choose again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Delay(250);
    }
    // Set before the screenless check, so that the destructor also shuts video down after that
    // failure.
    videoStarted_ = true;
    if ((driver == "offscreen" || driver == "dummy") && !config.allowOffscreen && !driverAsked) {
        error = "no display (SDL found no screen to open a window on)";
        return false;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The swap interval applies to the current context, hence after MakeCurrent. A driver may
    // refuse it; vsync_ then stays false and callers know to pace frames themselves.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

glm::ivec2 SdlWindow::GetDrawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::GetWindowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

bool SdlWindow::IsMinimized() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED); }

}  // namespace engine
