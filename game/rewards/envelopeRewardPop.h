#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bulwark {

/// The envelope reward pop, which the quick buy also opens as its free-coin offer when gold
/// runs short: each time it shows it offers ten times the quick-buy price (rounded to a whole
/// number first) for a rewarded video (placement -10), paid through the coin flight.
///
/// While the video is pending both buttons are off; an answer pays only while the pop is
/// still showing since the request (a hidden pop, or one shown again, pays nothing), and a
/// watched video pays once.
class envelopeRewardPop : public engine::Behaviour {
public:
    // Scene data.
    engine::Handle<engine::Text> GoldText;   ///< "X" and the offered gold
    engine::Handle<engine::Button> adBtn;    ///< the video button (`getEnvelope`)
    engine::Handle<engine::Button> backBtn;  ///< the close button (`back`)

    float curPrice = 0.0f;  ///< the quick-buy price when the pop showed
    float gold = 0.0f;      ///< the offered gold: the price rounded, times 10

    static constexpr int kPlacement = -10;

    /// Reads the quick-buy price and shows the offer; the buttons are on.
    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

    /// The close button: resumes the game and hides the pop; the envelope's next wait is
    /// restarted at 30 s unless the quick buy opened the pop (its mark is cleared then).
    void back();
    /// The video button: watched, the video task advances, the pop closes as `back` would
    /// and the coin flight pays `gold`; refused, the pop stays (the facade has said so).
    void getEnvelope();

    [[nodiscard]] bool IsVideoPending() const noexcept { return pending_; }

private:
    void SetButtons(bool on);
    /// Hides the pop; the quick buy's mark is cleared, or else the envelope waits 30 s.
    void Leave();

    bool pending_ = false;
    int showing_ = 0;  ///< counts the pop's showings, so an answer knows it is still its own
};

}  // namespace bulwark
