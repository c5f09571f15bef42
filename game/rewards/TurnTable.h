#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

#include <array>
#include <functional>

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

/// The six prizes of the wheel, in the order of its rows.
enum class TurnPrize : int { Peppers = 0, Diamonds, Gold, Forts, Sunflower, SpeedUp };

/// One row of the wheel: the draws 0..99 it takes, its stop angles (degrees of the face's
/// local z, both ends included), its reward picture and its sector's frame.
struct TurnRow {
    TurnPrize prize;
    int fromDraw, toDraw;
    int fromAngle, toAngle;
    int sprite;
    int frame;
};

/// The prize wheel ("zhuanPan"): three video spins a day (placement -3), spins for 5
/// diamonds as often as the balance allows, and three upgrades of the wheel's look a day.
/// It pauses the game while it is up and does not count itself among the counting pops.
class TurnTable : public engine::Behaviour {
public:
    static constexpr int kVideoPlacement = -3;
    static constexpr int kSpinPrice = 5;
    static constexpr int kTopPrice = 20;
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr std::array<TurnRow, 6> kRows{{
        {TurnPrize::Peppers, 0, 0, -213, -146, 1, 3},
        {TurnPrize::Diamonds, 1, 2, -384, -331, 0, 0},
        {TurnPrize::Gold, 3, 4, -330, -273, 4, 1},
        {TurnPrize::Forts, 5, 39, -84, -25, 2, 5},
        {TurnPrize::Sunflower, 40, 69, -144, -85, 3, 4},
        {TurnPrize::SpeedUp, 70, 99, -272, -213, 5, 2},
    }};

    [[nodiscard]] static TurnTable* Instance();

    // Scene data.
    engine::Handle<engine::GameObject> turntableGO;
    engine::Handle<engine::GameObject> turntable;  ///< the panel that scales in and out
    engine::Handle<engine::GameObject> fg;         ///< the wheel's turning face
    engine::Handle<engine::Button> adBtn, freeBtn, backBtn, starBtn;
    engine::Handle<engine::Text> freeCountText, NoticeText, starText;
    std::array<engine::Handle<engine::GameObject>, 6> bounds;  ///< the sectors' frames, by row frame
    engine::Handle<engine::GameObject> upgradePop;
    std::function<engine::GameObject*(engine::Transform* parent)> upgradePs;  ///< makes the upgrade burst
    engine::Handle<engine::GameObject> upgradePsParent;
    engine::Handle<engine::Text> turntableLv, curText, nextText;
    std::array<engine::Handle<engine::GameObject>, 4> turntableBG;  ///< looks of levels 1.0, 1.5, 2.0, 2.5
    engine::Handle<engine::GameObject> rewardPop;
    engine::Handle<engine::Image> rewardImg;
    std::array<std::string, 6> rewardSprites;
    engine::Handle<engine::GameObject> rewardName;  ///< the prize's name under its picture (a UIText)
    std::array<std::string, 6> rewardNames;         ///< text keys of the prizes, by prize
    engine::Handle<engine::GameObject> generatePos;
    engine::Handle<engine::GameObject> turntableButton;  ///< the main screen's lucky-wheel button

    int starPrice = 5;
    int maxCount = 3;
    bool turnGuide = false;
    std::function<void()> TurnReward;  ///< the prize of the spin under way

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    void OnOpenBtn();
    /// A video spin (placement -3); the other spins and the way back are off while it plays.
    void OnAdBtn();
    /// A spin for 5 diamonds.
    void OnFreeBtn();
    /// Buys the next wheel level.
    void OnStarBtn();
    void OnUpgradeTurnBtn();
    void OnUpgradeBackBtn();
    void OnBackBtn();
    void CloseRewardPop();
    void CheckButton();
    /// `maxCount` again from the turntable buff (the buff pop raises an event after each buff).
    void RefreshBuff();
    /// Draws the prize of a spin, sets `TurnReward` and the reward picture, and returns the
    /// face's target angle.
    float GetReward();

    /// The row of draw `r` (0..99).
    [[nodiscard]] static const TurnRow& RowOf(int r);
    /// "FreeTurnTable" read back in 0..3; a stored value outside is clamped, written back and logged.
    [[nodiscard]] static int ReadFreeSpins();
    /// The daily reset has written the wheel's keys: price, labels and count read them again.
    static void OnDailyReset();
    /// Opens the wheel (the promotion to league 5); without one it counts as closed at once.
    static void Open();
    /// At league 5 with "Turntable" 1 the level-bar swap runs and "Turntable" becomes 2.
    static void FinishPromotion();

    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool IsSpinning() const noexcept { return spinning_; }
    [[nodiscard]] int LastRow() const noexcept { return lastRow_; }
    [[nodiscard]] float LastAngle() const noexcept { return lastAngle_; }

private:
    void Spin(bool video, int left);
    void EndSpin(bool video, int left);
    void PayPrize(const TurnRow& row);
    void ShowCount(int count);
    void SetSpinButtons(bool on);
    void AllFramesOff();
    void UpdateTurntableLv();
    void InitTurnBG();
    engine::Routine UpdateTurnBG();
    void ShowTopLevel();
    [[nodiscard]] float Level() const;

    engine::Subscription buffSubscription_;
    bool videoPending_ = false;
    bool spinning_ = false;
    bool closing_ = false;
    int lastRow_ = -1;
    float lastAngle_ = 0.0f;
};

/// Makes a prize sector's frame pulse while it is shown.
class TurntableBound : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Pulse();
};

}  // namespace bulwark
