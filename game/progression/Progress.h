#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// The progress bar of the main mode: the gold earned by kills fills it (scaled down as the
/// league rises), and a full bar starts the boss challenge. Its opening starts the main mode:
/// the tutorial picks its next guide, then the first wave is asked for. The bar's copies, the
/// colours and the level display come with the league progression.
class Progress : public engine::Behaviour {
public:
    /// The scene's progress bar; null outside the main scene (callers test it).
    [[nodiscard]] static Progress* Instance();

    float value = 0.0f;     ///< the bar's value ("leagueProgress")
    float maxValue = 1.0f;  ///< the current league's target

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// The opening: the bar from the store, then the tutorial's check, then the first wave
    /// (which the first guide holds back). Called once by the league's start.
    void Init();
    /// Adds `v` (a negative value logs "error" and changes nothing), saves the bar and, when it
    /// is full and no retry is pending, starts the boss challenge.
    void UpdateValue(float v);
    /// True when the bar is at least at its maximum.
    [[nodiscard]] bool ProgressFull() const noexcept { return value >= maxValue; }
    [[nodiscard]] bool GetFull() const noexcept { return ProgressFull(); }

    /// The promotion after a boss kill: the re-challenge button becomes due, the league goes
    /// up, the bar empties with the new league's target as its maximum, "PassLevel" and
    /// "CurrentLevel" go up by one, and the field is cleared. "leagueProgress" is written by
    /// the next feed, not here.
    void OnUpgradeLeague();
    /// Clears the field of bricks (each leaves through its own screen clear, paying the piggy
    /// bank) and balls, re-aims the forts and stops the alarm; ignored during its 1 s cooldown
    /// (game time).
    void AllScreenKill();
    /// The counted clear of the bottom trigger and the holiday celebration.
    void AllScreenKill(bool destroyTrigger);
    /// Puts every ball in flight under `ballParent` back into its pool, velocity zero and trail
    /// hidden.
    void ClearBall();
    /// The re-challenge reward: `Double` x 1.2 x the active challenge's `BossGold` gold, then the
    /// field is cleared and the clear count restarts.
    void GetGold(float Double);
    static constexpr float kReChallengeFactor = 1.2f;
    /// Makes the forts on the firing slots aim afresh.
    static void RotateFort();

    bool allScreenCD = true;  ///< the field clear is ready
    int destroyNumber = 0;    ///< counted clears since the last promotion
    bool SliderMove = false;  ///< the level bars swap when the achievement page closes
    float SliderSubtraction = 0.01f;  ///< the level bars' drain step (the maximum / 100)
    engine::Handle<engine::GameObject> nextLeague;  ///< the next-league button
    engine::Handle<engine::GameObject> suggestPop;  ///< the next-league pop
    engine::Handle<engine::GameObject> ballParent;  ///< holds the balls, in flight and resting
};

}  // namespace bulwark
