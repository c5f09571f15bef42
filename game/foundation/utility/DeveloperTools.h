#pragma once

namespace engine {
class Engine;
}

namespace bulwark {

/// In developer builds, F1 opens the overlay (`TarkoToolView`) and hides it again; a
/// process-wide hook of the immediate pass, not a scene object, so a developer build's
/// scenes hold exactly what a player's do until F1 is pressed. Player builds: nothing.
void InstallDeveloperTools(engine::Engine& engine);

}  // namespace bulwark
