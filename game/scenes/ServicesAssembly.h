#pragma once

namespace engine {
class Scene;
}

namespace bulwark::scenes {

/// Creates the main scene's service objects: the services facade "SDKManager" (which
/// starts the SDK bridge) and the diamond balance "Diamond". Call it early in the scene's
/// order: features reach the facade from their own creation on.
void AssembleServices(engine::Scene& scene);

}  // namespace bulwark::scenes
