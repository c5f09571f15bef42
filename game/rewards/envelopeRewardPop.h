#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The envelope reward pop, which the quick buy also opens as its free-coin offer: when it
/// shows it offers ten times the quick-buy price of the level below the offered one. So far
/// it opens, shows the offer and closes; the video claim comes with the ad services.
class envelopeRewardPop : public engine::Behaviour {
public:
    float rewardGold = 0.0f;  ///< the gold offered

    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// The close button: clears the quick buy's mark, resumes the game and hides the pop.
    void OnCloseBtn();
};

}  // namespace bulwark
