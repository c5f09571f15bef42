#include "game/modes/Battle.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/rewards/AchievementSystem.h"

namespace bulwark {

Battle* Battle::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Battle>() : nullptr;
}

bool Battle::IsBattling() {
    const Battle* battle = Instance();
    return battle && battle->battling;
}

void Battle::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Battle::CheckAchievement() { SetVisible(AchievementSystem::AnyClaimable()); }

void Battle::SetVisible(bool visible) {
    if (engine::Image* dot = sp.Get()) dot->SetEnabled(visible);
}

}  // namespace bulwark
