#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

class ShopChange;
class UIText;

/// The bottom row of the main screen: the recruit button (the shop page on its fort tab), the
/// special-upgrade button (the page on its upgrades tab) with the upgrade hint above it, and
/// the auto-merge button. The
/// buttons stay inert while a pop counts as open or a tutorial hint runs; the upgrade button
/// also works during the accelerate hint.
class Bottombar : public engine::Behaviour {
public:
    /// The scene's bottom bar; null outside the main scene.
    [[nodiscard]] static Bottombar* Instance();

    engine::Handle<ShopChange> shopChange;            ///< the shop page's tab switcher
    engine::Handle<engine::GameObject> Tips;          ///< the upgrade hint above the upgrade button
    engine::Handle<UIText> Shengji;                   ///< the hint's text
    engine::Handle<engine::GameObject> recruitBtn;
    engine::Handle<engine::GameObject> buyBtn;
    engine::Handle<engine::GameObject> upgradeBtn;
    engine::Handle<engine::GameObject> autoMergeBtn;
    engine::Handle<engine::GameObject> recruitStore;

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Shows (`open`) or hides the upgrade hint and sets its text ("Upgradeable", black).
    void OpenTips(bool open);
    /// The recruit button: the shop page titled "Recruit" when not blocked; the fort tab always.
    void RecruitStore();
    /// The upgrade button: the title "SpecialUpgrade" always, the page when not blocked, the
    /// upgrades tab always.
    void Upgrade();
    /// The auto-merge button: nothing at all while blocked; during the auto-merge hint it ends
    /// the hint ("AutoGuide" = 1, the game runs again); then the auto-merge pop.
    void AutoMerge();
    /// Does nothing.
    void BuyPlant() {}
    /// Waits 0.01 s of game time, then shows the upgrades tab (nothing starts it).
    engine::Routine EnumeratorUp();

    /// True while the recruit button is inert (a counting pop, or any tutorial hint).
    [[nodiscard]] static bool IsRecruitBlocked();
    /// True while the upgrade button is inert (a counting pop, or any hint but the accelerate one).
    [[nodiscard]] static bool IsUpgradeBlocked();
    /// True while the auto-merge button is inert (a counting pop, or any hint but the
    /// accelerate and the auto-merge ones).
    [[nodiscard]] static bool IsAutoMergeBlocked();

private:
    void SetTitle(const char* key);
};

}  // namespace bulwark
