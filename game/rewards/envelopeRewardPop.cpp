/*
 * Offers gold for a rewarded video and pays it when the video was watched. Showing the pop fixes
 * the amount, and both exits go through Leave, which resumes the game and hides it. `pending_` and
 * `showing_` tie a video's answer to the showing that asked for it.
 */
#include "game/rewards/envelopeRewardPop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Gold.h"
#include "game/foundation/SDKManager.h"
#include "game/rewards/AchievementSystem.h"
#include "game/rewards/EnvelopePanel.h"
#include "game/rewards/GetCoinPop.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace bulwark {

namespace {

constexpr float kGoldTimesPrice = 10.0f;

void PlayClick() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

}  // namespace

void envelopeRewardPop::OnEnable() {
    // Both showing and hiding raise the number. A request made at 1 finds 3 after the pop was
    // hidden and shown again, so its answer is dropped.
    ++showing_;
    pending_ = false;
    SetButtons(true);
    curPrice = ShootShop3D::QuickBuyPrice();
    // Rounding comes before the multiplication: a price of 12.6 offers 130, not 126.
    gold = std::round(curPrice) * kGoldTimesPrice;
    if (engine::Text* text = GoldText.Get()) text->text = "X" + Conversion::StringUnit(gold);
}

void envelopeRewardPop::OnDisable() {
    // An answer still on its way finds another showing (or none) and pays nothing.
    ++showing_;
    pending_ = false;
}

void envelopeRewardPop::SetButtons(bool on) {
    for (engine::Button* button : {adBtn.Get(), backBtn.Get()})
        if (button) button->SetInteractable(on);
}

void envelopeRewardPop::Leave() {
    // The mark is used up by one closing. When it is not set, or there is no shop, the envelope's
    // wait starts again.
    if (auto* shop = ShootShop3D::Instance(); shop && shop->isActiceFromBuyPlant) shop->isActiceFromBuyPlant = false;
    else EnvelopePanel::setTime(EnvelopePanel::kWait);
    engine::Time::SetTimeScale(1.0f);
    GetGameObject()->SetActive(false);
}

void envelopeRewardPop::back() {
    if (pending_) return;
    PlayClick();
    Leave();
}

void envelopeRewardPop::getEnvelope() {
    if (pending_) return;
    PlayClick();
    auto* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Set before the request, since an answer given inside ShowADS is dropped unless it finds the
    // flag set.
    pending_ = true;
    SetButtons(false);
    engine::Handle<envelopeRewardPop> self(this);
    const int showing = showing_;
    // The facade may answer at once (the editor does) or frames later.
    sdk->ShowADS(kPlacement, [self, showing](bool ok) {
        envelopeRewardPop* pop = self.Get();
        if (!pop || pop->showing_ != showing || !pop->pending_) return;
        // Clearing the flag first makes a second answer to the same request fail the test above.
        pop->pending_ = false;
        pop->SetButtons(true);
        if (!ok || !pop->GetGameObject()->IsActiveInHierarchy()) return;
        AchievementSystem::AddCurTaskNum(0, 1);
        // The amount is copied before the pop closes, so the payment no longer depends on the
        // pop's fields.
        const float paid = pop->gold;
        pop->Leave();
        // The coin flight credits the gold when its first coin lands (1.9 s later).
        if (GetCoinPop* flight = GetCoinPop::Instance()) flight->Refresh(paid, false);
        else if (auto* balance = Gold::Instance()) balance->GetGoldEffect(paid);
    });
}

void envelopeRewardPop::Describe(nlohmann::json& out) const {
    out["envelopeRewardPop"] = {{"curPrice", curPrice}, {"gold", gold}, {"pending", pending_}};
}

}  // namespace bulwark
