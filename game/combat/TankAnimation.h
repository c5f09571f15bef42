#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace bulwark::combat {

/// The fort model's animation: the states "Idle" (looping), "Attack" and "Come" (the
/// come-out when a fort is created), played as procedural clips on this object's transform.
/// A state that stops playing falls back to "Idle"; "Come" first runs its completion action.
class TankAnimation : public engine::Behaviour {
public:
    enum class WrapMode { Loop, Once };

    float attackKeyFrameTime = -1.0f;  ///< normalised time of the attack key frame; -1 disables it
    float animationSpeed = 1.0f;       ///< playback speed last applied

    /// Length in seconds of a state's clip at speed 1.
    [[nodiscard]] static float ClipSeconds(const std::string& state);

    /// Plays "Idle", looping.
    void DoIdle();
    /// Plays "Attack" (looping or once); `onAttackKeyframe` runs when it passes the key frame.
    void DoAttack(bool loop, std::function<void()> onAttackKeyframe);
    /// Plays "Come" once; `onComeActionOver` runs when it stops playing.
    void DoComeOut(std::function<void()> onComeActionOver);
    /// Starts `state` from its first frame with the given wrap mode.
    void Animate(const std::string& state, WrapMode wrap);

    /// The state started last ("" before any).
    [[nodiscard]] const std::string& AniState() const noexcept { return state_; }
    [[nodiscard]] float GetAnimationSpeed() const noexcept { return animationSpeed; }
    /// Stores and applies the speed of the three states (2 while the speed-up boost runs).
    void SetAnimationSpeed(float speed);
    [[nodiscard]] bool IsPlaying() const noexcept { return playing_; }
    [[nodiscard]] float GetNormalizedTime() const noexcept { return normalizedTime_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    void ApplyPose();

    std::function<void()> onComeActionOver_;
    std::function<void()> onAttackKeyframe_;
    float attackFrameNormalizeTime_ = 0.0f;
    std::string state_;
    WrapMode wrap_ = WrapMode::Loop;
    float normalizedTime_ = 0.0f;
    bool playing_ = false;
    glm::vec3 restPosition_{0.0f};
    glm::vec3 restScale_{1.0f};
};

}  // namespace bulwark::combat
