#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace bulwark {
struct SceneContext;
}

namespace bulwark::scenes {

/// Registers the loading scene and the main scene with their builders.
void RegisterScenes(engine::Engine& engine);

/// The loading scene: its camera and canvas, the loading screen and the once-per-process
/// creators.
void BuildLoading(engine::Scene& scene);

/// The main scene "Dero3D": the scene's camera, light and canvas, then the steps of the
/// subsystems' assembly units in a fixed order (that order is the creation order of the
/// scene's managers and so their update order).
void BuildMain(engine::Scene& scene);
/// "Challenge3D": the challenge mode's level select and levels.
void BuildChallenge(engine::Scene& scene);

// The scene's own objects, which the units lay out on and face.
/// "Main Camera" (tag "MainCamera") behind and above the board, looking towards -z.
void AssembleCamera(SceneContext& context);
/// "Directional Light", from behind the camera down onto the board.
void AssembleLight(SceneContext& context);
/// "Canvas" with a reference resolution of 750x1334.
void AssembleCanvas(SceneContext& context);

}  // namespace bulwark::scenes
