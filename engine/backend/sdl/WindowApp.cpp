/*
 * Runs the game in a window: it sets up the window, renderer, font and sound, plugs them into the
 * engine's systems, and drives frames until the game ends. EventPump translates SDL input and
 * window events into calls on the engine. Frames come either from a script supplied through the
 * hooks, which decides when to present, or from the built-in loop of pump, update, render, swap
 * and pace. The engine outlives this run, so both paths detach the local renderer and the text
 * measurer before returning.
 */
#include "engine/backend/sdl/WindowApp.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/TtfFont.h"
#include "engine/render/FontService.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

// The range cases need F1 to F12, A to Z and 0 to 9 to be consecutive in Key as they are in SDL:
// SDLK_c is SDLK_a + 2 and so becomes Key::A + 2. Keys not listed give Unknown, which Pump drops.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    switch (k) {
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_ESCAPE:
        // Android's back button acts as Escape.
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

/// Turns SDL events into engine events for one run.
class EventPump {
public:
    // Keeps references, so the engine, window and hooks must outlive the pump.
    EventPump(Engine& engine, SdlWindow& window, const WindowHooks& hooks)
        : engine_(engine), window_(window), hooks_(hooks) {}

    /// Handles every waiting event; false once the window was closed.
    bool Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                // Returns at once; events behind the quit stay in SDL's queue.
                case SDL_QUIT: return false;
                case SDL_WINDOWEVENT: OnWindow(e.window); break;
                case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
                case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
                case SDL_MOUSEBUTTONDOWN:
                    // Mouse and finger share one pointer: a press counts only while no finger is
                    // down, and a finger only while the mouse is up. Mouse events that SDL makes
                    // from touches are skipped, or one tap would arrive twice.
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && fingerId_ < 0) {
                        mouseDown_ = true;
                        Pointer(PointerPhase::Down, MousePoint(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // Moves are passed on without a button held too, so hovering reaches the
                    // receiver.
                    if (e.motion.which != SDL_TOUCH_MOUSEID && fingerId_ < 0)
                        Pointer(PointerPhase::Move, MousePoint(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    // Requires a press that was accepted, so a click ignored during a touch does
                    // not send a stray Up.
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                        mouseDown_ = false;
                        Pointer(PointerPhase::Up, MousePoint(e.button.x, e.button.y));
                    }
                    break;
                case SDL_FINGERDOWN:
                    // The first finger owns the pointer until it lifts; further fingers are
                    // ignored meanwhile.
                    if (fingerId_ < 0 && !mouseDown_) {
                        fingerId_ = static_cast<long long>(e.tfinger.fingerId);
                        Pointer(PointerPhase::Down, FingerPoint(e.tfinger.x, e.tfinger.y));
                    }
                    break;
                case SDL_FINGERMOTION:
                    if (static_cast<long long>(e.tfinger.fingerId) == fingerId_)
                        Pointer(PointerPhase::Move, FingerPoint(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    if (static_cast<long long>(e.tfinger.fingerId) == fingerId_) {
                        fingerId_ = -1;
                        Pointer(PointerPhase::Up, FingerPoint(e.tfinger.x, e.tfinger.y));
                    }
                    break;
                case SDL_KEYDOWN: {
                    // Repeats go through too: a held Backspace keeps deleting in a text field.
                    const Uint16 mod = e.key.keysym.mod;
                    // Ctrl and the GUI key (Command on a Mac) set the same modifier, so shortcuts
                    // work with either.
                    KeyModifiers m{(mod & KMOD_SHIFT) != 0, (mod & (KMOD_CTRL | KMOD_GUI)) != 0, (mod & KMOD_ALT) != 0};
                    if (const Key k = MapKey(e.key.keysym.sym); k != Key::Unknown) engine_.Get<EventSystem>().KeyDown(k, m);
                    break;
                }
                case SDL_KEYUP:
                    if (const Key k = MapKey(e.key.keysym.sym); k != Key::Unknown) engine_.Get<EventSystem>().KeyUp(k);
                    break;
                // Typed text arrives separately from key presses, already composed as UTF-8 by the
                // keyboard layout or input method.
                case SDL_TEXTINPUT: engine_.Get<EventSystem>().TextInput(e.text.text); break;
                default: break;
            }
        }
        return true;
    }

    void SetPaused(bool paused) {
        // Only real changes: a first focus gain is not a resume.
        if (paused == paused_) return;
        // Stored before raising, so a focus loss followed by the move to the background raises one
        // pause, not two.
        paused_ = paused;
        engine_.RaiseApplicationPause(paused);
    }

private:
    void OnWindow(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: {
                // The event carries window units, but the screen size is kept in pixels, so the
                // drawable is asked instead.
                const glm::ivec2 d = window_.GetDrawableSize();
                engine_.Get<Application>().SetScreenSize(d.x, d.y);
                break;
            }
            default: break;
        }
    }
    // Scales window units to drawable pixels: in a window 540 units wide with 1080 pixels, x 100
    // becomes 200. A zero window size leaves the coordinate unscaled instead of dividing by zero.
    glm::vec2 MousePoint(int x, int y) const {
        const glm::vec2 win = window_.GetWindowSize();
        const glm::vec2 px = window_.GetDrawableSize();
        return {win.x > 0 ? x * px.x / win.x : x, win.y > 0 ? y * px.y / win.y : y};
    }
    // SDL gives touch positions as fractions of the window, so 0.5 across 1080 pixels is 540.
    glm::vec2 FingerPoint(float x, float y) const {
        const glm::vec2 px = window_.GetDrawableSize();
        return {x * px.x, y * px.y};
    }
    void Pointer(PointerPhase phase, glm::vec2 p) {
        // A pointer hook replaces the event system's handling; the UI does not get the event as
        // well.
        if (hooks_.pointer) {
            hooks_.pointer(phase, p);
            return;
        }
        auto& input = engine_.Get<EventSystem>();
        switch (phase) {
            case PointerPhase::Down: input.PointerDown(p); break;
            case PointerPhase::Move: input.PointerMove(p); break;
            case PointerPhase::Up: input.PointerUp(p); break;
        }
    }

    Engine& engine_;
    SdlWindow& window_;
    const WindowHooks& hooks_;
    long long fingerId_ = -1;
    bool mouseDown_ = false;
    bool paused_ = false;
};

}  // namespace

// Returns 1 when the window or renderer cannot start, the script's result in a scripted run, and
// otherwise 0, or 1 if a requested screenshot could not be saved. The window is declared before
// the renderer so that it is destroyed after it, with the OpenGL context still alive for the
// renderer's cleanup.
int RunWindow(Engine& engine, const WindowOptions& options, const WindowHooks& hooks) {
    SdlWindow window;
    std::string error;
    SdlWindow::Config config;
    config.title = options.title;
    config.width = options.width;
    config.height = options.height;
    config.vsync = options.vsync;
    if (!window.Open(config, error)) {
        std::cerr << "bulwark: cannot open a window (" << error << ").\n"
                  << "  Without a display, run with --headless (or under xvfb-run for screenshots)." << std::endl;
        return 1;
    }
    GlRenderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "bulwark: cannot draw with OpenGL 3.3 (" << error << "); run with --headless" << std::endl;
        return 1;
    }
    LogLine(LogLevel::Debug) << "drawing with " << renderer.GetRendererName();

    auto font = std::make_shared<TtfFont>();
    // A missing font is not fatal: the run goes on, and the UI keeps whatever text measurer it
    // already had.
    if (const std::string file = LocateFont(options.fontFile); !file.empty() && font->Open(file)) {
        LogLine(LogLevel::Debug) << "texts use " << file;
        engine.Get<ImmediateGui>().SetFontFile(file);
    }
    renderer.SetFont(font.get());
    if (GlyphAtlas* atlas = renderer.GetGlyphAtlas())
        atlas->onRebuilt = [&engine] {
            auto& fonts = engine.Get<FontService>();
            fonts.textureRebuilt.Emit(fonts.GetUiFont());
        };

    auto& app = engine.Get<Application>();
    auto& render = engine.Get<RenderSystem>();
    auto& ui = engine.Get<UiSystem>();
    engine.Get<UiRenderer>();  // registers the UI with the renderer
    render.SetBackend(&renderer);
    if (font->IsOpen()) ui.SetTextMeasurer(font);
    const glm::ivec2 size = window.GetDrawableSize();
    // Set before the start hook, so the game's first code already sees the real size in pixels.
    app.SetScreenSize(size.x, size.y);
    bool keepingAwake = app.keepAwake;
    if (keepingAwake) SDL_DisableScreenSaver();
    if (options.sound) engine.Get<AudioSystem>().SetDevice(std::make_unique<SdlAudioDevice>());

    if (hooks.start) hooks.start();

    EventPump events(engine, window, hooks);
    if (hooks.script) {
        WindowFrames frames;
        bool open = true;
        frames.present = [&] {
            // Once open turns false it stays so, and short-circuiting keeps later calls from
            // pumping events again.
            open = open && events.Pump() && !app.quitRequested;
            // A minimised window skips drawing but still returns true, so the script carries on.
            if (!open || window.IsMinimized()) return open;
            render.Render();
            if (hooks.afterFrame) hooks.afterFrame();
            window.Swap();
            return open;
        };
        frames.screenshot = [&](const std::string& file) {
            render.Render();
            Bitmap shot;
            // Pixels are read before the swap, because the back buffer's contents are undefined
            // afterwards.
            const bool saved = renderer.ReadPixels(shot) && WritePng(file, shot);
            window.Swap();
            return saved;
        };
        const int scripted = hooks.script(frames);  // it quits the game itself (quit hooks, store)
        // The renderer is a local of this function; the render system must not keep a pointer to
        // it after the return.
        render.SetBackend(nullptr);
        ui.SetTextMeasurer(nullptr);
        if (options.sound) engine.Get<AudioSystem>().SetDevice(std::make_unique<SilentAudioDevice>());
        return scripted;
    }
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0.0;
    // No frame has been timed yet, so the first update assumes 60 frames per second.
    double delta = 1.0 / 60.0;
    int status = 0;
    // Shortest time a frame may take: a limit of 50 gives 0.02 s, and zero or less means no limit.
    const double minFrame = options.maxFramesPerSecond > 0 ? 1.0 / options.maxFramesPerSecond : 0.0;
    for (;;) {
        if (!events.Pump() || app.quitRequested) break;
        engine.Frame(delta);
        // Adds up the clamped deltas given to the engine, so the screenshot time is counted in
        // game time, not on the wall clock.
        elapsed += delta;
        // The update itself may ask to quit; checking here avoids drawing one more frame.
        if (app.quitRequested) break;
        // SDL is called just when the wish changes, not on every frame.
        if (app.keepAwake != keepingAwake) {
            keepingAwake = app.keepAwake;
            if (keepingAwake) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
        if (!window.IsMinimized()) {
            render.Render();
            if (hooks.afterFrame) hooks.afterFrame();
            // The small tolerance absorbs rounding: sixty steps of 1/60 may add up to slightly
            // less than 1.0, which would delay the shot by a frame.
            if (!options.screenshotFile.empty() && elapsed + 1e-9 >= options.screenshotAfterSeconds) {
                Bitmap shot;
                const bool saved = renderer.ReadPixels(shot) && WritePng(options.screenshotFile, shot);
                if (!saved) std::cerr << "bulwark: cannot save the screenshot " << options.screenshotFile << std::endl;
                status = saved ? 0 : 1;
                break;
            }
            window.Swap();
        }
        // Pace to the frame rate when the display does not (no vsync, minimised, Xvfb).
        Uint64 now = SDL_GetPerformanceCounter();
        double spent = static_cast<double>(now - last) / ticks;
        if (spent < minFrame) {
            // The cast drops the fraction, so 11.7 ms left sleeps for 11. The clock is read again
            // because the sleep may overrun, and the next delta has to include it.
            SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000.0));
            now = SDL_GetPerformanceCounter();
            spent = static_cast<double>(now - last) / ticks;
        }
        last = now;
        // Limits the step after a stall: with maxFrameSeconds at 0.1, a two-second hang advances
        // the game by 0.1 s.
        delta = std::clamp(spent, 0.0, options.maxFrameSeconds);
    }

    // Quit handlers run while the preferences are still open and the renderer is still attached;
    // closing and detaching come after.
    engine.RaiseApplicationQuit();
    engine.GetPrefs().Close();
    render.SetBackend(nullptr);
    ui.SetTextMeasurer(nullptr);
    // Replacing the device hands the engine a silent one, so it does not hold on to SDL sound
    // output after the window run has ended.
    if (options.sound) engine.Get<AudioSystem>().SetDevice(std::make_unique<SilentAudioDevice>());
    return status;
}

}  // namespace engine
