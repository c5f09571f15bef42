/*
 * Sells forts on the flat board through one quick-buy button, and opens the shop page and the
 * speed-up pop. The top fort level picks an offer tier; the tier and its stored purchase count
 * give the price, which decides whether the button can be pressed. A tap either buys at once or
 * hands over to the level-up pop, whose callbacks return to the same purchase step. The tier and
 * its base price stay in `tempIndex` and `tempPrice`, so they must be chosen before a purchase
 * runs.
 */
#include "game/board/ShootShop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/Icons.h"
#include "game/board/FortGenerate.h"
#include "game/board/FortLevelUp.h"
#include "game/board/Plantform.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TipPop.h"
#include "game/foundation/utility/TarkoLog.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

engine::GameObject* ChildOf(engine::GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->GetTransform()->Find(name);
    return t ? t->GetGameObject() : nullptr;
}

void SetAlpha(engine::GameObject* go, float alpha) {
    if (!go) return;
    // The whole colour is replaced, so any tint turns white along with the new alpha.
    if (auto* g = go->GetComponent<engine::Image>()) g->color = {1.0f, 1.0f, 1.0f, alpha};
    if (auto* g = go->GetComponent<engine::Text>()) g->color = {1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace

ShootShop* ShootShop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ShootShop>() : nullptr;
}

void ShootShop::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void ShootShop::Start() {
    auto* e = engine::Engine::Current();
    if (engine::GameObject* go = e->Find("FortGenerate")) fortGenerate = go->GetComponent<FortGenerate>();
    healthText.clear();
    for (engine::GameObject* go : e->FindGameObjectsWithTag("healthText")) healthText.emplace_back(go);
    if (const Plantform* board = Plantform::Instance(); board && !board->forts.empty()) targetFort = board->forts.front();
    UpdateBuyBtn();
}

// Maps the top fort level to an offer tier, counted from 0: level 5 gives 0, level 9 gives 1,
// level 12 gives 2 and level 20 gives 11. The fort sold is tier + 1, so a top level of 20 sells
// level 12.
int ShootShop::OfferIndex(int m) {
    if (m <= 5) return 0;
    if (m <= 9) return 1;
    if (m <= 12) return 2;
    return m - 9;
}

// Price of a tier before discount and purchases: tier 0 costs 100, tier 1 costs 1500, tier 2 costs
// 1500 × 3.1 = 4650.
float ShootShop::OfferBase(int index) {
    return index <= 0 ? 100.0f : 1500.0f * ShopManager::Pow(3.1f, static_cast<float>(index - 1));
}

// Each earlier purchase of the tier multiplies the price, by 1.07 on tier 0 and by 1.175 above it.
// Tier 1 after two purchases, with a discount factor of 1, costs 1500 × 1.175² ≈ 2071.
float ShootShop::PriceOf(int index, float base, int purchases) {
    const float growth = index == 0 ? 1.07f : 1.175f;
    return ShopManager::DownAddition() * base * ShopManager::Pow(growth, static_cast<float>(purchases));
}

void ShootShop::ChooseOffer() {
    tempIndex = OfferIndex(ShopManager::MaxFortLevel());
    tempPrice = OfferBase(tempIndex);
}

void ShootShop::UpdateBuyBtn() {
    ChooseOffer();
    const int n = GamePrefs::GetInt(IndexedKey::buyTimes.At(tempIndex));
    const float price = PriceOf(tempIndex, tempPrice, n);
    shownPrice = price;
    engine::GameObject* button = buy.Get();
    if (auto* label = ChildOf(button, "price")) {
        if (auto* text = label->GetComponent<engine::Text>()) text->text = Conversion::StringUnit(price);
    }
    if (auto* tank = ChildOf(button, "tank")) {
        if (auto* image = tank->GetComponent<engine::Image>()) image->sprite = art::FortIconName(tempIndex + 1);
    }
    CheckBuyBtn(price);
}

void ShootShop::CheckBuyBtn(float curPrice) {
    if (Gold::ReadBalance() >= curPrice) ShowBtn();
    else CloseBtn();
}

void ShootShop::Tint(float alpha) {
    engine::GameObject* button = buy.Get();
    if (!button) return;
    SetAlpha(button, alpha);
    for (const char* part : {"price", "tank", "Gold"}) SetAlpha(ChildOf(button, part), alpha);
}

void ShootShop::ShowBtn() {
    if (engine::GameObject* b = buy.Get())
        if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(true);
    Tint(1.0f);
}

void ShootShop::CloseBtn() {
    if (engine::GameObject* b = buy.Get())
        if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(false);
    Tint(0.4f);
}

engine::Routine ShootShop::BuyCD() {
    buycd = false;
    co_await engine::WaitSeconds{kBuyCooldownSeconds};
    buycd = true;
}

void ShootShop::OnBuyBtn() {
    if (!buycd) return;
    // The cooldown and the hint step come before the full-board check, so a refused tap uses them
    // too. The hint value moves at most one step per tap: 0 to 1, then 1 to 2.
    StartRoutine(BuyCD(), "BuyCD");
    // The buy hint's steps: the progress bar's guide and the tutorial are not in this scene.
    if (GamePrefs::GetInt(RecorderKey::BuyGuide) == 1) GamePrefs::SetInt(RecorderKey::BuyGuide, 2);
    else if (GamePrefs::GetInt(RecorderKey::BuyGuide) == 0) GamePrefs::SetInt(RecorderKey::BuyGuide, 1);
    Plantform* board = Plantform::Instance();
    if (board && board->CheckFullFort()) {
        if (auto* tips = TipPop::Instance()) tips->ShowFull();
        return;
    }
    ChooseOffer();
    const int c = GamePrefs::GetInt(RecorderKey::FortLevelUp);
    const int m = ShopManager::MaxFortLevel();
    const int level = tempIndex + 1;
    // Only a fort at least four levels below the top counts toward the level-up offer. With top
    // level 5 the button sells level 1, and 1 < 2 holds; with top level 4 it fails, as 1 < 1.
    const bool eligible = level > 0 && level < m - 3;
    if (c >= kLevelUpEvery && eligible) {
        if (auto* offer = FortLevelUp::Instance()) {
            offer->OpenPop(level);
            // Both callbacks look the shop up again when they run, so they hold no pointer to this
            // one. The first sells one level higher, the second the level on the button.
            offer->AdFinishQuick.push_back([] {
                if (auto* s = ShootShop::Instance()) s->GenerateFort();
            });
            offer->AdBackQuick.push_back([] {
                if (auto* s = ShootShop::Instance()) s->GenerateFortNormal();
            });
        }
        GamePrefs::SetInt(RecorderKey::FortLevelUp, 0);
        return;
    }
    GenerateFortNormal();
    if (board) board->SaveFort();
    if (eligible) {
        GamePrefs::SetInt(RecorderKey::FortLevelUp, c + 1);
        TarkoLog::Log("FortLevelUp", c + 1);
    }
}

// Places a fort of `templateLevel`, then counts and charges the purchase under the tier in
// `tempIndex`. The two can differ: `GenerateFort` passes `tempIndex + 2` but pays the tier's usual
// price.
void ShootShop::Buy(int templateLevel) {
    const Plantform* board = Plantform::Instance();
    FortGenerate* spawner = fortGenerate ? fortGenerate.Get() : FortGenerate::Instance();
    const std::string* t = board ? board->TemplateOf(templateLevel) : nullptr;
    if (!t || !spawner) {
        engine::LogLine(engine::LogLevel::Warning) << "the flat quick buy has no board for level " << templateLevel << "; nothing charged";
        return;
    }
    spawner->GenerateFort(*t);
    const auto key = IndexedKey::buyTimes.At(tempIndex);
    const int n = GamePrefs::GetInt(key);
    GamePrefs::SetInt(key, n + 1);
    // The charge uses the count from before the increment; the label then moves on to the price
    // for n + 1.
    if (auto* gold = Gold::Instance()) gold->UseGold(PriceOf(tempIndex, tempPrice, n));
    const float next = PriceOf(tempIndex, tempPrice, n + 1);
    shownPrice = next;
    if (auto* label = ChildOf(buy.Get(), "price"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = Conversion::StringUnit(next);
    CheckBuyBtn(next);
}

void ShootShop::GenerateFortNormal() { Buy(tempIndex + 1); }

void ShootShop::GenerateFort() { Buy(tempIndex + 2); }

void ShootShop::OnShopBtn() {
    if (auto* rows = ShopManager::Instance()) {
        if (!rows->finishInit) rows->InitShopAll();
        else rows->UpdateShop();
    }
    for (auto* go : {menuGO.Get(), levelModeGo.Get()})
        if (go) go->SetActive(false);
    if (engine::GameObject* page = shop.Get()) page->SetActive(true);
    if (engine::GameObject* g = goldTrans.Get()) {
        // The resting position and scale are taken at opening because closing tweens back to them.
        // The tweens run in real time, as the time scale of 0 set below would otherwise hold them
        // still.
        goldInitPos = g->GetTransform()->GetLocalPosition();
        if (engine::GameObject* s = starTrans.Get()) starInitScale = s->GetTransform()->GetLocalScale();
        engine::Tweens::DoScale(g->GetTransform(), 1.15f, kCounterSeconds).SetUpdate(true);
        engine::Tweens::DoLocalMove(g->GetTransform(), goldPos, kCounterSeconds).SetUpdate(true);
    }
    engine::Time::SetTimeScale(0.0f);
}

void ShootShop::OnShopBackBtn() {
    engine::GameObject* page = shop.Get();
    // Closing a page that is not open does nothing, so a stray call cannot set the time scale back
    // to 1 during another pause.
    if (!page || !page->IsActiveSelf()) return;
    for (auto& h : healthText)
        if (engine::GameObject* go = h.Get()) go->SetActive(true);
    page->SetActive(false);
    UpdateBuyBtn();
    if (engine::GameObject* g = goldTrans.Get()) {
        engine::Tweens::DoScale(g->GetTransform(), 1.0f, kCounterSeconds).SetUpdate(true);
        engine::Tweens::DoLocalMove(g->GetTransform(), goldInitPos, kCounterSeconds).SetUpdate(true);
    }
    if (engine::GameObject* s = starTrans.Get()) engine::Tweens::DoScale(s->GetTransform(), starInitScale, kCounterSeconds).SetUpdate(true);
    engine::Time::SetTimeScale(1.0f);
    for (auto* go : {menuGO.Get(), levelModeGo.Get()})
        if (go) go->SetActive(true);
}

void ShootShop::OnSpeedBtn() {
    if (engine::GameObject* pop = speedUpPop.Get()) pop->SetActive(true);
    // The game stops here, and the two methods below set only their own fields, so neither of them
    // restarts it.
    engine::Time::SetTimeScale(0.0f);
}

void ShootShop::StartSpeedUp() {
    speed = 0.5f;
    speedUp = true;
}

void ShootShop::StopSpeedUp() {
    speed = 1.0f;
    speedUp = false;
}

void ShootShop::Describe(nlohmann::json& out) const {
    out["tempIndex"] = tempIndex;
    // This is the price last put on the button, not one worked out afresh.
    out["price"] = shownPrice;
    out["buycd"] = buycd;
    out["speed"] = speed;
}

}  // namespace bulwark
