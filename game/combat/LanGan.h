#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {
class Animator;
class AudioSource;
class Renderer;
}  // namespace engine

namespace bulwark {

/// The barrier at the end of the zombies' path (z = 0) and its countdown bar. While zombies
/// stand at it the bar drains (a full bar lasts `countDownTime` seconds); while none does it
/// refills at 0.15 of the bar per second. When it runs out, the fail action of the last
/// zombie to arrive runs once: the field is cleared, the lose pop shows and the waves come
/// back. While the lose pop is open the bar is frozen and an empty bar does not fire again.
class LanGan : public engine::Behaviour {
public:
    static constexpr float kRefillPerSecond = 0.15f;
    static constexpr float kFlashSeconds = 0.567f;

    /// The scene's barrier; null outside the main scene.
    [[nodiscard]] static LanGan* Instance();

    float countDownTime = 10.0f;                    ///< seconds a full bar lasts while zombies stand at it
    float fillAmount = 1.0f;                        ///< the bar, 0..1: the barrier's state
    std::string text;                               ///< the remaining seconds shown on the bar
    bool textRed = false;                           ///< two seconds or less are left
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};         ///< the model's "_MainColor"
    engine::Handle<engine::Renderer> mesh;          ///< the barrier model, tinted
    engine::Handle<engine::GameObject> langanSlider;  ///< the bar's fill, x scale = `fillAmount`
    engine::Handle<engine::Animator> animator;      ///< model: "Down" (hit), "Empty" (idle)
    engine::Handle<engine::Animator> sliderAnimator;  ///< bar: "LanGanSliderOneShake", "LanGanShake", "Empty"
    engine::Handle<engine::Animator> hurtBgAni;     ///< the screen's hurt flash, "HurtBg"
    engine::Handle<engine::AudioSource> audioSource;  ///< the hit sound
    bool isCountDown = false;   ///< the bar is draining
    int enemyCount = 0;         ///< zombies counted at the barrier
    float time = kFlashSeconds; ///< the flash timer
    bool onceSHOW = true;       ///< a flash is due
    bool gameOver = false;      ///< the lose pop is open
    bool isNextLevelStart = false;  ///< set by the lose pop, cleared by the next arrival: an empty bar waits

    void Awake() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// A zombie has reached the barrier; returns the barrier.
    LanGan* Init();
    /// The first hit of an arrival: starts draining and flashes, unless already draining.
    void ShanShuo();
    /// Stores the fail action, replacing the previous one.
    void FaildAction(std::function<void()> faild);
    /// A zombie has left (any death, a lightning kill, after the fail action).
    void Revert();
    /// Reset when the lose pop closes: idle, nobody counted, refilling from where the bar is.
    void StartInit();
    /// Plays the hit sound.
    void PlayAudioClip();
    /// Writes the barrier's state to the developer log.
    void DebugLog() const;

    /// True while a fail action waits for the bar to run out.
    [[nodiscard]] bool HasFailAction() const noexcept { return static_cast<bool>(faild_); }

private:
    void Flash();
    void ShowState();
    void Play(engine::Animator* a, const char* state);
    void ShowSeconds(float seconds);

    std::function<void()> faild_;
};

}  // namespace bulwark
