#pragma once
#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
}

namespace bulwark {

/// The fort model's animation states "Idle" (looping), "Attack" and "Come" (the come-out
/// when a fort is created), played through the model's animator. A state that stops
/// playing falls back to "Idle"; "Come" first runs its completion action.
class TankAnimation : public engine::Behaviour {
public:
    /// The animator state behind a looping "Attack".
    static constexpr const char* kAttackLoopState = "AttackLoop";

    float attackKeyFrameTime = -1.0f;  ///< normalised time of the attack key frame; -1 disables it
    engine::Handle<engine::Animator> animation;  ///< holds the three states
    float animationSpeed = 1.0f;       ///< playback speed last applied

    /// Adds the three states with the fort model's clips to `animator`.
    static void AddFortStates(engine::Animator& animator);

    /// Plays "Idle", looping.
    void DoIdle();
    /// Plays "Attack"; `onAttackKeyframe` (one slot, replaced by each call) runs at the key frame.
    void DoAttack(bool loop, std::function<void()> onAttackKeyframe);
    /// Plays "Come" once; `onComeActionOver` runs when it stops playing.
    void DoComeOut(std::function<void()> onComeActionOver);
    /// Plays `state` from its start when it is the first or the same as the last; else cross-fades in 0.1 s.
    void Animate(const std::string& state, engine::WrapMode wrap);

    /// The state started last ("" before any).
    [[nodiscard]] const std::string& AniState() const noexcept { return state_; }
    [[nodiscard]] float GetAnimationSpeed() const noexcept { return animationSpeed; }
    /// Stores and applies the speed of the three states (2 while the speed-up boost runs).
    void SetAnimationSpeed(float speed);

    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    std::function<void()> onComeActionOver_;
    std::function<void()> onAttackKeyframe_;
    float attackFrameNormalizeTime_ = 0.0f;
    std::string state_;
    std::string playing_;  ///< the animator state behind `state_`
};

}  // namespace bulwark
