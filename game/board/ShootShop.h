#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace bulwark {

class FortGenerate;

/// The quick buy of the flat board: one button "buy" (with its "price", "tank" and "Gold")
/// that buys the level the highest level reached offers onto the first free parking slot,
/// a shop button that opens the fort shop page, and the fire-rate factor of the speed-up
/// boost that the flat forts read. Two taps closer than 0.15 s of game time buy once.
class ShootShop : public engine::Behaviour {
public:
    static constexpr float kBuyCooldownSeconds = 0.15f;
    static constexpr int kLevelUpEvery = 10;  ///< counted purchases before the level-up offer
    static constexpr float kCounterSeconds = 0.3f;

    [[nodiscard]] static ShootShop* Instance();

    engine::Handle<FortGenerate> fortGenerate;
    std::string targetFort;  ///< the board's first template
    std::vector<engine::Handle<engine::GameObject>> healthText;  ///< the objects tagged "healthText"
    int tempIndex = 0;       ///< zero-based level index being bought
    float tempPrice = 0.0f;  ///< that level's base price
    bool buycd = true;
    float speed = 1.0f;
    bool speedUp = false;
    engine::Handle<engine::GameObject> speedUpPop;
    engine::Handle<engine::GameObject> shop;  ///< the fort shop page
    engine::Handle<engine::GameObject> buy;   ///< the buy button "buy"
    engine::Handle<engine::GameObject> goldTrans;
    engine::Handle<engine::GameObject> starTrans;
    glm::vec3 goldPos{0.0f};
    glm::vec3 goldInitPos{0.0f};
    glm::vec3 starInitScale{1.0f};
    engine::Handle<engine::GameObject> menuGO;
    engine::Handle<engine::GameObject> levelModeGo;
    float shownPrice = 0.0f;  ///< the price on "buy"/"price" now

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// The offered level index for a highest level `maxLevel`: 0 to 5 → 0, 6 to 9 → 1,
    /// 10 to 12 → 2, then `maxLevel` − 9.
    [[nodiscard]] static int OfferIndex(int maxLevel);
    /// The base price of level index `index`: 100 for 0, else 1500 × 3.1^(index − 1).
    [[nodiscard]] static float OfferBase(int index);
    /// discount × base × growth^purchases (growth 1.07 for level 1, 1.175 above).
    [[nodiscard]] static float PriceOf(int index, float base, int purchases);

    void UpdateBuyBtn();
    void CheckBuyBtn(float curPrice);
    void ShowBtn();
    void CloseBtn();
    void OnBuyBtn();
    void GenerateFortNormal();
    void GenerateFort();
    void OnShopBtn();
    void OnShopBackBtn();
    void OnSpeedBtn();
    void StartSpeedUp();
    void StopSpeedUp();

private:
    void Buy(int templateLevel);
    void Tint(float alpha);
    engine::Routine BuyCD();
    void ChooseOffer();
};

}  // namespace bulwark
