#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace bulwark::scenes {

/// Creates the main scene's service objects: the services facade "SDKManager" (which starts
/// the SDK bridge), the diamond balance "Diamond", the reward effects "FlyDiamond" (with its
/// coin and star templates and the diamond counter it flies to, under `canvas`) and the
/// sunflower "SunFlower" whose coin is the gold reward unit. Call it early in the scene's
/// order: features reach the facade from their own creation on.
void AssembleServices(engine::Scene& scene, engine::Transform* canvas);

/// Registers the templates of the reward flights (once per engine).
void RegisterServiceTemplates();

}  // namespace bulwark::scenes
