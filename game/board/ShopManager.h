#pragma once
#include "engine/core/Component.h"
#include "game/board/FortTables.h"

#include <array>
#include <string>
#include <vector>

namespace bulwark {

/// The main scene's per-level fort tables: base, current and diamond prices, the figures and
/// bars the shop shows, crate levels, name and description keys, the boost diamond price,
/// and the two upgrade factor tables. Built when the component is created, so components
/// created after it may read every table.
///
/// Prices are single precision and formed in a fixed order: base × growth^purchases, then
/// × the discount factor (levels above 1).
class ShopManager : public engine::Behaviour {
public:
    [[nodiscard]] static ShopManager* Instance();

    int fortNumber = fort::kLevelCount;
    std::vector<float> fortInitPrice;  ///< fortNumber + 1 entries; entry L − 1 is the base of level L
    std::vector<float> fortCurPrice;   ///< fortNumber + 1 entries; entry L − 1 is the price of level L
    std::array<int, fort::kLevelCount> fortStarPrice{};
    std::array<float, fort::kLevelCount> rateNums{};
    std::array<float, fort::kLevelCount> atkNums{};
    std::array<float, fort::kLevelCount> fortRate{};
    std::array<float, fort::kLevelCount> fortAtk{};
    std::array<int, fort::kLevelCount> boxLv{};
    std::array<std::string, fort::kLevelCount> fortName;       ///< "PlantFort1" .. "PlantFort50"
    std::array<std::string, fort::kLevelCount> fortIntroduce;  ///< "Dec1" .. "Dec50"
    std::vector<int> starConsume;                               ///< fortNumber entries, all 20
    std::array<float, fort::kUpgradeSteps> upAddition{};
    std::array<float, fort::kUpgradeSteps> downAddition{};

    /// Registers the instance and builds every table.
    void Awake() override;

    /// Builds the tables in their fixed order.
    void StartInit();
    void InitAddition();
    void InitFortBasePrice();
    /// Recomputes every current price from the stored purchase counts and discount step.
    void InitFortPrice();
    void InitFortStarPrice();
    void InitFortRateAtk();
    void InitFortName();
    void InitFortIntroduce();
    void InitBoxLevel();
    void InitStarConsume();

    /// Refreshes the fort shop page's rows (called when the page opens).
    void UpdateShop();
    /// The diamond price of the boost offers (20 at every level).
    [[nodiscard]] int GetStarPrice() const;
    /// The zero-based level index of the best-value gold level; 0 below level 6.
    [[nodiscard]] int GetPerfectFort();

    /// The base of level index `i` (0 for level 1): 100, else (3.1^(i−1) × 1500) × 0.5.
    [[nodiscard]] static float BasePrice(int index);
    /// The current price of level index `index` after `purchases` gold purchases at discount step `downLevel`.
    [[nodiscard]] static float PriceAfter(int index, int purchases, int downLevel);
    /// The single-precision power the prices use.
    [[nodiscard]] static float Pow(float base, float exponent);

    /// The attack factor in force ("upLevel", 1 when absent; out-of-range steps are clamped).
    [[nodiscard]] static float UpAddition();
    /// The price factor in force ("downLevel", 1 when absent; out-of-range steps are clamped).
    [[nodiscard]] static float DownAddition();
    /// `step` (1..10) clamped into range, with a log line when it was outside.
    [[nodiscard]] static int ClampStep(int step, std::string_view key);
};

}  // namespace bulwark
