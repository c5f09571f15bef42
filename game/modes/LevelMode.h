#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// The main scene's way into the challenge: its button saves the boost countdowns and the
/// moment of leaving and loads "Challenge3D"; its badge `tip` says tries are left today.
class LevelMode : public engine::Behaviour {
public:
    static constexpr int kUnlockFortLv = 10;  ///< the entry shows from this fort level on
    static constexpr float kCheckAfterSeconds = 20.0f;

    [[nodiscard]] static LevelMode* Instance();

    engine::Handle<engine::GameObject> tip;  ///< the badge on the challenge button

    void Awake() override;
    void Start() override;

    void OnPlayBtn();
    void CheckChallengeAfter();
    void CheckChallenge();
};

}  // namespace bulwark
