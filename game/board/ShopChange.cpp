/*
 * Builds and runs the upgrades page: two tracks of steps, attack and discount, shown as one
 * alternating list. Awake builds the rows through Init and InitRow, and UpdateUI then puts each
 * row in the state that ApplyState works out from the stored next step and the gold balance. A
 * press goes through Buy, which charges, raises the stored step and refreshes the rows again. Both
 * tracks share this code by way of Track, a set of pointers to one track's lists, and the saved
 * steps are the truth the rows are redrawn from.
 */
#include "game/board/ShopChange.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Bottombar.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/UIText.h"
#include "game/rewards/BoxawardSystem.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideIndex.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace bulwark {

namespace {

constexpr glm::vec4 kPriceWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kPriceRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kUpgradeInterstitial = 3;

void Show(const engine::Handle<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// A null row or an unknown path gives null, so callers can look up optional parts of the template
// without checking the row first.
engine::GameObject* ChildOf(engine::GameObject* row, std::string_view path) {
    engine::Transform* t = row ? row->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}

// Reads the state back from what the row really shows, not from the saved step. The order follows
// ApplyState: owned and locked rows hide the tip, so the tip only matters for a step on sale.
const char* RowState(const engine::GameObject* owned, const engine::GameObject* unlock, const engine::GameObject* tip) {
    if (owned && owned->IsActiveSelf()) return "owned";
    if (unlock && unlock->IsActiveSelf()) return "locked";
    return tip && tip->IsActiveSelf() ? "short" : "buy";
}

}  // namespace

ShopChange* ShopChange::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ShopChange>() : nullptr;
}

bool ShopChange::IsChinese(engine::SystemLanguage systemLanguage) noexcept {
    return systemLanguage == engine::SystemLanguage::Chinese || systemLanguage == engine::SystemLanguage::ChineseSimplified;
}

int ShopChange::UpLevel() { return ShopManager::ClampStep(GamePrefs::GetInt(RecorderKey::upLevel), RecorderKey::upLevel.name); }

int ShopChange::DownLevel() {
    return ShopManager::ClampStep(GamePrefs::GetInt(RecorderKey::downLevel), RecorderKey::downLevel.name);
}

// The stream's default format drops trailing zeros, so 5.0f reads "5%" and 12.5f would read
// "12.5%"; std::to_string would give "5.000000%".
std::string ShopChange::PercentText(float percent) {
    std::ostringstream out;
    out << percent << "%";
    return out.str();
}

// The language must be set before Init, because each row keeps one caption and switches the others
// off while it is built. UpdateUI comes last since it needs the filled price lists.
void ShopChange::Awake() {
    auto* e = engine::Engine::Current();
    e->RegisterInstance(this);
    language = IsChinese(e->Get<engine::Application>().systemLanguage);
    Init();
    UpdateUI();
}

// ShopManager's own Start makes the same call. Whichever runs first builds the rows and the other
// returns at once.
void ShopChange::Start() {
    if (auto* rows = ShopManager::Instance()) rows->InitShopAll();
}

// The pointers refer to this object's own lists, so a Track must not outlive the page. The price
// list is the one that belongs to the track: upPrice for attack, downPrice for discount.
ShopChange::Track ShopChange::Attack() { return {&atkButton, &atkOwned, &atkUnlock, &atkTip, &atkText, &upPrice}; }
ShopChange::Track ShopChange::Sale() { return {&saleButton, &saleOwned, &saleUnlock, &saleTip, &saleText, &downPrice}; }

void ShopChange::Init() {
    // Every list gets its nine empty places before a row is built, because InitRow writes to them
    // by index.
    for (auto* v : {&atkButton, &atkOwned, &atkUnlock, &atkTip, &saleButton, &saleOwned, &saleUnlock, &saleTip})
        v->assign(kSteps, {});
    atkText.assign(kSteps, {});
    saleText.assign(kSteps, {});
    downPrice.assign(kDownPrice.begin(), kDownPrice.end());
    upPrice.assign(kUpPrice.begin(), kUpPrice.end());
    saleAdd.assign(kSaleAdd.begin(), kSaleAdd.end());
    atkAdd.assign(kAtkAdd.begin(), kAtkAdd.end());
    // Discount goes before attack within each step. InitRow places rows in call order but numbers
    // them by formula, so swapping these calls would put number 2 above number 1.
    for (int s = 1; s <= kSteps; ++s) {
        InitSale(s);
        InitAtk(s);
    }
    // The content is made as tall as the rows built: 18 rows at 150 give 2700. Its width is kept.
    if (engine::RectTransform* content = vipParent.Get())
        content->SetSizeDelta({content->GetSizeDelta().x, kRowPitch * static_cast<float>(rows_)});
}

void ShopChange::InitSale(int s) { InitRow(s, true); }
void ShopChange::InitAtk(int s) { InitRow(s, false); }

void ShopChange::InitRow(int s, bool sale) {
    engine::GameObject* original = vip.Get();
    engine::RectTransform* parent = vipParent.Get();
    // Without a template or container no row is made and the handles stay empty. ApplyState copes
    // with that, and UpdateUI still counts affordable steps.
    if (!original || !parent || s < 1 || s > kSteps) return;
    const float gold = Gold::ReadBalance();
    const int t = sale ? DownLevel() : UpLevel();
    const auto i = static_cast<std::size_t>(s - 1);

    engine::GameObject* row = engine::Engine::Current()->Instantiate(original, parent->GetGameObject()->GetTransform());
    // The place in the list comes from the running count, so the third row built has index 2, the
    // name "vip3" and y = -300.
    const int listIndex = rows_++;
    row->SetName("vip" + std::to_string(listIndex + 1));
    if (auto* rect = row->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0.0f, -kRowPitch * static_cast<float>(listIndex)});
    row->SetActive(true);

    // The icon and the row's number down the list: discount rows are the odd ones.
    const int number = sale ? 2 * s - 1 : 2 * s;
    // The number counts from 1 and the icons from 0: discount step 3 is number 5 and takes
    // levelImgs[4], attack step 3 is number 6 and takes levelImgs[5]. If the icon list is too
    // short, the template's picture stays.
    if (auto* icon = ChildOf(row, "sprite"); icon && static_cast<std::size_t>(number - 1) < levelImgs.size())
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = levelImgs[static_cast<std::size_t>(number - 1)];
    if (auto* name = ChildOf(row, "sprite/name"))
        if (auto* text = name->GetComponent<UIText>()) text->SetFormat("LevelTag", {std::to_string(number)});

    // One caption of four stays: the track's, in the system language's layout.
    const char* kept = sale ? (language ? "Chinese" : "English") : (language ? "Chinese_Atk" : "English_Atk");
    for (const char* caption : {"Chinese", "English", "Chinese_Atk", "English_Atk"}) {
        engine::GameObject* go = ChildOf(row, caption);
        if (!go) continue;
        go->SetActive(std::string_view(caption) == kept);
    }
    // The figure is looked up under the caption that was kept; the hidden captions keep the
    // template's text.
    if (auto* percent = ChildOf(row, std::string(kept) + "/percent"))
        if (auto* text = percent->GetComponent<engine::Text>()) text->text = PercentText(sale ? saleAdd[i] : atkAdd[i]);

    engine::GameObject* button = ChildOf(row, "button");
    engine::GameObject* price = ChildOf(row, "button/price");
    if (price)
        if (auto* text = price->GetComponent<engine::Text>())
            text->text = Conversion::StringUnit(sale ? downPrice[i] : upPrice[i]);
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) {
        // The listener holds a handle and not a bare pointer, so a click that arrives after the
        // page is gone finds null and does nothing.
        engine::Handle<ShopChange> self(this);
        b->onClick.AddListener(this, [self, s, sale] {
            if (ShopChange* page = self.Get()) sale ? page->OnDownClick(s) : page->OnUpClick(s);
        });
        if (sale && s == 1) teachBtn = b;
    }

    const Track track = sale ? Sale() : Attack();
    (*track.button)[i] = button;
    (*track.owned)[i] = ChildOf(row, "owned");
    (*track.unlock)[i] = ChildOf(row, "lockBtn");
    (*track.tip)[i] = ChildOf(row, "Tips");
    (*track.text)[i] = price ? price->GetComponent<engine::Text>() : nullptr;
    // The result is dropped on purpose: building a row must not count as an upgrade on offer. The
    // UpdateUI call that follows in Awake does the counting.
    ApplyState(track, s, t, gold);
}

// Steps below t are bought, t itself is for sale and those above are locked. With t = 4, steps 1
// to 3 show owned, 4 shows its button and 5 to 9 show the lock; with t = 10 all nine show owned.
// Each branch sets all four objects, so a row can move from any state to any other.
bool ShopChange::ApplyState(const Track& track, int s, int t, float gold) {
    const auto i = static_cast<std::size_t>(s - 1);
    if (i >= track.button->size()) return false;
    const auto& button = (*track.button)[i];
    const auto& owned = (*track.owned)[i];
    const auto& unlock = (*track.unlock)[i];
    const auto& tip = (*track.tip)[i];
    if (s < t) {
        Show(owned, true);
        Show(button, false);
        Show(tip, false);
        Show(unlock, false);
        return false;
    }
    if (s > t) {
        Show(unlock, true);
        Show(owned, false);
        Show(button, false);
        Show(tip, false);
        return false;
    }
    Show(button, true);
    Show(owned, false);
    Show(unlock, false);
    // A balance equal to the price is enough, which agrees with the test in Buy.
    const bool affordable = gold >= (*track.price)[i];
    if (engine::GameObject* b = button.Get())
        if (auto* control = b->GetComponent<engine::Button>()) control->SetInteractable(affordable);
    if (engine::Text* text = (*track.text)[i].Get()) text->color = affordable ? kPriceWhite : kPriceRed;
    Show(tip, !affordable);
    return affordable;
}

void ShopChange::UpdateUI() {
    if (upPrice.empty()) return;  // before Init
    const int u = UpLevel();
    const int d = DownLevel();
    const float gold = Gold::ReadBalance();
    const Track attack = Attack();
    const Track sale = Sale();
    for (int s = 1; s <= kSteps; ++s) {
        for (bool isSale : {false, true}) {
            // ApplyState is true for at most one step of each track, so one refresh adds at most 2
            // to the count. The count is never reset here and grows with every refresh, not with
            // every new offer.
            if (!ApplyState(isSale ? sale : attack, s, isSale ? d : u, gold)) continue;
            if (auto* data = DataManager::Instance()) {
                ++data->AbleUpgradeCount;
                GamePrefs::SetInt(RecorderKey::AbleUpgradeCount, data->AbleUpgradeCount);
            }
            BoxawardSystem::Refresh();
            if (auto* bar = Bottombar::Instance()) bar->OpenTips(true);
        }
    }
}

void ShopChange::OnUpClick(int uplevel) { Buy(uplevel, false); }
void ShopChange::OnDownClick(int downLevel) { Buy(downLevel, true); }

void ShopChange::Buy(int s, bool sale) {
    const std::vector<float>& prices = sale ? downPrice : upPrice;
    // The step is checked before it is used as an index. The size test also turns away a press
    // that comes before Init has filled the prices.
    if (s < 1 || s > kSteps || prices.size() != static_cast<std::size_t>(kSteps)) return;
    const float price = prices[static_cast<std::size_t>(s - 1)];
    // The button only offers the next step while it is affordable; a press that arrives
    // otherwise (a second press in the same frame, the tutorial's copy of the button) buys nothing.
    if (s != (sale ? DownLevel() : UpLevel()) || Gold::ReadBalance() < price) {
        engine::Log::Info(std::string("upgrade: ") + (sale ? "discount" : "attack") + " step " + std::to_string(s) +
                          " is not for sale now");
        return;
    }
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (auto* gold = Gold::Instance()) gold->UseGold(price);
    // The stored step must be raised before UpdateUI, which reads it again: buying step 3 stores
    // 4, so row 3 turns owned and row 4 goes on sale.
    GamePrefs::SetInt(sale ? RecorderKey::downLevel : RecorderKey::upLevel, s + 1);
    UpdateUI();
    // The reported name carries the step just bought, not the next one, for example
    // "discount_lv_3".
    if (auto* ads = TTADManager::Instance()) ads->Get_Virtual_Items((sale ? "discount_lv_" : "strength_lv_") + std::to_string(s));
}

void ShopChange::OnPageActive() {
    auto* guide = GuideController::Instance();
    if (guide && guide->IsGuideRunning()) return;
    if (auto* sdk = SDKManager::Instance()) sdk->ShowADS(kUpgradeInterstitial);
}

void ShopChange::ShowTab(bool fort) {
    Show(fortView, fort);
    Show(otherView, !fort);
    if (auto* image = fortBtnBG.Get()) image->sprite = fort ? selectBtn : unselectBtn;
    if (auto* image = otherBtnBg.Get()) image->sprite = fort ? unselectBtn : selectBtn;
}

void ShopChange::OnFortBtn() {
    ShowTab(true);
    // Fort prices depend on the discount step, which may have been bought on the other tab, so the
    // rows are redone each time this tab opens. UpdateShop does nothing until the rows exist.
    if (auto* shop = ShopManager::Instance()) shop->UpdateShop();
}

void ShopChange::OnOtherBtn() { ShowTab(false); }

// Acts only while the guide stands at the Promote step and the discount button exists. The
// callback goes through OnDownClick, so a tutorial press meets the same step and balance checks as
// a normal one.
void ShopChange::Teach() {
    auto* guide = GuideController::Instance();
    engine::Button* button = teachBtn.Get();
    if (!guide || guide->guideIndex != static_cast<int>(GuideIndex::Promote) || !button) return;
    engine::Handle<ShopChange> self(this);
    guide->InstantiateBtnGuide(button->GetGameObject(), {0.0f, 0.0f}, true, nullptr, [self] {
        if (ShopChange* page = self.Get()) page->OnDownClick(1);
    });
}

void ShopChange::Describe(nlohmann::json& out) const {
    out["upLevel"] = UpLevel();
    out["downLevel"] = DownLevel();
    out["language"] = language;
    // Without an upgrades view the tab is reported as "fort".
    out["tab"] = otherView && otherView->IsActiveSelf() ? "other" : "fort";
    auto rows = [](const auto& owned, const auto& unlock, const auto& tip, const auto& text) {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < owned.size(); ++i) {
            const engine::Text* price = i < text.size() ? text[i].Get() : nullptr;
            list.push_back({{"state", RowState(owned[i].Get(), unlock[i].Get(), tip[i].Get())},
                            {"price", price ? price->text : ""}});
        }
        return list;
    };
    out["attack"] = rows(atkOwned, atkUnlock, atkTip, atkText);
    out["discount"] = rows(saleOwned, saleUnlock, saleTip, saleText);
}

}  // namespace bulwark
