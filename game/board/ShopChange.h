#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace bulwark {

class UIText;

/// The shop page's two tabs and its upgrades tab: two permanent tracks of nine gold steps,
/// attack ("upLevel", the damage of every fort) and discount ("downLevel", the gold price of
/// every level above 1), bought strictly in order. The upgrades tab is a list of 18 rows,
/// discount and attack alternating (step 1 of each first); a row shows its step owned, locked
/// or for sale, and a step for sale shows its price, red with a "not enough gold" hint while
/// the balance is short.
///
/// Every refresh (after each gold change, through the quick buy) counts each affordable track
/// once in "AbleUpgradeCount" and lights the bottom bar's upgrade hint.
class ShopChange : public engine::Behaviour {
public:
    static constexpr int kSteps = 9;  ///< steps of each track; a stored step of 10 means all bought
    /// Gold price of each attack step (single precision of the decimals).
    static constexpr std::array<float, kSteps> kUpPrice{46000.0f,       1.4512e7f,     5.974431e9f,
                                                        1.7104289e12f,  4.896813e14f,  1.401916e17f,
                                                        4.013566e19f,   1.14905e22f,   3.2896327e24f};
    /// Attack gained with each step, in percent (the effect reached by buying it).
    static constexpr std::array<float, kSteps> kAtkAdd{5.0f, 10.0f, 20.0f, 40.0f, 70.0f, 110.0f, 160.0f, 225.0f, 500.0f};
    /// Gold price of each discount step (the attack track's figures from step 2 on).
    static constexpr std::array<float, kSteps> kDownPrice{27000.0f,       1.4512e7f,     5.974431e9f,
                                                          1.7104289e12f,  4.896813e14f,  1.401916e17f,
                                                          4.013566e19f,   1.14905e22f,   3.2896327e24f};
    /// Price cut reached with each step, in percent.
    static constexpr std::array<float, kSteps> kSaleAdd{5.0f, 15.0f, 25.0f, 35.0f, 50.0f, 55.0f, 60.0f, 65.0f, 70.0f};
    /// Vertical distance between two rows of the list, reference pixels.
    static constexpr float kRowPitch = 150.0f;

    /// The scene's upgrade page; null outside the main scene.
    [[nodiscard]] static ShopChange* Instance();

    // ---- scene data (set by the board's assembly) --------------------------------------------
    engine::Handle<engine::GameObject> vip;            ///< the row template (kept hidden)
    engine::Handle<engine::RectTransform> vipParent;   ///< the scroll list's content the rows go in
    std::vector<std::string> levelImgs;                ///< 18 row icons in list order
    engine::Handle<engine::GameObject> fortView;       ///< contents of the fort tab
    engine::Handle<engine::GameObject> otherView;      ///< contents of the upgrades tab
    engine::Handle<engine::Image> fortBtnBG;           ///< the fort tab's background
    engine::Handle<engine::Image> otherBtnBg;          ///< the upgrades tab's background
    std::string selectBtn = "tabSelected";             ///< tab background when selected
    std::string unselectBtn = "tabUnselected";         ///< and when not
    engine::Handle<UIText> shopTitle;                  ///< the shop page's title (set by the bottom bar)

    /// The system language is Chinese or Simplified Chinese (Traditional Chinese is not): the
    /// rows show their "Chinese" captions, else their "English" ones.
    bool language = false;

    // ---- the steps (filled by Init) ------------------------------------------------------------
    std::vector<float> upPrice, atkAdd, downPrice, saleAdd;
    std::vector<engine::Handle<engine::GameObject>> atkButton, atkOwned, atkUnlock, atkTip;
    std::vector<engine::Handle<engine::Text>> atkText;
    std::vector<engine::Handle<engine::GameObject>> saleButton, saleOwned, saleUnlock, saleTip;
    std::vector<engine::Handle<engine::Text>> saleText;
    engine::Handle<engine::Button> teachBtn;  ///< discount step 1's button, which the tutorial highlights

    /// Registers the instance, reads the system language, builds the rows and refreshes them.
    void Awake() override;
    /// Builds the fort rows once, before the page's first frame.
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// True for the system languages that show the Chinese captions.
    [[nodiscard]] static bool IsChinese(engine::SystemLanguage systemLanguage) noexcept;

    /// Builds the 18 rows: for each step the discount row, then the attack row.
    void Init();
    /// Builds the discount row of step `s` (1..9).
    void InitSale(int s);
    /// Builds the attack row of step `s` (1..9).
    void InitAtk(int s);
    /// The shop page became active: outside a tutorial guide it asks for interstitial 3.
    void OnPageActive();
    /// Shows the fort tab and refreshes the fort rows.
    void OnFortBtn();
    /// Shows the upgrades tab.
    void OnOtherBtn();
    /// Applies the state of every step to its row; counts each affordable track and lights
    /// the bottom bar's hint.
    void UpdateUI();
    /// Buys attack step `uplevel`. Refused (nothing charged) unless it is the next step and
    /// the balance covers its price: the balance never goes negative here.
    void OnUpClick(int uplevel);
    /// Buys discount step `downLevel`, refused as OnUpClick.
    void OnDownClick(int downLevel);
    /// During the upgrade guide: hands the tutorial discount step 1's button to highlight; a
    /// press on the highlighted copy buys that step.
    void Teach();

    /// The stored next attack step, clamped to 1..10.
    [[nodiscard]] static int UpLevel();
    /// The stored next discount step, clamped to 1..10.
    [[nodiscard]] static int DownLevel();
    /// The percent figure as the rows show it ("5%", "225%").
    [[nodiscard]] static std::string PercentText(float percent);

private:
    struct Track {
        std::vector<engine::Handle<engine::GameObject>>* button;
        std::vector<engine::Handle<engine::GameObject>>* owned;
        std::vector<engine::Handle<engine::GameObject>>* unlock;
        std::vector<engine::Handle<engine::GameObject>>* tip;
        std::vector<engine::Handle<engine::Text>>* text;
        const std::vector<float>* price;
    };
    [[nodiscard]] Track Attack();
    [[nodiscard]] Track Sale();
    void InitRow(int s, bool sale);
    /// The state rule for step `s` of `track` with the stored step `t`; true when the step is
    /// the current one and affordable.
    bool ApplyState(const Track& track, int s, int t, float gold);
    void Buy(int s, bool sale);
    void ShowTab(bool fort);

    int rows_ = 0;  ///< rows built so far (the next row's place in the list)
};

}  // namespace bulwark
