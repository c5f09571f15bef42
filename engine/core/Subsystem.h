#pragma once
#include <concepts>

namespace engine {

class Scene;

/// A part of the runtime with hooks in the frame (input, tweens, physics, ...). Created on
/// first use through `Engine::Get<T>()`; destroyed with the engine.
///
/// Every subsystem type declares its place: `static constexpr int frameRank`. In each phase
/// the hooks run by increasing rank, whatever the order the subsystems were created in, and
/// at teardown they are destroyed by decreasing rank (so a subsystem may use the ones of
/// lower rank in its destructor). Engine.h writes the whole frame down; the ranks below are
/// the only place that orders the engine's own subsystems.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void OnInput() {}
    virtual void OnTweens() {}
    virtual void OnPhysics() {}
    virtual void OnEndFrame() {}
    /// The scene is about to lose all its objects.
    virtual void OnSceneUnloading(Scene&) {}
};

/// The ranks of the engine's subsystems (gaps leave room). Lower ranks hold what others
/// read, so they go last at teardown.
namespace subsystem_rank {
inline constexpr int application = 100;   ///< screen, quit and data path: read by everyone
inline constexpr int textures = 200;      ///< texture cache of the renderers
inline constexpr int fonts = 250;         ///< dynamic fonts: their textures live in the texture cache
inline constexpr int cameras = 300;       ///< the enabled cameras
inline constexpr int hostBridge = 400;    ///< input: the host's clock and its messages, before the pointer
inline constexpr int objectPool = 500;    ///< scene unloading: pooled objects of the scene let go
inline constexpr int tweens = 600;        ///< tweens: every tween steps
inline constexpr int render = 700;        ///< end of frame: visibility (its hooks may change the UI)
inline constexpr int ui = 800;            ///< input: layout; tweens and physics: canvas placement; end: layout
inline constexpr int eventSystem = 900;   ///< input: pointer and keys routed, after the layout
inline constexpr int physics = 1000;      ///< physics: bodies, contacts and trigger events, after placement
inline constexpr int uiRenderer = 1100;   ///< draws the UI through the render system
inline constexpr int immediateGui = 1150; ///< end of frame: the immediate-mode pass, after the UI's layout
inline constexpr int audio = 1200;        ///< end of frame: the device mixes what the frame played
/// Subsystems of the game and its libraries: state that lives as long as the process,
/// without hooks; destroyed before the engine's own.
inline constexpr int game = 10000;
}  // namespace subsystem_rank

/// A subsystem type with its declared place in the frame.
template <typename T>
concept RankedSubsystem = std::derived_from<T, Subsystem> && requires {
    { T::frameRank } -> std::convertible_to<int>;
};

}  // namespace engine
