#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The envelope reward pop, which the quick buy also opens as its free-coin offer: when it
/// shows it offers ten times the quick-buy price of the level below the offered one. So far
/// it opens, shows the offer, pays it for a rewarded video (placement -10) and closes.
class envelopeRewardPop : public engine::Behaviour {
public:
    float rewardGold = 0.0f;  ///< the gold offered

    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// The close button: clears the quick buy's mark, resumes the game and hides the pop.
    void OnCloseBtn();
    /// The video button: watched, the offer's gold is paid and the pop closes; otherwise it
    /// stays open (the services facade has shown its toast).
    void getEnvelope();
};

}  // namespace bulwark
