#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Text;
}

namespace bulwark {

/// The boss reward pop of a first promotion: it pays 720 gold reward units, then hands over
/// to the buff choice, or to the promotion pop when the league offers no cards. Open, it is
/// counted among the pops and pauses the game and the music (the promotion pop resumes it).
class BossChallengePop : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "UI/BossChallengePop";
    static constexpr float kRewardUnits = 720.0f;
    static constexpr int kInterstitialPlacement = 1;
    /// From this league on (exclusive) the pop asks for an interstitial.
    static constexpr int kInterstitialAfterLeague = 3;

    engine::Handle<engine::GameObject> bg;  ///< the panel that scales
    float gold = 0.0f;                      ///< the reward
    engine::Handle<engine::Text> Goldnum;
    std::string RankPop = "UI/RankPop";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// The claim: pays the reward once and hands over to the next pop.
    void GetBossChallengeReward();

private:
    bool claimed_ = false;
    bool counted_ = false;
};

}  // namespace bulwark
