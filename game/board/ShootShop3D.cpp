/*
 * Runs the quick buy and the shop page's opening and closing. UpdateBuyBtn picks a level and price
 * from the highest level reached and the balance, OnBuyBtn acts on that choice, and Buy spawns the
 * fort, raises the purchase count, charges the gold and then chooses anew. quickBuyIndex and
 * curPrice therefore hold only until the next refresh, and code that needs them longer copies them
 * first. Gold changes refresh the offer through one listener at once and through another by way of
 * Update. The page follows shopOpen_ and shopClosing_, with the time scale at 0 from OnShopBtn
 * until FinishClose.
 */
#include "game/board/ShootShop3D.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortLevelUp.h"
#include "game/board/FortLvPanel.h"
#include "game/board/FortManager3D.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShopChange.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {

constexpr float kShopOpenSeconds = 0.3f;
constexpr float kShopCloseSeconds = 0.2f;
constexpr float kShopOpenFrom = 0.9f;  ///< the page's scale when its opening starts
constexpr float kAlarmSeconds = 0.4f;

// One stored purchase count per zero-based level index: Buy raises it and GetFortPrice reads it,
// so both must use the same index for a level's price to grow.
engine::BuiltPrefKey<int> BuyTimesKey(int index) { return IndexedKey::buyTimes.At(index); }

void PlayBuySound(BuyBtnSound sound) {
    if (auto* audio = BuyBtnAudio::Instance()) audio->PlaySound(sound);
}

void PlayEffect(const char* name) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(name);
}

}  // namespace

ShootShop3D* ShootShop3D::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ShootShop3D>() : nullptr;
}

void ShootShop3D::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void ShootShop3D::Start() {
    // Any of these lookups may come back empty here; OnBuyBtn and Buy look again through
    // Instance() when their handle is empty.
    fortGenerate = FortGenerate3D::Instance();
    plantform = Plantform3D::Instance();
    fortManager = FortManager3D::Instance();
    if (auto* holder = fortManager.Get(); holder && !holder->forts.empty()) targetFort = holder->forts.front();
    if (auto* gold = Gold::Instance()) {
        goldRefreshed_ = gold->AddRefreshListener([this] { Refresh(); });
        // After a coin pulse the button re-tests its price on the next frame.
        goldPulseEnded_ = gold->AddPulseEndListener([this] {
            // Holds a handle rather than the pointer because the request runs in a later Update;
            // if Gold is gone by then, the request answers false and is dropped.
            engine::Handle<Gold> g(Gold::Instance());
            sunflowerGold = [g] { return g && g->HasClick(); };
        });
    }
    UpdateFort();
    UpdateBuyBtn();
    if (auto* panel = FortLvPanel::Instance()) panel->JieSuo();
}

void ShootShop3D::Update() {
    if (!sunflowerGold) return;
    // Taken out and cleared before it runs, so a request left during the refresh below survives to
    // the next frame. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    auto request = std::move(sunflowerGold);
    sunflowerGold = nullptr;
    if (request()) {
        UpdateFort();
        UpdateBuyBtn();
    }
}

void ShootShop3D::Refresh() {
    UpdateFort();
    UpdateBuyBtn();
}

// Empties "tank" and writes the name for the present quickBuyIndex without choosing again. Callers
// run UpdateBuyBtn afterwards, which corrects the name if the offer moves.
void ShootShop3D::UpdateFort() {
    if (engine::Transform* tank = GetTransform()->Find("tank"))
        for (engine::Transform* child : tank->GetChildren()) engine::Engine::Current()->Destroy(child->GetGameObject());
    ShowBuyName();
}

void ShootShop3D::ShowBuyName() {
    if (auto* shopManager = ShopManager::Instance()) {
        // An index past the end of the list shows the last name: with 30 names, index 32 reads
        // entry 29.
        const int index = std::clamp(quickBuyIndex, 0, static_cast<int>(shopManager->fortName.size()) - 1);
        buyBtnText = shopManager->fortName[static_cast<std::size_t>(index)];
    }
    if (engine::GameObject* label = buyBtnLabel.Get())
        if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = LanguageManager::Translate(buyBtnText);
}

// Computed afresh from the stored purchase count and discount step, so a price kept in curPrice
// goes stale after either changes and needs UpdateBuyBtn.
float ShootShop3D::GetFortPrice(int index) {
    return ShopManager::PriceAfter(index, GamePrefs::GetInt(BuyTimesKey(index)), GamePrefs::GetInt(RecorderKey::downLevel));
}

int ShootShop3D::GetFortBuyLevel(int maxFortLevel) { return maxFortLevel < 6 ? 1 : maxFortLevel - 4; }

float ShootShop3D::QuickBuyPrice() {
    // Level 6 gives buy level 2 and so index 1, as in UpdateBuyBtn. The balance plays no part
    // here, so the result can be above curPrice when the button has stepped down.
    return GetFortPrice(std::max(GetFortBuyLevel(GamePrefs::GetInt(RecorderKey::maxFortLv)) - 1, 0));
}

// Judges the present curPrice, so it has to be called again after each change of that price.
void ShootShop3D::SetPriceColor(float gold) {
    if (gold >= curPrice) {
        priceColor = canColor;
        quickBuyInteractable = true;
    } else {
        priceColor = disColor;
    }
}

void ShootShop3D::UpdateBuyBtn() {
    // Also refreshes the upgrade rows, which count affordable tracks on every pass, so an extra
    // call of UpdateBuyBtn is not free of side effects.
    if (auto* upgrades = ShopChange::Instance()) upgrades->UpdateUI();
    const float gold = Gold::ReadBalance();
    const int m = ShopManager::MaxFortLevel();
    quickBuyIndex = m > 5 ? m - 5 : 0;
    curPrice = GetFortPrice(quickBuyIndex);
    SetPriceColor(gold);
    // Steps down at most twice while the gold is short.
    for (int lower = m - 1; lower >= m - 2 && lower > 0 && gold < curPrice; --lower) {
        // With m = 12 the offer starts at index 7 and falls to 6, then 5, while gold is short;
        // index 5 stays on offer even if it is still too dear. With m = 6 it goes from 1 to 0.
        quickBuyIndex = std::max(lower - 5, 0);
        curPrice = GetFortPrice(quickBuyIndex);
        SetPriceColor(gold);
    }
    curPriceTxt = Conversion::StringUnit(curPrice);
    priceChosen_ = true;
    // The name follows the level just chosen, so name and price always tell of one fort.
    ShowBuyName();
    if (engine::GameObject* label = coinText.Get())
        if (auto* text = label->GetComponent<engine::TextMesh>()) {
            // The number alone: the coin beside it says which currency it is.
            text->text = curPriceTxt;
            text->color = priceColor;
            if (engine::GameObject* icon = coinIcon.Get()) {
                // Measured after the new text is set, since the width depends on it. A price 2.0
                // units wide puts the coin at x = -1.3.
                const float halfWidth = 0.5f * text->ComputeLayout().size.x;
                icon->GetTransform()->SetLocalPosition({-(halfWidth + kCoinIconGap), 0.0f, 0.0f});
            }
        }
}

void ShootShop3D::OnBuyBtn() {
    // A press that comes before the first frame finds no price chosen yet.
    if (!priceChosen_) UpdateBuyBtn();
    Plantform3D* board = plantform ? plantform.Get() : Plantform3D::Instance();
    // The full board is tested before the gold, so a player short of both gets only the full-board
    // answer.
    if (board && board->CheckFullFort()) {
        PlayBuySound(BuyBtnSound::FortFull);
        board->GenerateFullAlarm();
        board->CheckTrashGuide();
        board->CheckAutoGuide();
        engine::Time::SetTimeScale(1.0f);
    } else if (Gold::ReadBalance() > curPrice) {
        PlayEffect("clickBtn");
        const int m = ShopManager::MaxFortLevel();
        const int c = GamePrefs::GetInt(RecorderKey::FortLevelUp);
        const int level = quickBuyIndex + 1;
        // The fort one level up must stay at or below m - 3. As the offer is at most level max(1,
        // m - 4), this holds from m = 5 on: for m = 12, level 8 is below 9; for m = 4, level 1 is
        // not below 1.
        const bool eligible = level > 0 && level < m - 3;
        // The count is read before this tap buys, so 20 counted purchases pass first and the next
        // eligible tap brings the offer instead of a fort.
        if (c >= kLevelUpEvery && eligible) {
            PlayEffect("anniu2");
            if (auto* offer = FortLevelUp::Instance()) {
                // The answer buys what the pop shows, whatever the quick buy offers by then.
                const int index = quickBuyIndex;
                const float price = curPrice;
                offer->OpenPop(level);
                offer->SetPrice(price, true);
                offer->AdBackQuick.push_back([index, price] {
                    if (auto* shop = ShootShop3D::Instance()) shop->AnswerOffer(index, price, false);
                });
                offer->AdFinishQuick.push_back([index, price] {
                    if (auto* shop = ShootShop3D::Instance()) shop->AnswerOffer(index, price, true);
                });
            }
            // Reset when the offer opens, not when it is answered, so declining also starts a new
            // count.
            GamePrefs::SetInt(RecorderKey::FortLevelUp, 0);
            return;
        }
        GenerateFortNormal();
        if (auto* b = Plantform3D::Instance()) b->SaveFort();
        // Uses the eligibility worked out before the purchase, because Buy has already chosen a
        // new offer by now.
        if (eligible) GamePrefs::SetInt(RecorderKey::FortLevelUp, c + 1);
    } else {
        // Gold equal to the price is refused too, although the price shows as affordable.
        PlayBuySound(BuyBtnSound::lessCoin);
        const int r = engine::Engine::Current()->GetRandom().Range(1, 101);
        // With probNum at 15, a roll of 1 to 15 opens the pop, while 16 or more leaves just the
        // sound.
        if (r <= probNum) {
            engine::Time::SetTimeScale(0.0f);
            // Set before the pop is activated, so code that runs on activation already sees it.
            isActiceFromBuyPlant = true;
            if (auto* pop = FreeCoinPop.Get()) pop->SetActive(true);
            GenerateAlarm();
            ++notNumber;
        }
    }
    UpdateFort();
    UpdateBuyBtn();
}

// templateIndex picks the fort to spawn and countIndex the level whose purchase count rises; they
// differ when a fort one level higher is sold at the lower level's price. Returns the spawned
// fort, or null if none was made.
engine::GameObject* ShootShop3D::Buy(int templateIndex, int countIndex, float price) {
    if (auto* data = DataManager::Instance()) {
        ++data->BuyFortCount;
        GamePrefs::SetInt(RecorderKey::BuyFortCount, data->BuyFortCount);
        data->RaiseCountersChanged();
    }
    engine::GameObject* fort = nullptr;
    const FortManager3D* holder = fortManager ? fortManager.Get() : FortManager3D::Instance();
    FortGenerate3D* spawner = fortGenerate ? fortGenerate.Get() : FortGenerate3D::Instance();
    if (holder && spawner && templateIndex >= 0 && templateIndex < holder->FortCount()) {
        targetFort = holder->forts[static_cast<std::size_t>(templateIndex)];
        fort = spawner->GenerateFort(targetFort);
    }
    const auto key = BuyTimesKey(countIndex);
    // Raised before the final UpdateBuyBtn, which reads this count to work out the next price.
    GamePrefs::SetInt(key, GamePrefs::GetInt(key) + 1);
    if (auto* gold = Gold::Instance()) gold->UseGold(price);
    UpdateFort();
    UpdateBuyBtn();
    return fort;
}

void ShootShop3D::GenerateFortNormal() { GenerateFortNormal(quickBuyIndex, curPrice); }

void ShootShop3D::GenerateFortNormal(int index, float price) {
    // The price is charged by Buy, which re-chooses the offer: remember what this tap bought.
    engine::GameObject* fort = Buy(index, index, price);
    auto* hints = GuideManager::Instance();
    if (!hints) return;
    // Step 1 is tested before step 0 on purpose: the first purchase moves 0 to 1 and becomes
    // dragStart, the second moves 1 to 2 and becomes dragEnd. In the other order one purchase
    // would run through both steps.
    if (GamePrefs::GetInt(RecorderKey::BuyGuide) == 1) {
        GamePrefs::SetInt(RecorderKey::BuyGuide, 2);
        hints->dragEnd = fort;
        hints->StopBuyGuide();
        hints->MergeGuide();
    }
    if (GamePrefs::GetInt(RecorderKey::BuyGuide) == 0) {
        GamePrefs::SetInt(RecorderKey::BuyGuide, 1);
        hints->dragStart = fort;
    }
}

// At quickBuyIndex 3 this spawns template 4, while the count at index 3 rises and that level's
// price is paid.
void ShootShop3D::GenerateFort() { Buy(quickBuyIndex + 1, quickBuyIndex, curPrice); }

void ShootShop3D::AnswerOffer(int index, float price, bool higher) {
    // The board or the gold may have changed while the offer was open (the game runs again
    // after a failed video): a purchase that can no longer be made charges nothing.
    if (FortLevelUp::TestPurchase(price, true)) {
        // Calls Buy directly, so an accepted offer does not advance the buy hint, whereas a
        // declined one goes through GenerateFortNormal and can.
        if (higher)
            Buy(index + 1, index, price);
        else
            GenerateFortNormal(index, price);
        if (auto* board = Plantform3D::Instance()) board->SaveFort();
    }
    UpdateFort();
    UpdateBuyBtn();
}

void ShootShop3D::GenerateAlarm() {
    if (buyAlarm.empty()) return;
    engine::Transform* under = GetTransform()->Find("buy");
    engine::GameObject* alarm = engine::Engine::Current()->GetTemplates().Instantiate(buyAlarm, under ? under : GetTransform());
    if (!alarm) return;
    // The flash fades in and out in real time, then goes.
    engine::Handle<engine::GameObject> h(alarm);
    // The handle is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while a capture would die with this temporary lambda at the first suspension. The
    // wait is in real time since OnBuyBtn has already set the time scale to 0.
    StartRoutine(
        [](engine::Handle<engine::GameObject> flash) -> engine::Routine {
            co_await engine::WaitRealtime{kAlarmSeconds};
            if (auto* go = flash.Get()) engine::Engine::Current()->Destroy(go);
        }(h),
        "GenerateAlarm");
}

void ShootShop3D::OnShopBtn() {
    engine::Time::SetTimeScale(0.0f);
    engine::GameObject* page = shop.Get();
    // Read before SetActive below, so that OnPageActive runs for a page that was hidden and not
    // for one reopened during its closing tween.
    const bool wasActive = page && page->IsActiveSelf();
    if (page) {
        // Opening again while it closes takes the page back from wherever the closing left it.
        engine::Tweens::Kill(page->GetTransform());
        // The killed closing tween can no longer be relied on to reach FinishClose; left true,
        // this flag would make OnShopBackBtn ignore every later press.
        shopClosing_ = false;
        page->SetActive(true);
        engine::Transform* t = page->GetTransform();
        t->SetLocalScale(glm::vec3(kShopOpenFrom));
        engine::Handle<ShootShop3D> self(this);
        engine::Tweens::DoScale(t, 1.0f, kShopOpenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete([self] {
            if (!self) return;
            if (auto* guide = GuideController::Instance(); guide && guide->guideIndex == static_cast<int>(GuideIndex::Promote))
                guide->NextStep();
        });
    }
    if (!wasActive)
        if (auto* upgrades = ShopChange::Instance()) upgrades->OnPageActive();
    if (auto* shopManager = ShopManager::Instance()) {
        shopManager->InitShopAll();  // nothing once the rows exist
        shopManager->UpdateShop();
    }
    // The page counts once while it is open, however often it is asked to open.
    if (!shopOpen_) Gold::ChangePopCount(1);
    shopOpen_ = true;
    // The cross-promotion of the "B" test group comes with the ad services.
}

void ShootShop3D::OnShopBackBtn() {
    engine::GameObject* page = shop.Get();
    if (shopClosing_) return;  // a second close during the closing tween changes nothing
    // A page made active by other means can be closed as well; FinishClose then leaves the pop
    // count alone because shopOpen_ is false.
    if (!shopOpen_ && !(page && page->IsActiveSelf())) return;
    PlayEffect("clickBtn");
    shopClosing_ = true;
    if (page) {
        engine::Tweens::Kill(page->GetTransform());
        engine::Handle<ShootShop3D> self(this);
        engine::Tweens::DoScale(page->GetTransform(), 0.0f, kShopCloseSeconds)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([self] {
                if (ShootShop3D* s = self.Get()) s->FinishClose();
            });
    } else {
        FinishClose();
    }
    // Upgrades bought on the page can lower prices, so the offer is chosen again without waiting
    // for the tween.
    UpdateFort();
    UpdateBuyBtn();
}

// Ends the close, from the tween or at once when there is no page. The game resumes only here, so
// it stays paused while the page shrinks.
void ShootShop3D::FinishClose() {
    shopClosing_ = false;
    if (shopOpen_) Gold::ChangePopCount(-1);
    shopOpen_ = false;
    engine::Time::SetTimeScale(1.0f);
    if (auto* page = shop.Get()) {
        page->SetActive(false);
        // The closing tween ends at scale 0, which would leave the page invisible for anyone who
        // activates it without OnShopBtn.
        page->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    }
}

// StartSpeedUp and StopSpeedUp do not touch the time scale, so the pause set here has to be lifted
// separately.
void ShootShop3D::OnSpeedBtn() {
    if (auto* pop = speedUpPop.Get()) pop->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

// Both fields change before the board is told, so whatever SpeedUp runs already reads the new
// factor; StopSpeedUp keeps the same order.
void ShootShop3D::StartSpeedUp() {
    speed = 0.5f;
    speedUp = true;
    if (auto* board = Plantform3D::Instance()) board->SpeedUp();
}

void ShootShop3D::StopSpeedUp() {
    speedUp = false;
    speed = 1.0f;
    if (auto* board = Plantform3D::Instance()) board->StopSpeedUp();
}

// Only the stored value changes; the button keeps its present offer until the next UpdateBuyBtn.
void ShootShop3D::SetMaxFortLevel() {
    GamePrefs::SetInt(RecorderKey::maxFortLv, testMaxLevel);
    GamePrefs::Store().Flush();
}

void ShootShop3D::Describe(nlohmann::json& out) const {
    out["quickBuyIndex"] = quickBuyIndex;
    out["curPrice"] = curPrice;
    out["curPriceTxt"] = curPriceTxt;
    // Exact comparison works because SetPriceColor copies canColor unchanged. Before the first
    // choice priceColor is white, so this reports false with the default colours.
    out["affordable"] = priceColor == canColor;
    out["speed"] = speed;
    out["speedUp"] = speedUp;
}

}  // namespace bulwark
