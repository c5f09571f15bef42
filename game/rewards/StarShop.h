#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace bulwark {

/// The star shop: a full-screen page that rests above the screen and slides down over the main
/// screen, showing the diamond balance and the star gift. While it is down the game is
/// paused; it counts itself among no pops. Its openers are `StarShopBtn` (on the store page)
/// and `StarGetNew` (on the star-gift panel).
class StarShop : public engine::Behaviour {
public:
    static constexpr float kRestY = 2436.0f;     ///< local height of the closed page, above any screen
    static constexpr float kSlideSeconds = 0.3f;  ///< each slide, in real time

    /// Puts the page at its resting height (its local x and z stay).
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// The page's own close: slides back up and lets the game run again.
    void OnBackBtn();

    /// Slides `page` down, shows the balance on `starText` and pauses the game; when the slide
    /// ends the older shop page is closed and the game stays paused.
    static void SlideIn(engine::GameObject* page, engine::Text* starText);
    /// Slides `page` back to its resting height and lets the game run again (it stays paused
    /// while a counting pop, such as the store page below, is still open).
    static void SlideOut(engine::GameObject* page);
    /// Whether `page` is down or on its way down.
    [[nodiscard]] static bool IsOpen(const engine::GameObject* page);
};

}  // namespace bulwark
