#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace bulwark {

class FortGenerate3D;
class FortManager3D;
class Plantform3D;

/// The quick buy on the board: it offers a fort of a level chosen from the highest level
/// reached, shows its price, buys it onto the first free slot with one tap, counts purchases
/// towards the level-up offer, and answers a full board or too little gold. It also opens and
/// closes the fort shop page and holds the fire-rate factor of the speed-up boost that every
/// fort's weapon reads.
class ShootShop3D : public engine::Behaviour {
public:
    static constexpr int kLevelUpEvery = 20;  ///< counted purchases before the level-up offer

    /// The scene's quick buy; null outside the main scene.
    [[nodiscard]] static ShootShop3D* Instance();

    int quickBuyIndex = 0;          ///< zero-based level index the next tap buys
    float curPrice = 0.0f;          ///< gold price of that level, as last computed
    int probNum = 15;               ///< percent chance that a refused tap opens the free-coin pop
    glm::vec4 canColor{246.0f / 255.0f, 234.0f / 255.0f, 140.0f / 255.0f, 1.0f};
    glm::vec4 disColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 priceColor{1.0f};     ///< the colour the price label shows now
    std::string curPriceTxt;        ///< the text of "curPrice": the price in the display form
    std::string buyBtnText;         ///< the key of the offered fort's name, shown on "BuyBtnText"
    bool quickBuyInteractable = false;  ///< made true whenever the offered level is affordable
    engine::Handle<engine::GameObject> coinText;       ///< the price label (pulses on a refused tap)
    engine::Handle<engine::GameObject> buyBtnLabel;    ///< "BuyBtnText", the offered fort's name
    engine::Handle<engine::GameObject> coinIcon;       ///< the coin left of the price (a child of "curPrice")
    static constexpr float kCoinIconGap = 0.3f;        ///< local units from the price's left edge to the coin's centre
    engine::Handle<engine::GameObject> FreeCoinPop;    ///< the free-coin pop (the envelope reward pop)
    bool isActiceFromBuyPlant = false;  ///< the quick buy opened the free-coin pop
    int notNumber = 0;                  ///< free-coin pops opened by the quick buy in this scene load
    std::string buyAlarm;               ///< template of the red flash over the buy button
    engine::Handle<engine::GameObject> shop;        ///< the fort shop page
    engine::Handle<engine::GameObject> speedUpPop;  ///< the speed-up pop
    engine::Handle<FortGenerate3D> fortGenerate;
    engine::Handle<Plantform3D> plantform;
    engine::Handle<FortManager3D> fortManager;
    std::string targetFort;          ///< template of the last fort bought (level 1 at first)
    float speed = 1.0f;              ///< fire-rate factor: 0.5 while the speed-up boost runs
    bool speedUp = false;            ///< the speed-up boost runs
    std::function<bool()> sunflowerGold;  ///< a refresh request left by the gold pulse
    int testMaxLevel = 1;            ///< the developer's level for SetMaxFortLevel

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// Shows the offered fort and re-chooses level and price (after every gold change).
    void Refresh();
    /// Shows the name of the offered fort (the level chosen by the last UpdateBuyBtn).
    void UpdateFort();
    /// Chooses the offered level and its price: max(1, m - 4), stepping down at most twice
    /// while the gold is short (m = "maxFortLv").
    void UpdateBuyBtn();
    /// The current gold price of level `index` + 1.
    [[nodiscard]] static float GetFortPrice(int index);
    /// 1 below level 6, else `maxFortLevel` - 4.
    [[nodiscard]] static int GetFortBuyLevel(int maxFortLevel);
    /// The price of the level the quick buy offers for the stored "maxFortLv" (the offers that
    /// pay a multiple of it read it here).
    [[nodiscard]] static float QuickBuyPrice();
    /// One tap of the quick-buy button.
    void OnBuyBtn();
    /// Buys one fort of the offered level.
    void GenerateFortNormal();
    /// Buys one fort of level `index` + 1 for `price` (with the buy hint's steps).
    void GenerateFortNormal(int index, float price);
    /// Buys one fort of the next level for the offered level's price.
    void GenerateFort();
    /// The level-up offer's answer for the level index and price it opened with: accepted
    /// (`higher`) a fort one level above, declined the ordinary purchase. A full board or
    /// gold no longer above the price buys nothing ("FortFull" or the short-gold sound).
    void AnswerOffer(int index, float price, bool higher);
    /// The red flash over the buy button.
    void GenerateAlarm();
    /// Opens the fort shop page (pauses the game and counts as an open pop).
    void OnShopBtn();
    /// Closes it.
    void OnShopBackBtn();
    /// Shows the speed-up pop and pauses the game.
    void OnSpeedBtn();
    /// Starts the speed-up look: factor 0.5, every fort animates at double speed.
    void StartSpeedUp();
    /// Ends it.
    void StopSpeedUp();
    /// Developer: stores `testMaxLevel` as "maxFortLv".
    void SetMaxFortLevel();

private:
    /// Shows the name of the fort the quick buy offers now on its label.
    void ShowBuyName();
    engine::GameObject* Buy(int templateIndex, int countIndex, float price);
    void SetPriceColor(float gold);
    void FinishClose();

    bool shopOpen_ = false;     ///< between OnShopBtn and the end of the closing
    bool shopClosing_ = false;  ///< the closing tween runs
    bool priceChosen_ = false;
    engine::MemberSubscription goldRefreshed_;
    engine::MemberSubscription goldPulseEnded_;
};

}  // namespace bulwark
