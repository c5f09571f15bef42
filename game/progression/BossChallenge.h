#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// The boss challenge's state and its small screens. What the waves and the barrier use so
/// far: whether a failed challenge waits for its retry, the start of a challenge when the bar
/// is full, the lose pop (which also counts the loss) and the enemies-coming banner. The boss
/// itself, the retry countdown and the re-challenge come with the boss phase.
class BossChallenge : public engine::Behaviour {
public:
    static constexpr float kBannerSeconds = 2.0f;

    /// The scene's boss challenge; null outside the main scene.
    [[nodiscard]] static BossChallenge* Instance();

    bool inChallenge = false;    ///< a challenge runs
    bool inReChallenge = false;  ///< a re-challenge of the previous league's boss runs
    float failTimeStamp = 0.0f;  ///< "challenge_fail_date": 0 while no retry is pending
    engine::Handle<engine::GameObject> gameFaildPop;     ///< the lose pop (a `GameFaildLanguge`)
    engine::Handle<engine::GameObject> enemyCommingPop;  ///< the enemies-coming banner
    engine::Handle<engine::GameObject> BossHp;           ///< the boss health bar

    void Awake() override;

    /// True while a failed challenge waits for its retry.
    [[nodiscard]] bool CheckBossChallengeFailed() const noexcept { return failTimeStamp != 0.0f; }
    /// Starts the challenge once (a second call while it runs is ignored).
    void DoBossChallenge();
    /// The lose pop: advances "gameFaildTimes" through 1..10, counts the loss in "LoseCount",
    /// shows the pop and plays "challengeFail". The time scale is left as it is.
    void ShowLose();
    /// Shows the enemies-coming banner for a moment, with its sound when sound is on.
    void EnemyCommingPop();
};

}  // namespace bulwark
