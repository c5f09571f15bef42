/*
 * Prices the fort levels and builds and refreshes the fort shop's rows. Awake fills the tables and
 * starts the free-row timer; InitShopAll builds one row per level once, and UpdateShop redoes them
 * afterwards. Both first recompute fortCurPrice from the stored purchase counts, then RowKinds
 * picks what each row offers and Dress applies it, so prices must come before rows. Dress also
 * collects the visible gold buttons, which CheckBtn later enables or disables against the balance.
 * Tables are indexed from 0 while levels count from 1.
 */
#include "game/board/ShopManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/Icons.h"
#include "game/board/ShopTemplates.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace bulwark {

ShopManager* ShopManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ShopManager>() : nullptr;
}

namespace {

// The figures' colours of a row: normal and locked.
constexpr glm::vec4 kFigureColor{127.0f / 255.0f, 127.0f / 255.0f, 85.0f / 255.0f, 1.0f};
constexpr glm::vec4 kLockedFigureColor{93.0f / 255.0f, 93.0f / 255.0f, 73.0f / 255.0f, 1.0f};

// Gives null both when the path is missing and when the object lacks the component, so a changed
// template leaves an empty handle instead of failing here.
template <class T>
T* Part(engine::Transform* row, std::string_view path) {
    engine::Transform* t = row->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* PartObject(engine::Transform* row, std::string_view path) {
    engine::Transform* t = row->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    // Objects already in the wanted state are left alone, so refreshing an unchanged row does not
    // toggle anything.
    if (engine::GameObject* g = go.Get(); g && g->IsActiveSelf() != active) g->SetActive(active);
}

template <class T>
void SetActive(const engine::Handle<T>& component, bool active) {
    if (T* c = component.Get()) {
        engine::GameObject* g = c->GetGameObject();
        if (g->IsActiveSelf() != active) g->SetActive(active);
    }
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    // Equal text is not assigned again, since refreshes run often and usually leave most figures
    // as they were.
    if (engine::Text* t = text.Get(); t && t->text != value) t->text = value;
}

void SetColor(const engine::Handle<engine::Text>& text, const glm::vec4& color) {
    if (engine::Text* t = text.Get()) t->color = color;
}

}  // namespace

void ShowLevel(engine::Text* text, int level) {
    if (!text) return;
    // A text with a UIText component gets the level through the "FortLv" key; a plain one gets a
    // fixed form such as "Lv.7".
    if (auto* key = text->GetGameObject()->GetComponent<UIText>())
        key->SetFormat("FortLv", {std::to_string(level)});
    else
        text->text = "Lv." + std::to_string(level);
}

const char* FortBuyTypeName(FortBuyType type) noexcept {
    switch (type) {
        case FortBuyType::Invalid: return "Invalid";
        case FortBuyType::Diamond: return "Diamond";
        case FortBuyType::Coin: return "Coin";
        case FortBuyType::AD: return "AD";
        case FortBuyType::Locked: return "Locked";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

void ShopManager::Awake() {
    // Registered first, so that code looking the shop up by Instance can find it during the rest
    // of the setup.
    engine::Engine::Current()->RegisterInstance(this);
    // The art each level shows (the pictures and models are made when the game starts).
    for (int level = 1; level <= fort::kLevelCount; ++level) {
        fortSprite.push_back(art::FortIconName(level));
        lockImgs.push_back(art::FortLockName(level));
        ModelMerge.push_back(ShopTemplates::ModelOf(level));
    }
    // The tables must be ready before any Start runs, because InitShopAll reads them and may be
    // called from ShopChange's Start before this object's own.
    StartInit();
    FreeBuyTime();
}

void ShopManager::Start() { InitShopAll(); }

void ShopManager::StartInit() {
    InitAddition();
    // The price functions size their lists from fortNumber, so it is set before them.
    // InitFortBasePrice must also precede InitFortPrice, which multiplies the base prices.
    fortNumber = fort::kLevelCount;
    InitFortBasePrice();
    InitFortPrice();
    InitFortStarPrice();
    InitFortRateAtk();
    InitFortName();
    InitFortIntroduce();
    InitBoxLevel();
    InitStarConsume();
}

void ShopManager::InitAddition() {
    upAddition = fort::upAddition;
    downAddition = fort::downAddition;
}

float ShopManager::Pow(float base, float exponent) {
    // The power of the single-precision operands, rounded once to single precision.
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Index 0 costs a flat 100. From index 1 on the price is 750 times 3.1 to the power index - 1:
// 750, 2325, 7207.5 and so on.
float ShopManager::BasePrice(int index) {
    if (index <= 0) return 100.0f;
    const float power = Pow(3.1f, static_cast<float>(index - 1));
    const float times1500 = power * 1500.0f;
    return times1500 * 0.5f;
}

// Gives the price of a row after a number of purchases without touching the stored counts. Index 1
// after two purchases is 750 * 1.175 * 1.175, about 1035.47, before the discount factor.
// InitFortPrice holds the same formula, so a change to the growth rates must be made in both.
float ShopManager::PriceAfter(int index, int purchases, int downLevel) {
    const float count = static_cast<float>(purchases);
    if (index == 0) return BasePrice(0) * Pow(1.07f, count);  // level 1 takes no discount here
    const float grown = BasePrice(index) * Pow(1.175f, count);
    return grown * fort::downAddition[ClampStep(downLevel, RecorderKey::downLevel.name) - 1];
}

void ShopManager::InitFortBasePrice() {
    fortInitPrice.resize(fortNumber + 1);
    for (int i = 0; i <= fortNumber; ++i) fortInitPrice[i] = BasePrice(i);
}

// Prices are rebuilt from the saved counts and the saved discount step, not adjusted from their
// old values, so repeated calls give the same result and a newly bought discount takes effect at
// the next call.
void ShopManager::InitFortPrice() {
    fortCurPrice.resize(fortNumber + 1);
    // Clamped once outside the loop, as ClampStep logs a warning each time it meets a bad value.
    const int d = ClampStep(GamePrefs::GetInt(RecorderKey::downLevel), RecorderKey::downLevel.name);
    for (int i = 0; i <= fortNumber; ++i) {
        const float count = static_cast<float>(GamePrefs::GetInt(IndexedKey::buyTimes.At(i)));
        fortCurPrice[i] = i == 0 ? fortInitPrice[0] * Pow(1.07f, count)
                                 : (fortInitPrice[i] * Pow(1.175f, count)) * downAddition[d - 1];
    }
}

void ShopManager::InitFortStarPrice() { fortStarPrice = fort::starPrice; }

void ShopManager::InitFortRateAtk() {
    rateNums = fort::rateNums;
    atkNums = fort::atkNums;
    fortRate = fort::fortRate;
    fortAtk = fort::fortAtk;
}

void ShopManager::InitFortName() {
    // Holds text keys for UIText, not display names: index 0 is "PlantFort1".
    for (int i = 0; i < fort::kLevelCount; ++i) fortName[i] = "PlantFort" + std::to_string(i + 1);
}

void ShopManager::InitFortIntroduce() {
    for (int i = 0; i < fort::kLevelCount; ++i) fortIntroduce[i] = "Dec" + std::to_string(i + 1);
}

void ShopManager::InitBoxLevel() { boxLv = fort::boxLv; }

void ShopManager::InitStarConsume() { starConsume.assign(fortNumber, fort::kBoostStarPrice); }

int ShopManager::MaxFortLevel() {
    const int stored = GamePrefs::GetInt(RecorderKey::maxFortLv);
    if (stored >= 1 && stored <= fort::kLevelCount) return stored;
    // Read at every refresh: the line is written once for each bad value.
    static int reported = 1;
    if (stored != reported) {
        reported = stored;
        engine::LogLine(engine::LogLevel::Warning) << "'maxFortLv' holds " << stored << "; using "
                                                   << std::clamp(stored, 1, fort::kLevelCount);
    }
    return std::clamp(stored, 1, fort::kLevelCount);
}

void ShopManager::InitShopAll() {
    // Several callers may ask for the rows; the flag lets the first successful call build them and
    // makes later calls do nothing.
    if (finishInit) return;
    if (!fortParent) {
        engine::LogLine(engine::LogLevel::Warning) << "the fort shop has no row container; no rows built";
        // finishInit stays false here, so a later call can still build the rows once the container
        // is set.
        return;
    }
    // One row is built per icon, so Awake must have filled fortSprite before this runs.
    fortNumber = static_cast<int>(fortSprite.size());
    goldFortBtn.clear();
    starFortBtn.clear();
    InitFortPrice();
    const auto n = static_cast<std::size_t>(fortNumber);
    forts.clear();
    forts.reserve(n);
    // These lists are written by index in AddFort and need their full size now. forts is
    // different: it starts empty and grows by one for each row.
    for (auto* list : {&buttonGOS, &adBtnGOS, &lockBtnGOS, &starBtnGOS, &rateSlider, &atkSlider}) list->assign(n, {});
    for (auto* list : {&buttonPriceText, &starPriceText, &rateText, &atkText, &levelText}) list->assign(n, {});
    spriteImageTemp.assign(n, {});
    fortBackground.assign(n, {});
    fortNameTemp.assign(n, {});
    kinds.assign(n, FortBuyType::Locked);
    InitShop(true);
    finishInit = true;
}

void ShopManager::UpdateShop() {
    if (!finishInit) return;
    // Dress adds every visible gold and star button again, so the lists are emptied first;
    // otherwise each refresh would leave duplicates and buttons that are now hidden.
    goldFortBtn.clear();
    starFortBtn.clear();
    InitFortPrice();
    InitShop(false);
    CheckBtn();
}

void ShopManager::UpdateOpenShop() {
    const ShootShop3D* quickBuy = ShootShop3D::Instance();
    const engine::GameObject* page = quickBuy ? quickBuy->shop.Get() : nullptr;
    // A closed page is skipped, which spares the work of refreshing rows nobody can see.
    if (!page || !page->IsActiveSelf()) return;
    if (ShopManager* shop = Instance()) shop->UpdateShop();
}

// Decides what every row offers from the highest level reached, m. With m = 10 and no free row,
// levels above 10 are Locked, 9 and 10 Invalid, 7 and 8 Diamond, and 1 to 6 Coin. Below m = 6 the
// layout is fixed: level 1 Coin, 2 and 3 Diamond even if not reached yet, the rest Invalid up to m
// and Locked above it.
std::vector<FortBuyType> ShopManager::RowKinds(int drawnIndex) const {
    const int m = MaxFortLevel();
    const int f = GamePrefs::GetInt(RecorderKey::FreeBuy);
    const int r = GamePrefs::GetInt(RecorderKey::FreeBuyRandom);
    int k = GamePrefs::GetInt(RecorderKey::FreeBuyRandomIndex);
    // A stored distance wins over the drawn one. If both are 0 the timer test would point at level
    // m, but the Invalid branch has already taken that level, so no free row appears.
    if (k == 0) k = drawnIndex;
    std::vector<FortBuyType> out(static_cast<std::size_t>(fortNumber), FortBuyType::Locked);
    for (int level = 1; level <= fortNumber; ++level) {
        FortBuyType& kind = out[static_cast<std::size_t>(level - 1)];
        if (m < 6) {
            if (level == 1) kind = FortBuyType::Coin;
            else if (level <= 3) kind = FortBuyType::Diamond;
            else kind = level > m ? FortBuyType::Locked : FortBuyType::Invalid;
        } else if (level > m) {
            kind = FortBuyType::Locked;
        } else if (level > m - 2) {
            kind = FortBuyType::Invalid;
        } else if (level > m - 4) {
            kind = FortBuyType::Diamond;
        } else if (f == 1 && level == m - 4) {
            kind = FortBuyType::AD;
        } else if (f != 1 && r == 1 && level == m - k) {
            kind = FortBuyType::AD;
        } else {
            kind = FortBuyType::Coin;
        }
    }
    return out;
}

// Works out the kinds once, then adds the rows on the first pass or updates them on later ones.
void ShopManager::InitShop(bool first) {
    const int stored = GamePrefs::GetInt(RecorderKey::FreeBuyRandomIndex);
    const int m = MaxFortLevel();
    const bool timerRow = GamePrefs::GetInt(RecorderKey::FreeBuy) != 1 && GamePrefs::GetInt(RecorderKey::FreeBuyRandom) == 1 && m >= 6;
    // The distance is drawn only when the timer's row is due, so other refreshes leave the
    // game's random numbers alone.
    const int drawn = stored != 0 || !timerRow ? stored : engine::Engine::Current()->GetRandom().Range(4, 7);
    const std::vector<FortBuyType> rowKinds = RowKinds(drawn);
    // The timer's free row keeps its distance once it is shown.
    if (timerRow && stored == 0 && m - drawn >= 1 && rowKinds[static_cast<std::size_t>(m - drawn - 1)] == FortBuyType::AD)
        GamePrefs::SetInt(RecorderKey::FreeBuyRandomIndex, drawn);
    for (int index = 0; index < fortNumber; ++index) {
        const FortBuyType kind = rowKinds[static_cast<std::size_t>(index)];
        if (first)
            AddFort(kind, index);
        else
            UpdateFort(kind, index);
    }
}

void ShopManager::AddFort(FortBuyType type, int index) {
    engine::RectTransform* parent = fortParent.Get();
    engine::GameObject* copy = parent ? engine::Engine::Current()->GetTemplates().Instantiate(fort, parent->GetTransform()) : nullptr;
    auto* row = copy ? copy->GetComponent<FortPurchase>() : nullptr;
    if (!row) {
        engine::LogLine(engine::LogLevel::Warning) << "the fort shop row template '" << fort << "' gave no row";
        // The empty handle keeps forts in step with the level index. Without it every later row
        // would be dressed with its neighbour's data.
        forts.emplace_back();
        return;
    }
    forts.emplace_back(row);
    row->FortLevel = index + 1;
    engine::Transform* t = copy->GetTransform();
    // Rows are placed by their middle: index 0 sits half a row height below the top and index 2
    // sits two and a half.
    if (auto* rect = copy->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0.0f, -(static_cast<float>(index) + 0.5f) * ShopTemplates::kRowHeight});

    const auto i = static_cast<std::size_t>(index);
    buttonGOS[i] = PartObject(t, "CoinBtn");
    adBtnGOS[i] = PartObject(t, "AdBtn");
    lockBtnGOS[i] = PartObject(t, "lockBtn");
    starBtnGOS[i] = PartObject(t, "DiamondBtn");
    buttonPriceText[i] = Part<engine::Text>(t, "CoinBtn/price");
    starPriceText[i] = Part<engine::Text>(t, "DiamondBtn/price");
    spriteImageTemp[i] = Part<engine::Image>(t, "sprite");
    fortNameTemp[i] = Part<UIText>(t, "name");
    rateSlider[i] = PartObject(t, "rate/Fill Area");
    atkSlider[i] = PartObject(t, "atk/Fill Area");
    fortBackground[i] = Part<engine::Image>(t, "bg2");
    rateText[i] = Part<engine::Text>(t, "RATE");
    atkText[i] = Part<engine::Text>(t, "ATK");
    levelText[i] = Part<engine::Text>(t, "level");
    // The last entry of each table is the full length of the bar, so a row's fill shows its share
    // of the final level's figure.
    if (auto* rate = Part<engine::Slider>(t, "rate")) {
        rate->SetMaxValue(fortRate.back());
        rate->SetValue(fortRate[i]);
    }
    if (auto* atk = Part<engine::Slider>(t, "atk")) {
        atk->SetMaxValue(fortAtk.back());
        atk->SetValue(fortAtk[i]);
    }
    ShowLevel(levelText[i].Get(), index + 1);
    Dress(type, index, Gold::ReadBalance());
}

void ShopManager::UpdateFort(FortBuyType type, int index) { Dress(type, index, Gold::ReadBalance()); }

// Brings one row fully in line with its kind, setting both the locked and the unlocked parts, so
// it works for a new row as well as for one whose kind has changed. The balance only decides
// whether a gold button can be pressed.
void ShopManager::Dress(FortBuyType type, int index, float gold) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= forts.size()) return;
    FortPurchase* row = forts[i].Get();
    // A row that could not be built is passed over and keeps the Locked kind that InitShopAll gave
    // it.
    if (!row) return;
    kinds[i] = type;
    const bool locked = type == FortBuyType::Locked;

    // The look of a reached level first; a locked row then covers it.
    if (engine::Image* sprite = spriteImageTemp[i].Get()) sprite->sprite = fortSprite[i];
    SetActive(spriteImageTemp[i], !locked);
    if (UIText* name = fortNameTemp[i].Get()) name->SetKey(locked ? "Lock" : fortName[i]);
    SetActive(fortBackground[i], locked);
    if (locked)
        if (engine::Image* lockImage = fortBackground[i].Get()) lockImage->sprite = lockImgs[i];
    if (engine::Image* bg = row->fortBG.Get()) bg->sprite = fortBG[locked ? 1 : 0];
    SetActive(rateSlider[i], !locked);
    SetActive(atkSlider[i], !locked);
    SetText(row->rateTxt, locked ? "???" : Conversion::GeneralText(rateNums[i]));
    SetText(row->atkTxt, locked ? "???" : Conversion::StringUnit(atkNums[i]));
    const glm::vec4& color = locked ? kLockedFigureColor : kFigureColor;
    for (const auto* text : {&row->rateTxt, &row->atkTxt, &rateText[i], &atkText[i]}) SetColor(*text, color);

    // Exactly one of the four buttons.
    SetActive(buttonGOS[i], type == FortBuyType::Coin);
    SetActive(starBtnGOS[i], type == FortBuyType::Diamond);
    SetActive(adBtnGOS[i], type == FortBuyType::AD);
    // Invalid shares the lock button with Locked, but keeps its picture, name and figures: the
    // level is reached, just not for sale.
    SetActive(lockBtnGOS[i], type == FortBuyType::Invalid || locked);
    if (type == FortBuyType::Diamond) {
        SetText(starPriceText[i], std::to_string(fortStarPrice[i]));
        if (engine::GameObject* btn = starBtnGOS[i].Get()) starFortBtn.emplace_back(btn);
    } else if (type == FortBuyType::Coin) {
        ShowRowPrice(index, fortCurPrice[i]);
        if (engine::GameObject* btn = buttonGOS[i].Get()) {
            // Recorded so that CheckBtn can recheck this button when the balance changes, without
            // walking through all rows.
            goldFortBtn.emplace_back(btn);
            if (gold < fortCurPrice[i]) CloseBtn(btn->GetTransform());
            else ShowBtn(btn->GetTransform());
        }
    }
}

void ShopManager::ShowRowPrice(int index, float price) {
    if (index < 0 || index >= static_cast<int>(buttonPriceText.size())) return;
    SetText(buttonPriceText[static_cast<std::size_t>(index)], Conversion::StringUnit(price));
}

// Rechecks the gold buttons against the current balance without recomputing prices, so
// fortCurPrice must already be up to date.
void ShopManager::CheckBtn() {
    const float gold = Gold::ReadBalance();
    for (const auto& handle : goldFortBtn) {
        engine::GameObject* go = handle.Get();
        engine::Transform* btn = go ? go->GetTransform() : nullptr;
        if (!btn || !btn->GetParent()) continue;
        // The list holds bare buttons, so the level is found on the button's parent, the row.
        // FortLevel 3 is then compared with fortCurPrice[2].
        const FortPurchase* row = btn->GetParent()->GetGameObject()->GetComponent<FortPurchase>();
        if (!row || row->FortLevel < 1 || row->FortLevel > static_cast<int>(fortCurPrice.size())) continue;
        if (gold >= fortCurPrice[static_cast<std::size_t>(row->FortLevel - 1)])
            ShowBtn(btn);
        else
            CloseBtn(btn);
    }
}

void ShopManager::ShowBtn(engine::Transform* btn) {
    if (auto* button = btn ? btn->GetGameObject()->GetComponent<engine::Button>() : nullptr) button->SetInteractable(true);
}

void ShopManager::CloseBtn(engine::Transform* btn) {
    if (auto* button = btn ? btn->GetGameObject()->GetComponent<engine::Button>() : nullptr) button->SetInteractable(false);
}

void ShopManager::BuyCD() { StartRoutine(BuyCDIe(), "BuyCD"); }

engine::Routine ShopManager::BuyCDIe() {
    buycd = false;
    // Waits in real time, so a slowed or paused game clock does not stretch the cooldown.
    co_await engine::WaitRealtime{kBuyCooldownSeconds};
    buycd = true;
}

void ShopManager::FreeBuyTime() { StartRoutine(FreeBuyTimeIe(), "FreeBuyTimeIe"); }

// Runs once for each FreeBuyTime call. If FreeBuy is anything but 0 when the wait ends, it stops
// without offering a row. Otherwise it sets the flag, and InitShop draws the distance at the next
// refresh with m at 6 or more.
engine::Routine ShopManager::FreeBuyTimeIe() {
    co_await engine::WaitRealtime{kFreeBuySeconds};
    if (GamePrefs::GetInt(RecorderKey::FreeBuy) != 0) co_return;
    GamePrefs::SetInt(RecorderKey::FreeBuyRandom, 1);
    // Rows that are not there yet need no refresh, as InitShopAll will read the flag when it
    // builds them.
    if (const engine::RectTransform* parent = fortParent.Get(); parent && parent->GetTransform()->GetChildCount() > 1)
        UpdateShop();
}

void ShopManager::Describe(nlohmann::json& out) const {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::string price;
        // Prices come from the visible texts; free, Invalid and Locked rows report an empty price.
        if (kinds[i] == FortBuyType::Coin && buttonPriceText[i]) price = buttonPriceText[i]->text;
        if (kinds[i] == FortBuyType::Diamond && starPriceText[i]) price = starPriceText[i]->text;
        rows.push_back({{"level", i + 1}, {"kind", FortBuyTypeName(kinds[i])}, {"price", price}});
    }
    out["shop"] = {{"built", finishInit}, {"buycd", buycd}, {"rows", std::move(rows)}};
}

int ShopManager::GetStarPrice() const {
    const int index = std::clamp(GamePrefs::GetInt(RecorderKey::maxFortLv) - 1, 0, static_cast<int>(starConsume.size()) - 1);
    return starConsume.empty() ? fort::kBoostStarPrice : starConsume[index];
}

// Returns the index of the gold row that is cheapest for its worth, counting one unit of the top
// candidate as two of the index below, four of the one below that and so on. With m = 7 and no
// FreeBuy the top is index 2; before purchases and discounts the values are 100 * 4 = 400, 750 * 2
// = 1500 and 2325, so index 0 wins.
int ShopManager::GetPerfectFort() {
    InitFortPrice();
    const int freeBuy = GamePrefs::GetInt(RecorderKey::FreeBuy);
    const int m = std::min(MaxFortLevel(), fortNumber);
    if (m < 6) return 0;
    // Index m - 5 is level m - 4, the highest Coin row. When FreeBuy is 1 that level is the free
    // row, so the search starts one lower.
    const int top = freeBuy != 1 ? m - 5 : m - 6;
    // At most six candidates are compared, and the range is cut off at index 0 for low m.
    const int start = std::max(top - 5, 0);
    auto value = [&](int i) { return fortCurPrice[i] * Pow(2.0f, static_cast<float>(top - i)); };
    int best = start;
    for (int i = start + 1; i <= top; ++i)
        if (value(i) < value(best)) best = i;
    return best;
}

float ShopManager::UpAddition() {
    return fort::upAddition[ClampStep(GamePrefs::GetInt(RecorderKey::upLevel), RecorderKey::upLevel.name) - 1];
}

float ShopManager::DownAddition() {
    return fort::downAddition[ClampStep(GamePrefs::GetInt(RecorderKey::downLevel), RecorderKey::downLevel.name) - 1];
}

// Makes a stored step usable as an index: callers subtract 1, so 0 would read before the table. A
// 0 becomes 1 and too large a value becomes the last step. The key is used for the warning alone,
// and the stored value is left as it is.
int ShopManager::ClampStep(int step, std::string_view key) {
    if (step >= 1 && step <= fort::kUpgradeSteps) return step;
    engine::LogLine(engine::LogLevel::Warning) << "'" << key << "' holds step " << step << "; using "
                                               << std::clamp(step, 1, fort::kUpgradeSteps);
    return std::clamp(step, 1, fort::kUpgradeSteps);
}

// Records and charges one purchase of a row, then returns its next price. It does not check the
// balance or the index, so the caller must have done both. The price charged is the one passed in,
// not the one in fortCurPrice.
float ShopManager::ChargeRowPurchase(int index, float price) {
    const auto key = IndexedKey::buyTimes.At(index);
    const int n = GamePrefs::GetInt(key);
    // The count is raised before the gold is spent, so a refresh that reads it during the spending
    // already finds the new value.
    GamePrefs::SetInt(key, n + 1);
    if (auto* gold = Gold::Instance()) gold->UseGold(price);
    const float base = fortInitPrice[static_cast<std::size_t>(index)];
    const float growth = index == 0 ? 1.07f : 1.175f;
    // n + 1 is the count just stored. At index 2 with n = 1 the base 2325 grows by 1.175 twice to
    // about 3209.95, and the discount factor is applied to that.
    const float next = DownAddition() * (base * Pow(growth, static_cast<float>(n + 1)));
    fortCurPrice[static_cast<std::size_t>(index)] = next;
    return next;
}

}  // namespace bulwark
