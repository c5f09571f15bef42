/*
 * Checks how an Animator drives a child object through named states with different wrap modes,
 * speeds and events. Each clip moves the child from z = 0 to z = -1, so its z shows the clip
 * position directly. The single test runs in sequence on one animator, and each part starts from
 * the state the previous one left.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;

namespace {

class Shooter : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnAnimationEvent(std::string_view e) override { log->push_back(std::string(e)); }
};

engine::ClipPtr Clip(const char* name, float length, engine::WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = wrap;
    // The track finds its target by name, here the child "RealTank". The z value is minus the clip
    // time divided by the length.
    clip->AddTrack("RealTank", engine::AnimationClip::Property::LocalPosition,
                   {{0.0f, {0, 0, 0}}, {length, {0, 0, -1}}});
    return clip;
}

}  // namespace

TEST_F(EngineTest, AnimatorPlaysStatesWithWrapModesSpeedsAndEvents) {
    auto* fort = scene().CreateGameObject("Fort1");
    auto* tank = scene().CreateGameObject("RealTank", fort->GetTransform());
    auto* anim = fort->AddComponent<engine::Animator>();
    auto* shooter = fort->AddComponent<Shooter>();
    shooter->log = &log;
    auto attack = std::make_shared<engine::AnimationClip>(*Clip("Attack", 0.5f, engine::WrapMode::Once));
    attack->AddEvent(0.25f, "Fire");
    anim->AddState("Attack", attack, 2.0f);
    anim->AddState("Idle", Clip("Idle", 1.0f, engine::WrapMode::Loop));
    anim->AddState("Come", Clip("Come", 1.0f, engine::WrapMode::PingPong));
    // State length counts the speed: 0.5 s at speed 2 lasts 0.25 s.
    EXPECT_FLOAT_EQ(anim->GetStateLength("Attack"), 0.25f);

    Frames(1);  // Start
    anim->Play("Attack");
    Frames(7);  // 7/60 s at speed 2 = 0.233 clip seconds: before the event
    EXPECT_TRUE(log.empty());
    // The eighth frame reaches 8/60 * 2 = 0.267 clip seconds and passes the event at 0.25.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Fire"}));
    Frames(10);
    EXPECT_FALSE(anim->IsPlaying("Attack"));
    // A Once clip stops after its end but leaves the last pose in place.
    EXPECT_NEAR(tank->GetTransform()->GetLocalPosition().z, -1.0f, 1e-5f);
    EXPECT_EQ(log.size(), 1u);

    anim->Play("Idle");
    Frames(90);  // 1.5 s of a 1 s loop
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    // Normalized time keeps counting across loops; the pose uses only its fraction, 0.5, giving z
    // = -0.5.
    EXPECT_NEAR(anim->GetNormalizedTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(tank->GetTransform()->GetLocalPosition().z, -0.5f, 1e-3f);

    anim->Play("Come");
    Frames(90);  // ping-pong: at 1.5 s it is halfway back
    EXPECT_NEAR(tank->GetTransform()->GetLocalPosition().z, -0.5f, 1e-3f);

    // Game time: a paused game freezes the animation.
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(tank->GetTransform()->GetLocalPosition().z, -0.5f, 1e-3f);
    // Without this the cross-fade below would stand still, as it runs on game time too.
    engine::Time::SetTimeScale(1.0f);

    anim->CrossFade("Idle", 0.5f);
    EXPECT_TRUE(anim->IsInTransition());
    // The fade lasts 0.5 s, which is 30 frames; one more leaves room for rounding.
    Frames(31);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
}
