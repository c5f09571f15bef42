#include "game/tutorial/GuideManager.h"

#include "engine/core/Engine.h"

namespace bulwark {

GuideManager* GuideManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideManager>() : nullptr;
}

void GuideManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void GuideManager::StopBuyGuide() { buyGuiding = false; }

void GuideManager::MergeGuide() {
    // The merge hint's finger comes with the finger hints; until then the two forts are only
    // remembered, and the flag stays clear so that no press is refused for a hint nobody sees.
}

}  // namespace bulwark
