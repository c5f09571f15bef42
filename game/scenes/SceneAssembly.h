#pragma once

namespace engine {
class Engine;
}

namespace bulwark::scenes {

/// Registers the loading scene and the main scene with their builders.
void RegisterScenes(engine::Engine& engine);

}  // namespace bulwark::scenes
