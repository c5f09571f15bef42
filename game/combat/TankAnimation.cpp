#include "game/combat/TankAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/board/ShootShop3D.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace bulwark {

namespace {

using Clip = engine::AnimationClip;

engine::ClipPtr MakeIdle() {
    auto clip = std::make_shared<Clip>();
    clip->name = "Idle";
    clip->length = 1.0f;
    clip->wrapMode = engine::WrapMode::Loop;
    clip->AddTrack("", Clip::Property::LocalScale, {{0.0f, glm::vec3(1.0f)}, {0.5f, glm::vec3(1.0f, 1.03f, 1.0f)}, {1.0f, glm::vec3(1.0f)}});
    clip->AddTrack("", Clip::Property::LocalPosition, {{0.0f, glm::vec3(0.0f)}});
    return clip;
}

engine::ClipPtr MakeAttack(engine::WrapMode wrap) {
    auto clip = std::make_shared<Clip>();
    clip->name = "Attack";
    clip->length = 0.3f;
    clip->wrapMode = wrap;
    // A short recoil towards the model's back (the root's +z).
    clip->AddTrack("", Clip::Property::LocalPosition,
                   {{0.0f, glm::vec3(0.0f)}, {0.08f, glm::vec3(0.0f, 0.0f, 0.18f)}, {0.3f, glm::vec3(0.0f)}});
    clip->AddTrack("", Clip::Property::LocalScale, {{0.0f, glm::vec3(1.0f)}});
    return clip;
}

engine::ClipPtr MakeCome() {
    auto clip = std::make_shared<Clip>();
    clip->name = "Come";
    clip->length = 0.5f;
    clip->wrapMode = engine::WrapMode::Once;
    // Grows out of the slot with a small overshoot and settles; its length is how long a new
    // fort keeps its slot busy.
    clip->AddTrack("", Clip::Property::LocalScale,
                   {{0.0f, glm::vec3(0.05f)}, {0.3f, glm::vec3(1.12f)}, {0.5f, glm::vec3(1.0f)}});
    clip->AddTrack("", Clip::Property::LocalPosition, {{0.0f, glm::vec3(0.0f, 0.6f, 0.0f)}, {0.3f, glm::vec3(0.0f)}});
    return clip;
}

}  // namespace

void TankAnimation::AddFortStates(engine::Animator& animator) {
    // The clips are the same for every fort and never change.
    static const engine::ClipPtr idle = MakeIdle();
    static const engine::ClipPtr attack = MakeAttack(engine::WrapMode::Once);
    static const engine::ClipPtr attackLoop = MakeAttack(engine::WrapMode::Loop);
    static const engine::ClipPtr come = MakeCome();
    animator.AddState("Idle", idle);
    animator.AddState("Attack", attack);
    // The laser's attack loops while its beam is on; a clip's wrap mode is its own, so the
    // looping attack is a state of its own under the same name for the weapon.
    animator.AddState(kAttackLoopState, attackLoop);
    animator.AddState("Come", come);
}

void TankAnimation::OnEnable() {
    DoIdle();
    if (auto* shop = ShootShop3D::Instance(); shop && shop->speedUp) SetAnimationSpeed(2.0f);
}

void TankAnimation::DoIdle() { Animate("Idle", engine::WrapMode::Loop); }

void TankAnimation::DoAttack(bool loop, std::function<void()> onAttackKeyframe) {
    attackFrameNormalizeTime_ = 0.0f;
    onAttackKeyframe_ = std::move(onAttackKeyframe);
    Animate("Attack", loop ? engine::WrapMode::Loop : engine::WrapMode::Once);
}

void TankAnimation::DoComeOut(std::function<void()> onComeActionOver) {
    onComeActionOver_ = std::move(onComeActionOver);
    Animate("Come", engine::WrapMode::Once);
}

void TankAnimation::Animate(const std::string& state, engine::WrapMode wrap) {
    // Each state's clip carries its own wrap mode (Idle loops, Come plays once); Attack has a
    // looping twin.
    engine::Animator* animator = animation.Get();
    if (!animator) return;
    const std::string clipState = state == "Attack" && wrap == engine::WrapMode::Loop ? kAttackLoopState : state;
    if (state_.empty() || state == state_)
        animator->Play(clipState);
    else
        animator->CrossFade(clipState, 0.1f);
    state_ = state;
    playing_ = clipState;
}

void TankAnimation::SetAnimationSpeed(float speed) {
    animationSpeed = speed;
    if (engine::Animator* animator = animation.Get())
        for (const char* state : {"Attack", kAttackLoopState, "Idle", "Come"}) animator->SetStateSpeed(state, speed);
}

void TankAnimation::Update() {
    engine::Animator* animator = animation.Get();
    if (!animator) return;
    if (attackKeyFrameTime != -1.0f && state_ == "Attack") {
        const float now = animator->GetNormalizedTime();
        if (attackFrameNormalizeTime_ < attackKeyFrameTime && now >= attackKeyFrameTime && onAttackKeyframe_)
            onAttackKeyframe_();
        attackFrameNormalizeTime_ = now;
    }
    if (!animator->IsPlaying(playing_)) {
        if (state_ == "Come" && onComeActionOver_) {
            // Taken out first: the action may start another state.
            auto action = std::move(onComeActionOver_);
            onComeActionOver_ = nullptr;
            action();
        }
        DoIdle();
    }
}

void TankAnimation::Describe(nlohmann::json& out) const {
    out["aniState"] = state_;
    out["animationSpeed"] = animationSpeed;
}

}  // namespace bulwark
