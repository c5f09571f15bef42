#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace bulwark {

/// The small currency panel of several pages: the gold and diamond balances in their
/// display form, and two "add" buttons that open the store page over the page.
class CurPrice : public engine::Behaviour {
public:
    /// Registers the panel's two texts with the currencies (when their managers exist).
    void Start() override;

    /// From a page that counts as a pop: hides the page and opens the store in its place
    /// (the page's count now stands for the store).
    void OpenStorePop();
    /// From the player-info menu: closes the menu and opens the store as a counting pop.
    void MenuOpenStorePop();

    /// What the panel's texts show now (the display forms; empty until set).
    [[nodiscard]] const std::string& GetGoldText() const noexcept { return curGoldTxt; }
    [[nodiscard]] const std::string& GetDiamondText() const noexcept { return curDiamondTxt; }
    void Describe(nlohmann::json& out) const override;

    std::string curGoldTxt;
    std::string curDiamondTxt;
    /// Writes the texts onto the panel's UI texts; empty until the panel has them.
    std::function<void(const std::string&)> showGold;
    std::function<void(const std::string&)> showDiamond;
    engine::Handle<engine::GameObject> storePop;  ///< the store page
    engine::Handle<engine::GameObject> pageRoot;  ///< the page that holds this panel
    /// Closes the player-info menu (the menu gives back its count when its slide ends).
    std::function<void()> closeMenu;

private:
    void ShowStore();

    engine::MemberSubscription goldLabel_;
    engine::MemberSubscription diamondLabel_;
};

}  // namespace bulwark
