#include "game/combat/TankAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "game/board/ShootShop3D.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace bulwark::combat {

float TankAnimation::ClipSeconds(const std::string& state) {
    if (state == "Come") return 0.5f;
    if (state == "Attack") return 0.3f;
    return 1.0f;  // Idle
}

void TankAnimation::Awake() {
    restPosition_ = GetTransform()->GetLocalPosition();
    restScale_ = GetTransform()->GetLocalScale();
}

void TankAnimation::OnEnable() {
    DoIdle();
    if (auto* shop = board::ShootShop3D::Instance(); shop && shop->speedUp) SetAnimationSpeed(2.0f);
}

void TankAnimation::DoIdle() { Animate("Idle", WrapMode::Loop); }

void TankAnimation::DoAttack(bool loop, std::function<void()> onAttackKeyframe) {
    attackFrameNormalizeTime_ = 0.0f;
    onAttackKeyframe_ = std::move(onAttackKeyframe);
    Animate("Attack", loop ? WrapMode::Loop : WrapMode::Once);
}

void TankAnimation::DoComeOut(std::function<void()> onComeActionOver) {
    onComeActionOver_ = std::move(onComeActionOver);
    Animate("Come", WrapMode::Once);
}

void TankAnimation::Animate(const std::string& state, WrapMode wrap) {
    // The clips are poses computed from the time, so a cross-fade would only blur a 0.1 s
    // step; every start begins the clip from its first frame.
    wrap_ = wrap;
    state_ = state;
    normalizedTime_ = 0.0f;
    playing_ = true;
    ApplyPose();
}

void TankAnimation::SetAnimationSpeed(float speed) { animationSpeed = speed; }

void TankAnimation::Update() {
    if (playing_) {
        normalizedTime_ += engine::Time::DeltaTime() * animationSpeed / ClipSeconds(state_);
        if (wrap_ == WrapMode::Once && normalizedTime_ >= 1.0f) {
            normalizedTime_ = 1.0f;
            playing_ = false;
        }
        ApplyPose();
    }
    if (attackKeyFrameTime != -1.0f && state_ == "Attack") {
        if (attackFrameNormalizeTime_ < attackKeyFrameTime && normalizedTime_ >= attackKeyFrameTime && onAttackKeyframe_)
            onAttackKeyframe_();
        attackFrameNormalizeTime_ = normalizedTime_;
    }
    if (!playing_) {
        if (state_ == "Come" && onComeActionOver_) {
            // Taken out first: the action may start another state.
            auto action = std::move(onComeActionOver_);
            onComeActionOver_ = nullptr;
            action();
        }
        DoIdle();
    }
}

void TankAnimation::ApplyPose() {
    auto* t = GetTransform();
    if (state_ == "Come") {
        // Grows out of the slot with a small overshoot and settles.
        const float s = engine::Evaluate(engine::Ease::OutBack, normalizedTime_);
        t->SetLocalScale(restScale_ * std::max(s, 0.05f));
        t->SetLocalPosition(restPosition_ + glm::vec3(0.0f, 0.6f * (1.0f - normalizedTime_), 0.0f));
    } else if (state_ == "Attack") {
        // A short recoil towards the model's back (the root's +z).
        const float phase = std::fmod(normalizedTime_, 1.0f);
        const float kick = 0.15f * std::sin(phase * 3.14159265f);
        t->SetLocalScale(restScale_);
        t->SetLocalPosition(restPosition_ + glm::vec3(0.0f, 0.0f, kick));
    } else {
        t->SetLocalScale(restScale_);
        t->SetLocalPosition(restPosition_);
    }
}

void TankAnimation::Describe(nlohmann::json& out) const {
    out["aniState"] = state_;
    out["animationSpeed"] = animationSpeed;
}

}  // namespace bulwark::combat
