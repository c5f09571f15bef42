/*
 * Flashes a warning image and a line image in one-second cycles. `Start` sets the colours,
 * `StartAlarm` runs the looping routine unless it is already on, and `StopAlarm` ends the loop and
 * fades both images out.
 */
#include "game/modes/Alarm_Challenge.h"

#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

namespace {

glm::vec4 Rgba(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

engine::Tween& FadeTo(engine::Image* image, const glm::vec4& to, float seconds) {
    return engine::Tweens::DoValue<glm::vec4>(
        image, [](engine::Image& i) { return i.color; }, [](engine::Image& i, const glm::vec4& c) { i.color = glm::clamp(c, 0.0f, 1.0f); },
        to, seconds);
}

}  // namespace

void Alarm_Challenge::Start() {
    alarmColor = Rgba(106, 20, 20, 103);
    lineColor = Rgba(197, 27, 27, 255);
    // The hidden colours keep the same red with alpha 0, so a flash changes the opacity and not
    // the hue.
    hideAlarm = Rgba(106, 20, 20, 0);
    hideLine = Rgba(197, 27, 27, 0);
}

void Alarm_Challenge::StartAlarm() {
    if (isAlarm) return;
    StartRoutine(AlarmIe(), "AlarmIe");
    isAlarm = true;
}

void Alarm_Challenge::StopAlarm() {
    isAlarm = false;
    StopRoutine("AlarmIe");
    if (engine::Image* a = alarm.Get()) FadeTo(a, hideAlarm, 0.2f);
    if (engine::Image* l = line.Get()) FadeTo(l, hideLine, 0.2f);
}

engine::Routine Alarm_Challenge::AlarmIe() {
    for (;;) {
        if (engine::Image* l = line.Get()) FadeTo(l, lineColor, 0.5f);
        if (engine::Image* a = alarm.Get()) {
            // The tween may finish after this component is gone, so the callback holds a handle
            // and checks it instead of using `this`.
            engine::Handle<Alarm_Challenge> self(this);
            FadeTo(a, alarmColor, 0.5f).OnComplete([self] {
                Alarm_Challenge* me = self.Get();
                if (!me) return;
                if (engine::Image* l2 = me->line.Get()) FadeTo(l2, me->hideLine, 0.5f);
                if (engine::Image* a2 = me->alarm.Get()) FadeTo(a2, me->hideAlarm, 0.5f);
            });
        }
        // Covers the 0.5 s fade in and the 0.5 s fade out, so the next cycle begins as this one
        // ends.
        co_await engine::WaitSeconds{1.0f};
    }
}

}  // namespace bulwark
