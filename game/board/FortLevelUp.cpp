/*
 * Runs the offer of a fort one level higher, from opening the pop to the answer. OpenPop clears
 * the old actions and price, fills in both levels and stops game time, so the opener must register
 * its actions and call SetPrice afterwards. The diamond and video buttons first pass CanBuy and
 * then reach Accept, while the close button runs the decline actions. Both ways out set the time
 * scale back to 1.
 */
#include "game/board/FortLevelUp.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/foundation/UIText.h"
#include "game/rewards/AchievementSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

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
    offeredPrice = 0.0f;
    priceMustExceed = false;
    // The level above must exist too.
    offeredLevel = std::clamp(level, 1, fort::kLevelCount - 1);
    // The clamp keeps both levels in the tables: level 50 is offered as 49 with 50 above it, and
    // level 0 as 1.
    Fill(offeredLevel);
    if (auto* pop = fortLevelUpPop.Get()) pop->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

void FortLevelUp::SetPrice(float price, bool mustExceed) {
    offeredPrice = price;
    priceMustExceed = mustExceed;
}

// The tables count from 0 and levels from 1, so level 7 reads entry 6 for the offered fort and
// entry 7 for the one above. Without a ShopManager the pop keeps the contents it had.
void FortLevelUp::Fill(int level) {
    const ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    const auto& library = engine::Engine::Current()->Get<engine::TextureLibrary>();
    auto showIcon = [&](engine::Image* image, int index) {
        if (!image || index < 0 || index >= static_cast<int>(shop->fortSprite.size())) return;
        const std::string& sprite = shop->fortSprite[static_cast<std::size_t>(index)];
        // An unknown sprite name leaves the picture as it is instead of replacing it with nothing.
        if (!library.HasSprite(sprite)) return;
        image->sprite = sprite;
        image->preserveAspect = true;
        image->color = glm::vec4(1.0f);
    };
    auto showFigures = [&](int index, UIText* name, engine::Text* lv, engine::Text* atk, engine::Text* rate) {
        // Relies on the clamp in OpenPop, which keeps the index between 0 and 49, and on tables
        // with an entry for every level.
        const auto i = static_cast<std::size_t>(index);
        if (name) name->SetKey(shop->fortName[i]);
        ShowLevel(lv, index + 1);
        if (atk) atk->text = Conversion::StringUnit(shop->atkNums[i]);
        if (rate) rate->text = Conversion::GeneralText(shop->rateNums[i]);
    };
    showIcon(curFort.Get(), level - 1);
    showIcon(nextFort.Get(), level);
    showFigures(level - 1, lastName.Get(), lastLevel.Get(), lastAtk.Get(), lastRate.Get());
    showFigures(level, newName.Get(), newLevel.Get(), newAtk.Get(), newRate.Get());
}

// The board is tested before the gold, so with both against the buyer only the "FortFull" toast
// appears. Without a board instance, the gold alone decides.
bool FortLevelUp::TestPurchase(float price, bool mustExceed) {
    const Plantform3D* board = Plantform3D::Instance();
    if (board && board->CheckFullFort()) {
        if (auto* tips = TipPop::Instance()) tips->ShowFull();
        return false;
    }
    const float gold = Gold::ReadBalance();
    // With 100 gold and a price of 100, a shop row may buy but the quick buy may not, as it needs
    // more than the price. A price that is infinite or not a number is refused whatever the
    // balance.
    const bool enough = std::isfinite(price) && (mustExceed ? gold > price : gold >= price);
    if (!enough) {
        if (auto* audio = BuyBtnAudio::Instance()) audio->PlaySound(BuyBtnSound::lessCoin);
        return false;
    }
    return true;
}

// Not a silent query: a refusal shows the toast or plays the sound, so it belongs in answer to a
// tap, not in a check made every frame.
bool FortLevelUp::CanBuy() const { return TestPurchase(offeredPrice, priceMustExceed); }

void FortLevelUp::Run(Actions& actions) {
    // Copied first: an action may open the pop again, which clears the lists.
    const Actions run = actions;
    // Empty entries are skipped because calling an empty std::function throws. The list itself is
    // kept after the run; OpenPop clears it for the next offer.
    for (const auto& action : run)
        if (action) action();
}

void FortLevelUp::ClosePop() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    // Hidden before the decline actions run, so IsOpen is already false for them. Accept does it
    // the other way round, hiding the pop after its actions.
    if (auto* pop = fortLevelUpPop.Get()) pop->SetActive(false);
    Run(AdBackQuick);
    Run(AdBack);
    engine::Time::SetTimeScale(1.0f);
}

void FortLevelUp::Accept() {
    // Quick buy and shop row have separate lists and both are run; the one its opener left
    // unfilled has been empty since OpenPop.
    Run(AdFinishQuick);
    Run(AdFinish);
    if (auto* pop = fortLevelUpPop.Get()) pop->SetActive(false);
    if (auto* shop = ShootShop3D::Instance()) shop->OnShopBackBtn();
    engine::Time::SetTimeScale(1.0f);
}

void FortLevelUp::OnDiamondBtn(int /*level*/) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (!CanBuy()) return;
    // Exactly 5 diamonds are enough. On the toast's path the pop stays open and the game stays
    // paused.
    if (Diamond::ReadBalance() < kDiamondPrice) {
        TipPop::GenerateTip(LanguageManager::Translate("NoDiamond"), 1.0f);
        return;
    }
    if (auto* diamond = Diamond::Instance()) diamond->UseDiamond(kDiamondPrice);
    Accept();
}

void FortLevelUp::OnAdBtn(int /*level*/) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (!CanBuy()) return;
    auto* sdk = SDKManager::Instance();
    if (!sdk) return;
    engine::Handle<FortLevelUp> self(this);
    // The answer may come after the offer is destroyed, so the callback holds a handle and does
    // nothing once that is empty.
    sdk->ShowADS(-2, [self](bool ok) {
        FortLevelUp* offer = self.Get();
        if (!offer) return;
        if (ok) {
            offer->Accept();
            // Counted only for a watched video; paying with diamonds does not reach this line.
            AchievementSystem::AddCurTaskNum(0, 1);
        }
        engine::Time::SetTimeScale(1.0f);
    });
}

void FortLevelUp::Describe(nlohmann::json& out) const {
    // Unset handles become empty strings, so "last" and "next" keep four entries each, in the
    // order name, level, attack, rate.
    auto text = [](const engine::Handle<engine::Text>& t) { return t ? t->text : std::string(); };
    auto name = [](const engine::Handle<UIText>& t) { return t ? t->GetText() : std::string(); };
    out["offer"] = {{"open", IsOpen()},
                    {"level", offeredLevel},
                    {"price", offeredPrice},
                    {"last", {name(lastName), text(lastLevel), text(lastAtk), text(lastRate)}},
                    {"next", {name(newName), text(newLevel), text(newAtk), text(newRate)}}};
}

}  // namespace bulwark
