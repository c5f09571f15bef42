#include "game/rewards/envelopeRewardPop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/SDKManager.h"
#include "game/rewards/AchievementSystem.h"
#include "game/rewards/GetCoinPop.h"
#include "game/foundation/RecorderKey.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

void envelopeRewardPop::OnEnable() {
    const int level = ShootShop3D::GetFortBuyLevel(GamePrefs::GetInt(RecorderKey::maxFortLv));
    rewardGold = 10.0f * ShootShop3D::GetFortPrice(std::max(level - 1, 0));
}

void envelopeRewardPop::OnCloseBtn() {
    // Opened by the quick buy: its mark is cleared (the drifting envelope's own timer is
    // restarted when the envelope opened it, which comes with the envelope).
    if (auto* shop = ShootShop3D::Instance(); shop && shop->isActiceFromBuyPlant) shop->isActiceFromBuyPlant = false;
    engine::Time::SetTimeScale(1.0f);
    GetGameObject()->SetActive(false);
}

void envelopeRewardPop::getEnvelope() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    auto* sdk = SDKManager::Instance();
    if (!sdk) return;
    engine::Handle<envelopeRewardPop> self(this);
    sdk->ShowADS(-10, [self](bool ok) {
        envelopeRewardPop* pop = self.Get();
        if (!ok || !pop) return;
        AchievementSystem::AddCurTaskNum(0, 1);
        const float gold = pop->rewardGold;
        pop->OnCloseBtn();
        // The coin flight credits the gold when its first coin lands.
        if (GetCoinPop* flight = GetCoinPop::Instance()) flight->Refresh(gold, false);
        else if (auto* balance = Gold::Instance()) balance->GetGoldEffect(gold);
    });
}

void envelopeRewardPop::Describe(nlohmann::json& out) const { out["rewardGold"] = rewardGold; }

}  // namespace bulwark
