#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/board/FortPurchase.h"
#include "game/board/FortTables.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

class UIText;

/// Shows "Lv." and `level` on `text` (through the language table when it has a `UIText`).
void ShowLevel(engine::Text* text, int level);

/// The main scene's per-level fort tables: base, current and diamond prices, the figures and
/// bars the shop shows, crate levels, name and description keys, the boost diamond price,
/// and the two upgrade factor tables. Built when the component is created, so components
/// created after it may read every table.
///
/// Prices are single precision and formed in a fixed order: base × growth^purchases, then
/// × the discount factor (levels above 1).
///
/// It also keeps the fort shop page's 50 rows: built once from the row template under
/// `fortParent` (`InitShopAll`, before the first frame), each refreshed with its kind, figures
/// and price whenever the page opens (`UpdateShop`). Which kind a level gets follows from
/// "maxFortLv" and the free-row keys ("FreeBuy", "FreeBuyRandom", "FreeBuyRandomIndex"); a
/// 30 s (real time) timer after the start and after every free claim raises the free row.
class ShopManager : public engine::Behaviour {
public:
    static constexpr float kBuyCooldownSeconds = 0.2f;  ///< real time between gold purchases on the page
    static constexpr float kFreeBuySeconds = 30.0f;     ///< real time before the timer's free row
    static constexpr const char* kRowTemplate = "UI/Shop/FortItem";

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
    std::vector<std::string> fortSprite;  ///< the icon of each level (sprite names), index = level − 1
    std::vector<std::string> ModelMerge;  ///< the display model template of each level
    std::vector<std::string> lockImgs;    ///< the lock picture of each level

    // The shop page's rows.
    std::string fort = kRowTemplate;                ///< the row template
    engine::Handle<engine::RectTransform> fortParent;  ///< the rows' container (the list's content)
    std::vector<engine::Handle<FortPurchase>> forts;   ///< the rows, index = level − 1
    std::array<std::string, 2> fortBG{"rowBg", "rowBgLocked"};  ///< row background: normal, locked
    std::vector<engine::Handle<engine::GameObject>> goldFortBtn;  ///< the gold rows' buttons, in row order
    std::vector<engine::Handle<engine::GameObject>> starFortBtn;  ///< the diamond rows' buttons, in row order
    std::vector<engine::Handle<engine::GameObject>> buttonGOS, adBtnGOS, lockBtnGOS, starBtnGOS;
    std::vector<engine::Handle<engine::Text>> buttonPriceText;  ///< "CoinBtn/price"
    std::vector<engine::Handle<engine::Text>> starPriceText;    ///< "DiamondBtn/price"
    std::vector<engine::Handle<engine::Image>> spriteImageTemp;  ///< "sprite"
    std::vector<engine::Handle<UIText>> fortNameTemp;            ///< "name"
    std::vector<engine::Handle<engine::GameObject>> rateSlider, atkSlider;  ///< the bars' "Fill Area"
    std::vector<engine::Handle<engine::Image>> fortBackground;   ///< "bg2", the lock picture
    std::vector<engine::Handle<engine::Text>> rateText, atkText, levelText;  ///< "RATE", "ATK", "level"
    std::vector<FortBuyType> kinds;  ///< each row's kind at the last build or refresh
    bool buycd = true;        ///< gold purchases on the page are allowed (false for 0.2 s after one)
    bool finishInit = false;  ///< the rows have been built

    /// Registers the instance, builds every table and starts the free-buy timer.
    void Awake() override;
    /// Builds the rows when nothing has yet.
    void Start() override;
    void Describe(nlohmann::json& out) const override;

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

    /// Builds the rows once (later calls do nothing): every level's row from the template,
    /// dressed for its kind.
    void InitShopAll();
    /// Re-dresses every row for the current keys, prices and gold; nothing before the rows exist.
    void UpdateShop();
    /// `UpdateShop` when the shop page is open (after a credit the page's buttons re-test).
    static void UpdateOpenShop();
    /// Assigns every row its kind; builds the rows when `first`, else refreshes them.
    void InitShop(bool first);
    /// The kind of every level for the stored keys; `drawnIndex` is the timer row's distance
    /// below the top level when none is stored yet (4..6).
    [[nodiscard]] std::vector<FortBuyType> RowKinds(int drawnIndex) const;
    /// Builds the row of level `index` + 1.
    void AddFort(FortBuyType type, int index);
    /// Re-dresses the row of level `index` + 1.
    void UpdateFort(FortBuyType type, int index);
    /// Makes every gold row's button interactable when the gold covers that row's price.
    void CheckBtn();
    static void ShowBtn(engine::Transform* btn);
    static void CloseBtn(engine::Transform* btn);
    /// Holds gold purchases on the page for 0.2 s of real time.
    void BuyCD();
    /// Starts the free-buy timer (30 s of real time, then the timer's free row).
    void FreeBuyTime();
    /// Shows `price` on the gold button of the row of level `index` + 1.
    void ShowRowPrice(int index, float price);
    /// A gold purchase of level index `index` at `price`: counts it in "buyTimes" + index,
    /// charges it, and stores and returns the row's next price (discounted for level 1 too,
    /// until the next full recomputation of the prices).
    float ChargeRowPurchase(int index, float price);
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
    /// The stored "maxFortLv" clamped into 1..50, with a log line when it was outside.
    [[nodiscard]] static int MaxFortLevel();

private:
    engine::Routine BuyCDIe();
    engine::Routine FreeBuyTimeIe();
    void Dress(FortBuyType type, int index, float gold);
};

}  // namespace bulwark
