#include "game/scenes/SceneAssembly.h"

#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/scenes/ServicesAssembly.h"

namespace bulwark::scenes {

namespace {

// Until the real loading screen lands: wait a second, then switch to the main scene.
class PlaceholderLoader : public engine::Behaviour {
public:
    void Start() override {
        Invoke("Load", 1.0f, [] { engine::Engine::Current()->GetScenes().LoadScene(kMainScene); });
    }
};

void BuildLoading(engine::Scene& scene) {
    scene.CreateGameObject("Loading")->AddComponent<PlaceholderLoader>();
}

void BuildMain(engine::Scene& scene) {
    scene.CreateGameObject("Main Camera");
    scene.CreateGameObject("Canvas");
    AssembleServices(scene);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.GetScenes().Register(kLoadingScene, BuildLoading);
    engine.GetScenes().Register(kMainScene, BuildMain);
}

}  // namespace bulwark::scenes
