#include "game/board/FortLevelUp.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/rewards/AchievementSystem.h"

#include <algorithm>

namespace bulwark {

FortLevelUp* FortLevelUp::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<FortLevelUp>() : nullptr;
}

void FortLevelUp::Awake() { engine::Engine::Current()->RegisterInstance(this); }

bool FortLevelUp::IsOpen() const {
    const engine::GameObject* pop = fortLevelUpPop.Get();
    return pop && pop->IsActiveSelf();
}

void FortLevelUp::OpenPop(int level) {
    AdFinish.clear();
    AdFinishQuick.clear();
    AdBack.clear();
    AdBackQuick.clear();
    lastLevel = level;
    newLevel = level + 1;
    if (auto* shop = ShopManager::Instance()) {
        const int n = static_cast<int>(shop->fortName.size());
        lastName = shop->fortName[static_cast<std::size_t>(std::clamp(level - 1, 0, n - 1))];
        newName = shop->fortName[static_cast<std::size_t>(std::clamp(level, 0, n - 1))];
    }
    if (auto* pop = fortLevelUpPop.Get()) pop->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

void FortLevelUp::Run(Actions& actions) {
    // Copied first: an action may open the pop again, which clears the lists.
    const Actions run = actions;
    for (const auto& action : run)
        if (action) action();
}

void FortLevelUp::ClosePop() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (auto* pop = fortLevelUpPop.Get()) pop->SetActive(false);
    Run(AdBackQuick);
    Run(AdBack);
    engine::Time::SetTimeScale(1.0f);
}

void FortLevelUp::Accept() {
    Run(AdFinishQuick);
    Run(AdFinish);
    if (auto* pop = fortLevelUpPop.Get()) pop->SetActive(false);
    if (auto* shop = ShootShop3D::Instance()) shop->OnShopBackBtn();
    engine::Time::SetTimeScale(1.0f);
}

void FortLevelUp::OnDiamondBtn(int /*level*/) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (Diamond::ReadBalance() < 5) {
        TipPop::GenerateTip(LanguageManager::Translate("NoDiamond"), 1.0f);
        return;
    }
    if (auto* diamond = Diamond::Instance()) diamond->UseDiamond(5);
    Accept();
}

void FortLevelUp::OnAdBtn(int /*level*/) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    auto* sdk = SDKManager::Instance();
    if (!sdk) return;
    engine::Handle<FortLevelUp> self(this);
    sdk->ShowADS(-2, [self](bool ok) {
        FortLevelUp* offer = self.Get();
        if (!offer) return;
        if (ok) {
            offer->Accept();
            AchievementSystem::AddCurTaskNum(0, 1);
        }
        engine::Time::SetTimeScale(1.0f);
    });
}

}  // namespace bulwark
