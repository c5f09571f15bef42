#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class Light;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

class UIText;

/// The player-information page: the model of the highest fort level reached (seen through
/// the page's own camera), its name, description, attack and fire rate, and the player's
/// total discount and attack bonuses. It pauses the game and counts once in
/// `Gold::PopCount` from its opening to the end of its closing; a press on its open or close
/// while it is still scaling is ignored.
class Menu3D : public engine::Behaviour {
public:
    [[nodiscard]] static Menu3D* Instance();

    // Scene data.
    engine::Handle<engine::GameObject> award;       ///< shown while the page is open
    engine::Handle<engine::GameObject> menu;        ///< the page panel, 0.9 when open
    engine::Handle<engine::GameObject> Mask;        ///< the page's backdrop, 2 when open
    engine::Handle<engine::GameObject> Mid;         ///< the parent of the fort model
    engine::Handle<engine::GameObject> fortParent;  ///< emptied before a model is shown
    engine::Handle<engine::GameObject> mid;         ///< the model shown (set by the page)
    engine::Handle<engine::GameObject> tips;        ///< hidden whenever the page opens or closes
    engine::Handle<engine::GameObject> tip;         ///< a marker the progress bar shows and hides
    engine::Handle<UIText> curNameTxt;
    engine::Handle<UIText> curIntroduceTxt;
    engine::Handle<engine::Text> curAtkTxt;
    engine::Handle<engine::Text> curRateTxt;
    engine::Handle<engine::Text> sale;
    engine::Handle<engine::Text> atk;
    engine::Handle<engine::Light> sceneLight;

    static constexpr float kModelScale = 40.0f;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Opens the page; ignored while it is open, opening or closing.
    void OpenMenu();
    /// Closes it; ignored unless it is fully open.
    void CloseMenu();
    /// Shows the model and the figures of level "maxFortLv".
    void UpdateFort();
    /// Shows the total discount and attack bonuses.
    void UpdateEquipment();
    /// Removes the model.
    void Moxing();

    /// The bonuses as the page shows them ("#0.0" + "%").
    [[nodiscard]] static std::string DiscountText();
    [[nodiscard]] static std::string AttackText();
    /// The fire rate as the page shows it (a plain decimal number).
    [[nodiscard]] static std::string RateText(float rate);

    enum class PageState { Closed, Opening, Open, Closing };
    [[nodiscard]] PageState GetState() const noexcept { return state_; }

private:
    PageState state_ = PageState::Closed;
    float shadow_ = 1.0f;
};

}  // namespace bulwark
