#include "game/foundation/PSManager.h"

#include "engine/core/Engine.h"
#include "engine/resources/Templates.h"

namespace bulwark {

PSManager* PSManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<PSManager>() : nullptr;
}

void PSManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void PSManager::RegisterTemplates(engine::Templates& templates) {
    templates.Register("Effects/LevelUp", [](engine::Scene& scene) { return scene.CreateGameObject("LevelUp"); });
}

}  // namespace bulwark
