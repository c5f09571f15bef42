#pragma once
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;

/// Drives an engine the way a player and the operating system would, headless: frames of
/// 1/60 s, time away, pause and resume, taps and drags by object path, and reads of objects
/// and the save. Tests and `--script` runs use it.
class GameDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit GameDriver(Engine& engine) : engine_(engine) {}

    void RunFrames(int frames);
    /// Runs `seconds` × 60 frames.
    void RunSeconds(double seconds);
    /// Runs frames until `done` or `maxSeconds` pass; returns whether `done` became true.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    /// Advances real time and the wall clock without frames (the game in the background).
    void AdvanceRealTime(double seconds);
    void Pause();
    void Resume();
    /// Quit as a player does: quit callbacks, then the store is flushed.
    void Quit();

    /// A global object name or a path from it ("Canvas/BottomBar/ShopBtn"); inactive ones too.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    /// Press and release on the object, as a finger would; false when it is not there.
    bool Tap(std::string_view path);
    /// Press and hold (released by the next Tap, Drag or Release).
    bool Press(std::string_view path);
    bool Release();
    /// Press on `from`, move over several frames to `to`, release there.
    bool Drag(std::string_view from, std::string_view to);

    /// Presses and releases the immediate pass's button showing `label` (where the last pass
    /// laid it out), as a finger would, over a few frames; false when no such button.
    bool TapGui(std::string_view label);
    /// Presses and releases a key ("F1", "A", "Enter", "Space", "Up", "Down", "PageUp",
    /// "PageDown", "Home", "End"); false for a name it does not know.
    bool PressKey(std::string_view name);

    [[nodiscard]] nlohmann::json DescribeObject(std::string_view path) const;
    [[nodiscard]] nlohmann::json DescribePref(const std::string& key) const;

    /// How taps and drags reach the game. The default calls the pointer hooks of the object
    /// directly; the input routing replaces it so they go where a finger would.
    struct PointerRoute {
        std::function<bool(GameObject&)> press;
        std::function<bool(GameObject&, int frames)> dragTo;  ///< move the held pointer onto it
        std::function<bool()> release;
    };
    void SetPointerRoute(PointerRoute route) { route_ = std::move(route); }

    /// Runs after every frame the driver steps (a window shows it); empty: nothing.
    std::function<void()> afterFrame;

private:
    Engine& engine_;
    PointerRoute route_;
    Handle<GameObject> held_;
};

}  // namespace engine
