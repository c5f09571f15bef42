#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace bulwark {

/// The pepper upgrade page: one pepper level more for gold (1500 x 3.1^(level + 1), the
/// balance strictly above it) or for a video. The game is paused while the page is open; a
/// successful upgrade closes it.
class PepperUpgrade : public engine::Behaviour {
public:
    /// The placement of the page's video.
    static constexpr int kVideoPlacement = -5;

    // Scene data.
    engine::Handle<engine::ParticleSystem> effect;  ///< plays after a gold upgrade
    engine::Handle<engine::Text> pepperLevel;       ///< "Lv." + the level
    engine::Handle<engine::Text> upgradePrice;      ///< the gold price in money form

    float curPrice = 0.0f;  ///< the gold price of the next level

    /// The gold price of the next level, in single precision, for the current pepper level
    /// (0 without a pepper button).
    [[nodiscard]] static float GetCurPrice();
    /// The same for pepper level `level`.
    [[nodiscard]] static float PriceAt(int level);

    /// The main screen's button: opens the page unless the bomb hint runs.
    void OpenPepperPage();
    /// The close button (also after an upgrade): the page goes, the game runs again.
    void ClosePepperPage();
    /// The video button.
    void OnFreeUpBtn();
    /// The gold button.
    void OnCoinUpBtn();

    /// Opening: the level, the price and the pause.
    void OnEnable() override;

    void Describe(nlohmann::json& out) const override;

private:
    void ShowLevelAndPrice();
};

}  // namespace bulwark
