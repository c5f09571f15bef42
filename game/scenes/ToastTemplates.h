#pragma once

namespace engine {
class Engine;
}

namespace bulwark::scenes {

/// Registers the toast templates "Tips" and "Prefabs/Effects/Tips": a dark rounded strip with
/// one line of white text, placed at about 40 % of the screen height from the top.
void RegisterToastTemplates(engine::Engine& engine);

}  // namespace bulwark::scenes
