#include "game/scenes/ServicesAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/SDKManager.h"

namespace bulwark::scenes {

void RegisterServiceTemplates() {
    auto& templates = engine::Engine::Current()->GetTemplates();
    // The flights are plain objects for now; their coin and star images come with the
    // art kit's UI sprites.
    for (const char* path : {"Effects/FlyGold", "Effects/NewFlyGold", "Effects/FlyStar"}) {
        if (templates.Has(path)) continue;
        const std::string name = std::string(path).substr(std::string(path).find('/') + 1);
        templates.Register(path, [name](engine::Scene& scene) { return scene.CreateGameObject(name); });
    }
}

void AssembleServices(engine::Scene& scene, engine::Transform* canvas) {
    RegisterServiceTemplates();
    scene.CreateGameObject("SDKManager")->AddComponent<SDKManager>();
    scene.CreateGameObject("Diamond")->AddComponent<Diamond>();

    engine::GameObject* effects = scene.CreateGameObject("FlyDiamond");
    auto* fly = effects->AddComponent<FlyDiamond>();
    // Stars fly to the diamond counter at the top of the screen.
    engine::GameObject* counter = scene.CreateGameObject("StarPos", canvas);
    counter->GetTransform()->SetLocalPosition({250.0f, 620.0f, 0.0f});
    fly->StarPos = counter;
    engine::GameObject* coins = scene.CreateGameObject("targetPos", effects->GetTransform());
    fly->targetPos = coins;

    scene.CreateGameObject("SunFlower")->AddComponent<SunFlower>();
}

}  // namespace bulwark::scenes
