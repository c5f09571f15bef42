/*
 * Runs a bar that drains while isCountDown is set and refills when nobody is counted, and fires a
 * stored action when it is empty. Callers report an arrival with Init, a hit with ShanShuo and a
 * departure with Revert, which keep the count and the flags. Update turns those into time on the
 * bar, repeats the hit flash and draws the result through ShowState.
 */
#include "game/combat/LanGan.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace bulwark {

namespace {
const glm::vec4 kHitTint{0.8f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

LanGan* LanGan::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<LanGan>() : nullptr;
}

void LanGan::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    if (auto* hurt = hurtBgAni.Get()) hurt->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    if (!audioSource) audioSource = GetGameObject()->GetComponent<engine::AudioSource>();
    fillAmount = 1.0f;
    ShowSeconds(countDownTime);
}

// Ignores a state that is already current, so Update can ask for "Empty" every idle frame without
// restarting it.
void LanGan::Play(engine::Animator* a, const char* state) {
    if (a && a->HasState(state) && a->GetCurrentStateName() != state) a->Play(state);
}

LanGan* LanGan::Init() {
    isNextLevelStart = false;
    // Tests the count before this arrival is added. The first zombie gives false, which leaves
    // ShanShuo free to start the drain; a second one finds 1 and gives true.
    isCountDown = enemyCount > 0;
    ++enemyCount;
    return this;
}

void LanGan::ShanShuo() {
    // Later hits stop here, so they neither flash again nor push back the pending "FlashEnd".
    if (isCountDown) return;
    isCountDown = true;
    Flash();
    Invoke("FlashEnd", kFlashSeconds, [this] {
        Play(animator.Get(), "Empty");
        tint = kWhite;
    });
}

void LanGan::Flash() {
    PlayAudioClip();
    Play(animator.Get(), "Down");
    Play(sliderAnimator.Get(), "LanGanSliderOneShake");
    Play(hurtBgAni.Get(), "HurtBg");
    tint = kHitTint;
}

void LanGan::FaildAction(std::function<void()> faild) { faild_ = std::move(faild); }

void LanGan::Revert() {
    --enemyCount;
    if (isCountDown) {
        Play(animator.Get(), "Empty");
        tint = kWhite;
    }
    // The drain goes on while others remain: from 2 the count drops to 1 and isCountDown is kept.
    // The floor at zero absorbs a departure reported after StartInit has already cleared the
    // count.
    if (enemyCount <= 0) {
        enemyCount = 0;
        isCountDown = false;
    }
}

void LanGan::StartInit() {
    Play(sliderAnimator.Get(), "Empty");
    enemyCount = 0;
    gameOver = false;
    isCountDown = false;
}

void LanGan::PlayAudioClip() {
    if (auto* source = audioSource.Get()) source->Play();
}

void LanGan::ShowSeconds(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
    text = buf;
}

void LanGan::Update() {
    const float dt = engine::Time::DeltaTime();
    float f = fillAmount;
    // Anything up to 1% counts as empty.
    if (f <= 0.01f) {
        text = "0";
        // Fires once per arrival: the action is dropped when it runs, and nothing fires while
        // the lose pop is open, so a zombie that arrives meanwhile does not count a second loss.
        if (!isNextLevelStart && !gameOver) {
            Play(sliderAnimator.Get(), "LanGanShake");
            if (auto action = std::move(faild_)) {
                faild_ = nullptr;
                action();
            }
            // Keeps the drain below from running this frame; if the action left nobody counted and
            // the game is not over, the refill starts from zero at once.
            f = 0.0f;
        }
    } else if (f >= 0.99f) {
        // Shows the whole time in short form, "10" rather than "10.0", until a drain or refill
        // below rewrites the text.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(countDownTime));
        text = buf;
    }
    // With 10 seconds in a full bar this turns true at 0.2. The division needs countDownTime to be
    // above zero.
    textRed = f <= 2.0f / countDownTime;

    // Repeats the flash during a drain: the first frame flashes, the timer runs down from 0.567 s,
    // then the other branch rearms it and the next frame flashes again.
    if (isCountDown && time > 0.0f && !gameOver) {
        time -= dt;
        if (onceSHOW) {
            onceSHOW = false;
            Flash();
        }
    } else {
        onceSHOW = true;
        time = kFlashSeconds;
        Play(animator.Get(), "Empty");
        tint = kWhite;
    }

    if (f > 0.0f && isCountDown) {
        // At 10 seconds a 0.02 s frame takes 0.002 off the bar.
        fillAmount = std::clamp(f - dt / countDownTime, 0.0f, 1.0f);
        ShowSeconds(fillAmount * countDownTime);
    } else if (f < 1.0f && !isCountDown && enemyCount <= 0 && !gameOver) {
        // Refills by 0.003 in a 0.02 s frame, so empty to full takes about 6.7 s.
        fillAmount = std::clamp(f + kRefillPerSecond * dt, 0.0f, 1.0f);
        ShowSeconds(fillAmount * countDownTime);
    }
    ShowState();
}

void LanGan::ShowState() {
    if (auto* model = mesh.Get()) model->GetMaterial().SetColor("_MainColor", tint);
    if (auto* bar = langanSlider.Get()) {
        engine::Transform* t = bar->GetTransform();
        glm::vec3 s = t->GetLocalScale();
        s.x = std::max(fillAmount, 0.0001f);
        t->SetLocalScale(s);
        // A filled bar empties towards one end: the screen-left end (world +x) stays put.
        if (const auto* sprite = bar->GetComponent<engine::SpriteRenderer>()) {
            glm::vec3 p = t->GetLocalPosition();
            // For a bar 4 wide at scale 0.25, 3 units are lost and the centre moves by 1.5.
            p.x = 0.5f * sprite->size.x * (1.0f - s.x);
            t->SetLocalPosition(p);
        }
    }
}

void LanGan::DebugLog() const {
    engine::LogLine(engine::LogLevel::Error) << "isCountDown：  " << isCountDown;
    engine::LogLine(engine::LogLevel::Error) << "langanSlider.fillAmount：  " << fillAmount;
    engine::LogLine(engine::LogLevel::Error) << "enemyCount：  " << enemyCount;
}

void LanGan::Describe(nlohmann::json& out) const {
    out["fillAmount"] = fillAmount;
    out["text"] = text;
    out["isCountDown"] = isCountDown;
    out["enemyCount"] = enemyCount;
    out["gameOver"] = gameOver;
    out["isNextLevelStart"] = isNextLevelStart;
}

}  // namespace bulwark
