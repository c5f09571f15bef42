#include "game/rewards/AchievementPage.h"

#include "engine/core/Engine.h"

namespace bulwark {

AchievementPage* AchievementPage::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AchievementPage>() : nullptr;
}

void AchievementPage::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
