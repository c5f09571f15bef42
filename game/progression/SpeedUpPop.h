#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bulwark {

/// The speed-up boost's pop. Its root is the quick buy's `speedUpPop`, which the quick buy
/// shows (and so pauses the game); the opener counts it in `Gold::PopCount` and calls
/// `InitSpeedUp`. The way back gives the count and the game back once the panel has shrunk.
/// Its offers come with the boost's countdown.
class SpeedUpPop : public engine::Behaviour {
public:
    [[nodiscard]] static SpeedUpPop* Instance();

    // Scene data.
    engine::Handle<engine::GameObject> root;     ///< the pop's root (the quick buy's `speedUpPop`)
    engine::Handle<engine::GameObject> child;    ///< the panel that scales in and out
    engine::Handle<engine::GameObject> freeBtn;  ///< the free button, shown only while a speed-up hint ends
    engine::Handle<engine::Text> starText;       ///< the diamond price
    int starPrice = 20;

    static constexpr float kSeconds = 0.3f;

    void Awake() override;
    void OnDestroy() override;

    /// Fills the pop and scales its panel in (after the opener has shown and counted it).
    void InitSpeedUp();
    /// The way back; a second press while the panel shrinks is ignored.
    void OnBackBtn();
    /// Shows the price on the diamond button.
    void CheckButton();
    /// The speed-up guide's step: the free button shown and copied above the guide's mask.
    void Teach();

    [[nodiscard]] bool IsClosing() const noexcept { return closing_; }

private:
    bool closing_ = false;
};

}  // namespace bulwark
