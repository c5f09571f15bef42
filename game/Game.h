#pragma once
#include <string>

namespace engine {
class Engine;
class GameDriver;
class GlyphRasterizer;
}  // namespace engine

namespace bulwark {

/// The first scene the game starts in, and the main scene it loads.
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kMainScene = "Dero3D";
inline constexpr const char* kChallengeScene = "Challenge3D";

/// Registers the game's scenes, object templates and pictures with the engine. `titleFont`
/// letters the loading titles (null: their banners are drawn without lettering).
void RegisterGame(engine::Engine& engine, engine::GlyphRasterizer* titleFont = nullptr);

/// Loads the first scene (once per process).
void StartGame(engine::Engine& engine);

/// Loads the art gallery instead of the game (`--gallery`).
void StartGallery(engine::Engine& engine);

/// Loads the flat board's own scene instead of the game (`--flat-board`).
void StartFlatBoard(engine::Engine& engine);

/// Headless boot of the flat board's scene: runs until it is active.
bool BootFlatBoard(engine::Engine& engine, engine::GameDriver& driver);

/// Headless boot: starts the game and runs until the main scene is active.
bool BootHeadless(engine::Engine& engine, engine::GameDriver& driver);

}  // namespace bulwark
