#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace bulwark {

/// The effect of an opening reward box, driven by the box's animation: it shows the
/// particles, plays the box sounds and, 0.8 s of real time after its end step, tells its
/// owner once and hides itself.
class MenuForPs : public engine::Behaviour {
public:
    engine::Handle<engine::ParticleSystem> ps;
    engine::Handle<engine::ParticleSystem> bgps;
    engine::Handle<engine::GameObject> image;  ///< hidden at the end
    std::function<void()> onFinish;            ///< called once at the end, then cleared (may be empty)

    static constexpr float kEndSeconds = 0.8f;

    void ShowPs();
    void PlaySound();
    void PlaySoundDone();
    /// The end step: after 0.8 s of real time, `onFinish` and everything hides.
    void PsDone();
    /// The box animation's events "ShowPs", "PlaySound", "PlaySoundDone" and "PsDone".
    void OnAnimationEvent(std::string_view eventName) override;
};

}  // namespace bulwark
