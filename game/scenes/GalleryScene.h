#pragma once
#include "game/art/ZombieArt.h"

#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

// The art gallery (`bulwark --gallery`): every model, effect, icon and title of the art kit on
// one tall sheet that a person scrolls through to review them.

namespace bulwark::scenes {

inline constexpr const char* kGalleryScene = "Gallery";

/// Registers the gallery scene. Its pictures come from the texture library, so the game's
/// icons and titles must be registered before the scene is loaded.
void RegisterGalleryScene(engine::Engine& engine);

/// Builds the gallery into `scene`: sections of forts (every level, on its slot, with its
/// level), zombies (every kind, walking), props, projectiles, effects (models, particle
/// bursts, a lightning bolt and a laser beam), the icons and fort pictures, and the loading
/// titles; the camera ("Main Camera") carries the GalleryScroller.
void BuildGallery(engine::Scene& scene);

/// Object names in the gallery, for tests and scripts.
[[nodiscard]] std::string GalleryFortName(int level);           ///< "Fort 12"
[[nodiscard]] std::string GalleryZombieName(art::ZombieKind kind);  ///< "Zombie Brute"
[[nodiscard]] std::string GalleryBadgeName(int league);             ///< "Badge Corporal1"
[[nodiscard]] const char* ZombieKindName(art::ZombieKind kind);  ///< "Brute"

}  // namespace bulwark::scenes
