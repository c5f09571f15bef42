/*
 * Sells the next pepper level for gold or a video and keeps the page's two texts current.
 * ShowLevelAndPrice caches the price in curPrice, and the gold button tests the balance against
 * that cached figure, so it has to run again after a level change. Both purchase paths end in
 * ClosePepperPage, which sets the time scale back to 1 after OnEnable has set it to 0.
 */
#include "game/combat/PepperUpgrade.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/combat/Pepper.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/rewards/AchievementSystem.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

}  // namespace

float PepperUpgrade::PriceAt(int level) {
    // Single precision throughout: 3.1f raised by the float power, then times 1500.
    const float growth = std::pow(3.1f, static_cast<float>(level + 1));
    // Level 0 costs 1500 x 3.1 = 4650 and level 1 costs 1500 x 9.61 = 14415, up to float rounding.
    return 1500.0f * growth;
}

float PepperUpgrade::GetCurPrice() {
    const Pepper* pepper = Pepper::Instance();
    return pepper ? PriceAt(pepper->pepperLevel) : 0.0f;
}

void PepperUpgrade::ShowLevelAndPrice() {
    const Pepper* pepper = Pepper::Instance();
    if (auto* text = pepperLevel.Get()) text->text = "Lv." + std::to_string(pepper ? pepper->pepperLevel : 0);
    curPrice = GetCurPrice();
    if (auto* text = upgradePrice.Get()) text->text = Conversion::StringUnit(curPrice);
}

void PepperUpgrade::OnEnable() {
    ShowLevelAndPrice();
    engine::Time::SetTimeScale(0.0f);
}

void PepperUpgrade::OpenPepperPage() {
    ClickSound();
    // During the bomb hint the press still clicks, but the page stays shut and the game keeps
    // running.
    if (auto* guide = GuideManager::Instance(); guide && guide->bombGuiding) return;
    // Activation leads to OnEnable, which fills the texts and pauses the game.
    GetGameObject()->SetActive(true);
}

void PepperUpgrade::ClosePepperPage() {
    ClickSound();
    GetGameObject()->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

void PepperUpgrade::OnCoinUpBtn() {
    ClickSound();
    const float balance = GamePrefs::GetNumberText(RecorderKey::Gold);
    // A balance equal to the price is refused; the test uses the full price with its fraction.
    if (!(balance > curPrice)) {
        TipPop::GenerateTip(LanguageManager::Translate("LackGold"), 0.2f, GetTransform()->GetPosition());
        return;
    }
    // Charge before ShowLevelAndPrice runs, because that call replaces curPrice with the price of
    // the following level.
    if (auto* gold = Gold::Instance()) gold->UseGold(std::trunc(curPrice));
    if (auto* pepper = Pepper::Instance()) pepper->UpGradePepper();
    ShowLevelAndPrice();
    if (auto* burst = effect.Get()) burst->Play();
    ClosePepperPage();
}

void PepperUpgrade::OnFreeUpBtn() {
    ClickSound();
    auto* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The callback holds a handle instead of this, so a page destroyed before the video ends is
    // noticed and not dereferenced.
    engine::Handle<PepperUpgrade> self(this);
    sdk->ShowADS(kVideoPlacement, [self](bool ok) {
        PepperUpgrade* page = self.Get();
        if (!ok || !page) return;
        AchievementSystem::AddCurTaskNum(0, 1);
        if (auto* pepper = Pepper::Instance()) pepper->UpGradePepper();
        page->ShowLevelAndPrice();
        page->ClosePepperPage();
    });
}

void PepperUpgrade::Describe(nlohmann::json& out) const {
    out["curPrice"] = curPrice;
    out["open"] = GetGameObject()->IsActiveInHierarchy();
    if (const auto* text = upgradePrice.Get()) out["price"] = text->text;
    if (const auto* text = pepperLevel.Get()) out["level"] = text->text;
}

}  // namespace bulwark
