#pragma once

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace bulwark::scenes {

/// Registers the loading scene and the main scene with their builders.
void RegisterScenes(engine::Engine& engine);

/// The loading scene: its camera, the loading screen and the once-per-process creators.
void BuildLoading(engine::Scene& scene);

/// The main scene "Dero3D". Each area is assembled by one function, called in a fixed order
/// (that order is the creation order of the scene's managers and so their update order);
/// each function creates its objects and wires the references a scene editor would set.
void BuildMain(engine::Scene& scene);

// The areas of the main scene, in the order BuildMain calls them.
engine::GameObject* AssembleCamera(engine::Scene& scene);
engine::GameObject* AssembleLight(engine::Scene& scene);
engine::GameObject* AssembleCanvas(engine::Scene& scene);
// AssembleFoundation (game/scenes/FoundationAssembly.h) comes here.
void AssembleEffects(engine::Scene& scene);
void AssembleBoard(engine::Scene& scene, engine::GameObject* canvas);
void AssembleTutorial(engine::Scene& scene, engine::GameObject* canvas);
void AssembleSceneChange(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace bulwark::scenes
