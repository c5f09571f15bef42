#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace engine {

class Engine;

enum class PointerPhase { Down, Move, Up };

/// How the window run is set up (from the command line).
struct WindowOptions {
    std::string title = "bulwark";
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool sound = true;
    std::string fontFile;        ///< empty: $BULWARK_FONT, then fontconfig
    std::string screenshotFile;  ///< save a frame here after `screenshotAfterSeconds`, then exit
    double screenshotAfterSeconds = 3.0;
    double maxFrameSeconds = 0.1;  ///< longer frames (a stall, a dragged window) count as this
    int maxFramesPerSecond = 60;
};

/// What a scripted run of the window can do (see `WindowHooks::script`).
struct WindowFrames {
    /// Shows the frame just run: handles window events, draws and swaps; false once the
    /// window was closed.
    std::function<bool()> present;
    /// Draws the current frame and saves it as a PNG; false when it cannot be saved.
    std::function<bool(const std::string& file)> screenshot;
};

/// What the window tells the game.
struct WindowHooks {
    /// Called once the window, renderer and font are ready (load the first scene here).
    std::function<void()> start;
    /// Replaces where the pointer goes (by default the UI's EventSystem). Mouse and touch are
    /// one pointer, in screen pixels (top-left origin), reported before the frame that should
    /// see it: the first finger, or the mouse's left button; moves also come without a press.
    std::function<void(PointerPhase, glm::vec2)> pointer;
    /// Called after each drawn frame (developer overlays, tests).
    std::function<void()> afterFrame;
    /// When set, runs in place of the window's own loop (after `start`): it steps the engine
    /// itself, calls `present` after each frame it wants shown, and its result is the exit
    /// status. It quits the game itself (quit callbacks, store flushed). A scripted run of
    /// the game in the window.
    std::function<int(const WindowFrames&)> script;
};

/// Runs the game in a window until it quits: opens the window (exit status 1 with a message
/// pointing to --headless when there is no display), installs the OpenGL renderer, the UI
/// renderer, the font (as the UI's text measurer) and SDL sound, then runs frames with real
/// time deltas. Window events become engine events: close quits (quit callbacks, store
/// flushed), focus loss and return raise application pause and resume, resizes change the
/// screen size, pointer, keys (F1..F12 included) and typed text go to the EventSystem. With
/// `screenshotFile`, exits 0 after saving the frame (1 when it cannot be saved).
int RunWindow(Engine& engine, const WindowOptions& options, const WindowHooks& hooks);

}  // namespace engine
