/*
 * Pulses two red sprites while the alarm runs. A looping routine fades them in, the end of the
 * area's fade-in starts the fade-out of both, and the loop begins again. StartAlarm and StopAlarm
 * share isAlarm and the routine's name, and Awake must have set the four colours before the first
 * pulse.
 */
#include "game/combat/Alarm.h"

#include "engine/core/Engine.h"
#include "game/combat/Fade.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {
constexpr float kPulseSeconds = 0.5f;
// One pulse is 0.5 s in and 0.5 s out, which fills this wait before the next.
constexpr float kPauseSeconds = 1.0f;
constexpr float kStopSeconds = 0.2f;
}  // namespace

Alarm* Alarm::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Alarm>() : nullptr;
}

void Alarm::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // Set before the first frame, so a brick that enters the zone at once still pulses red.
    alarmColor = {0.41568628f, 0.078431375f, 0.078431375f, 0.11764706f};
    lineColor = {0.77254903f, 0.105882354f, 0.105882354f, 0.11764706f};
    // The hidden colours keep the same red with alpha 0, so a fade changes the opacity and not the
    // hue.
    hideAlarm = {0.41568628f, 0.078431375f, 0.078431375f, 0.0f};
    hideLine = {0.77254903f, 0.105882354f, 0.105882354f, 0.0f};
}

void Alarm::StartAlarm() {
    if (isAlarm) return;
    StartRoutine(AlarmIe(), "AlarmIe");
    isAlarm = true;
}

void Alarm::StopAlarm() {
    isAlarm = false;
    StopRoutine("AlarmIe");
    if (auto* a = alarm.Get()) Fade::SpriteColor(a, hideAlarm, kStopSeconds);
    if (auto* l = line.Get()) Fade::SpriteColor(l, hideLine, kStopSeconds);
}

engine::Routine Alarm::AlarmIe() {
    for (;;) {
        if (auto* l = line.Get()) Fade::SpriteColor(l, lineColor, kPulseSeconds);
        if (auto* a = alarm.Get()) {
            // The fade may outlast the alarm object, so its callback looks the alarm up again
            // through a handle.
            engine::Handle<Alarm> self(this);
            Fade::SpriteColor(a, alarmColor, kPulseSeconds).OnComplete([self] {
                Alarm* alarmNow = self.Get();
                if (!alarmNow) return;
                if (auto* area = alarmNow->alarm.Get()) Fade::SpriteColor(area, alarmNow->hideAlarm, kPulseSeconds);
                if (auto* l = alarmNow->line.Get()) Fade::SpriteColor(l, alarmNow->hideLine, kPulseSeconds);
            });
        }
        co_await engine::WaitSeconds{kPauseSeconds};
    }
}

void Alarm::Describe(nlohmann::json& out) const {
    out["isAlarm"] = isAlarm;
    if (auto* a = alarm.Get()) out["alarmAlpha"] = a->color.a;
}

}  // namespace bulwark
