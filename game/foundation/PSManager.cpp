#include "game/foundation/PSManager.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"

namespace bulwark {

PSManager* PSManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<PSManager>() : nullptr;
}

void PSManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void PSManager::RegisterTemplates(engine::Templates& templates) {
    templates.Register("Effects/LevelUp", [](engine::Scene& scene) {
        engine::GameObject* go = scene.CreateGameObject("LevelUp");
        auto* burst = go->AddComponent<engine::ParticleSystem>();
        burst->duration = 0.6f;
        burst->rateOverTime = 0.0f;
        burst->bursts = {{0.0f, 24}};
        burst->startLifetime = {0.4f, 0.8f};
        burst->startSpeed = {3.0f, 6.0f};
        burst->startSize = {0.3f, 0.6f};
        burst->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
        burst->gravity = {0.0f, -4.0f, 0.0f};
        burst->coneAngle = 40.0f;
        return go;
    });
}

}  // namespace bulwark
