/*
 * Holds the engine's time scale at a factor for a span of real time. Start takes the saved seconds
 * and opens a run; Update then compares the real time elapsed with the run's length, reapplies the
 * factor, and on expiry returns the scale to 1 and clears the run. The length and start time are
 * public, so other classes can begin or extend a run by writing them.
 */
#include "game/progression/AccelerateGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace bulwark {

AccelerateGame* AccelerateGame::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AccelerateGame>() : nullptr;
}

void AccelerateGame::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void AccelerateGame::Start() {
    if (engine::Text* text = AccelerateTimeText.Get()) text->text = "00:00";
    AccelerateTime = static_cast<float>(GamePrefs::GetInt(RecorderKey::AccelerateMergeTime));
    if (AccelerateTime <= 0.0f) {
        AccelerateTime = 0.0f;
        return;
    }
    StartGameTime = NowGameTime = engine::Time::RealTime();
    isAccelerate = true;
    // A pop or a guide that paused the game at start keeps it paused; the frame step takes
    // the factor up once it lets go.
    if (engine::Time::TimeScale() != 0.0f) engine::Time::SetTimeScale(multiple);
}

void AccelerateGame::Update() {
    if (!isAccelerate) return;
    engine::Text* label = AccelerateTimeText.Get();
    if (label) label->GetGameObject()->SetActive(true);
    NowGameTime = engine::Time::RealTime();
    if (AccelerateTime <= NowGameTime - StartGameTime) {
        isAccelerate = false;
        if (label) label->text = "00:00";
        engine::Time::SetTimeScale(1.0f);
        AccelerateTime = 0.0f;
        StartGameTime = NowGameTime = 0.0;
        return;
    }
    // Scale 0 counts as someone else's pause and is left alone, but the run's clock goes on, and
    // so do min and secd, which other labels draw through ShowTime.
    const bool paused = engine::Time::TimeScale() == 0.0f;
    if (!paused) engine::Time::SetTimeScale(multiple);
    const float rest = RestTime();
    min = rest / 60.0f;
    secd = std::fmod(rest, 60.0f);
    if (!paused) ShowTime(label);
}

void AccelerateGame::Describe(nlohmann::json& out) const {
    out["multiple"] = multiple;
    out["isAccelerate"] = isAccelerate;
    out["AccelerateTime"] = AccelerateTime;
    out["rest"] = isAccelerate ? RestTime() : 0.0f;
}

void AccelerateGame::ShowTime(engine::Text* label) const {
    if (!label) return;
    char text[32];
    // The casts drop fractions: with 125.7 s left, min is 2.095 and secd 5.7, giving 02:05.
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(min), static_cast<int>(secd));
    label->text = text;
}

// Adds no time: with AccelerateTime at 0, the next Update ends the run again and sets the scale to
// 1.
void AccelerateGame::SpeedUp() {
    isAccelerate = true;
    engine::Time::SetTimeScale(multiple);
}

void AccelerateGame::setAccelerateTime(float time) { AccelerateTime += time; }

float AccelerateGame::RestTime() const {
    return AccelerateTime - static_cast<float>(NowGameTime - StartGameTime);
}

}  // namespace bulwark
