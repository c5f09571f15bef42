#include "game/scenes/ServicesAssembly.h"

#include "engine/core/Scene.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/SDKManager.h"

namespace bulwark::scenes {

void AssembleServices(engine::Scene& scene) {
    scene.CreateGameObject("SDKManager")->AddComponent<SDKManager>();
    scene.CreateGameObject("Diamond")->AddComponent<Diamond>();
}

}  // namespace bulwark::scenes
