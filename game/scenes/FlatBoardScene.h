#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace bulwark::scenes {

/// The flat board's own screen-space scene (`bulwark --flat-board`, or the test panel's
/// button in developer builds).
inline constexpr const char* kFlatBoardScene = "FlatBoard";

/// Registers the scene and the flat board's templates.
void RegisterFlatBoardScene(engine::Engine& engine);

/// Its camera and canvas, the foundation's managers and balances, the services and effects,
/// then the flat board. The waves, the progress bar, the tutorial and the challenge entry
/// are not in it.
void BuildFlatBoard(engine::Scene& scene);

}  // namespace bulwark::scenes
