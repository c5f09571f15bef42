#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bulwark {

/// The promotion pop that closes the reward chain of a first promotion: the old and the new
/// rank, a gold and diamond reward that a video doubles, and a permanent bonus for a second
/// video. Closing it plays the badge animation and opens what the new league unlocks (the
/// check-in at 1, the turntable at 5, the achievement page at 6), else swaps the level bars.
class RankPop : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "UI/RankPop";
    static constexpr float kGoldUnits = 1440.0f;
    static constexpr int kDoublePlacement = -20;
    static constexpr const char* kBonusOffer = "UnlockLeague";

    /// The rank name of league `league` (0..45): "Corporal1" .. "Crown5".
    [[nodiscard]] static const char* RankName(int league);
    /// The diamonds of a promotion to `league`: the whole part of 1.12^league (single
    /// precision) plus 1.
    [[nodiscard]] static int DiamondReward(int league);
    /// The gold of a promotion: 1440 gold reward units.
    [[nodiscard]] static float GoldReward();
    /// The level bars' swap after a promotion (and after the window it opened has closed).
    static void LevelBarSwap();
    /// Swaps asked for since the engine started (for tests and scripts).
    [[nodiscard]] static int LevelBarSwapCount();

    engine::Handle<engine::Text> rankName, lastRankname;
    engine::Handle<engine::GameObject> curRankParent, nextRankParent;
    engine::Handle<engine::GameObject> atkAward, saleAward;
    engine::Handle<engine::Text> awardText, starText;
    engine::Handle<engine::GameObject> toTrans, awardTrans, claimTrans, adTrans;
    engine::Handle<engine::GameObject> generateStarPos;
    engine::Handle<engine::GameObject> LevelPassPs;
    engine::Handle<engine::Button> newADBtn;
    engine::Handle<engine::GameObject> effect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// The claim: pays the reward, closes the pop and opens what the league unlocks.
    void OnClaimBtn();
    /// The video double: a watched video pays the reward, then the claim pays it again.
    void OnAdPressed();
    /// The bonus offer: a permanent attack or discount bonus for a video.
    void OnAdBtn();
    /// By league: the check-in (1), the turntable (5), the achievement page (6), else the swap.
    static void OpenCheckIn();

private:
    void Init();
    void Show();
    void BonusReward();
    void Close();

    int league_ = 0;
    int diamonds_ = 0;
    float gold_ = 0.0f;
    bool gone_ = false;
    bool videoPending_ = false;
    bool bonusPending_ = false;
};

}  // namespace bulwark
