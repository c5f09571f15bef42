#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}

namespace bulwark {

/// The re-challenge offer on the re-challenge panel: the previous league's boss again for a
/// rewarded video, or a decline. Open, it pauses the game.
class BossRankPop : public engine::Behaviour {
public:
    static constexpr int kVideoPlacement = -11;

    /// The offer created last, or null.
    [[nodiscard]] static BossRankPop* Instance();

    engine::Handle<engine::GameObject> claimTrans;  ///< the decline button
    engine::Handle<engine::GameObject> adTrans;     ///< the video button

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Decline: the offer goes and the game runs on.
    void OnClaimBtn();
    /// A watched video starts the re-challenge; a refusal leaves the offer.
    void OnAdPressed();

    /// The offer's buttons on `panel` (the re-challenge panel), the component on the panel.
    static BossRankPop& Build(engine::RectTransform& panel);

private:
    bool gone_ = false;
    bool videoPending_ = false;
};

}  // namespace bulwark
