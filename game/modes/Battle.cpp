#include "game/modes/Battle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/rewards/AchievementSystem.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

constexpr int kGot = 1;  // a daily task already claimed today

}  // namespace

Battle* Battle::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Battle>() : nullptr;
}

bool Battle::IsBattling() {
    const Battle* battle = Instance();
    return battle && battle->battling;
}

void Battle::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Battle::Start() {
    if (GamePrefs::GetInt(RecorderKey::maxFortLv) <= 5)
        if (engine::Transform* entries = GetGameObject()->GetTransform()->Find("battle")) entries->GetGameObject()->SetActive(false);
    if (engine::GameObject* entry = battleUI.Get()) entry->SetActive(GamePrefs::GetInt(RecorderKey::BattleUnlock) == 1);
}

void Battle::Describe(nlohmann::json& out) const {
    const engine::Image* dot = sp.Get();
    const engine::GameObject* entry = battleUI.Get();
    out["battling"] = battling;
    out["entryShown"] = entry && entry->IsActiveInHierarchy();
    out["redDot"] = dot && dot->GetGameObject()->IsActiveSelf();
}

void Battle::SetVisible(bool visible) {
    if (engine::Image* dot = sp.Get()) dot->GetGameObject()->SetActive(visible);
}

bool Battle::AnyAchievementClaimable() {
    for (const AchieveData& row : AchievementSystem::achieveDatas()) {
        const int state = GamePrefs::GetInt(IndexedKey::AchieveSaveState.At(row.itemID));
        const int step = GamePrefs::GetInt(IndexedKey::AchieveSaveBtnLevel.At(row.itemID));
        const int progress = GamePrefs::GetInt(IndexedKey::CurTaskNum.At(row.itemID));
        if (state == kGot || step < 0 || step >= static_cast<int>(row.taskSum.size())) continue;
        if (progress >= row.taskSum[static_cast<std::size_t>(step)]) return true;
    }
    return false;
}

void Battle::CheckAchievement() { SetVisible(AnyAchievementClaimable()); }

}  // namespace bulwark
