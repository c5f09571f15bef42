#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

struct AchieveData;
class UIText;

/// The state of a row's claim button.
enum class BuyBtnState { CantGet = 0, CanGet = 1, Got = 2 };

/// One row of the achievement page: a daily task or an achievement step with its bar, its
/// reward and its claim button. A claim pays at once and flies the coins or diamonds from the
/// row to the top bar; a claimed daily task and a finished achievement hide their row.
class AchievementItem : public engine::Behaviour {
public:
    // The row template's parts.
    engine::Handle<engine::RectTransform> bigBG;  ///< the panel that slides out at a claim
    engine::Handle<engine::GameObject> coinImg;
    engine::Handle<engine::GameObject> diamondImg;
    engine::Handle<engine::Text> rewardNumTxt;
    engine::Handle<UIText> taskTxt;
    engine::Handle<engine::GameObject> generatePos;  ///< where flying rewards start
    engine::Handle<engine::Button> getBtn;
    engine::Handle<engine::GameObject> getText;
    engine::Handle<engine::GameObject> cantGetImg;  ///< look 1: not claimable
    engine::Handle<engine::GameObject> getBtnImg;   ///< look 0: claimable
    engine::Handle<engine::Image> slideValue;       ///< the progress bar's fill
    engine::Handle<engine::Text> slidetext;
    engine::Handle<engine::GameObject> goldTarget;
    engine::Handle<engine::GameObject> diamondTarget;

    int curtaskSum = 0;     ///< the current step's target
    float valueFloat = 0.0f;
    BuyBtnState buyState = BuyBtnState::CantGet;
    int itemID = -1;        ///< the row shown (`curData` is looked up by it)

    void Describe(nlohmann::json& out) const override;

    /// Fills the row from `data` (reloaded by the caller) and remembers where rewards fly.
    void Init(AchieveData& data, engine::Transform* _goldTarget, engine::Transform* _diamondTarget);
    /// Shows the row again from its record as loaded now.
    void Show();
    /// The claim button: pays the step, saves it and refreshes the red dot.
    void GetBtnClick();
    /// Formats an achievement's text again with the current target and fort level.
    void TranslateRefresh();

    [[nodiscard]] AchieveData* curData() const;

private:
    void SetButton(BuyBtnState state);
};

}  // namespace bulwark
