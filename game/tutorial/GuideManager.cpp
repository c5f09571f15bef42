#include "game/tutorial/GuideManager.h"

#include "engine/core/Engine.h"

namespace bulwark {

GuideManager* GuideManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideManager>() : nullptr;
}

void GuideManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
