/*
 * Flashes two alarms, the player's and the opponent's, when battle bricks come near. A trigger
 * picks the side from the direction of the entering brick and starts that side's alarm. Each side
 * has its own flag and looping routine, so both can flash at once; stopping one ends its loop and
 * fades its sprites out.
 */
#include "game/modes/BattleAlarm.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Fade.h"
#include "game/modes/BattleBrick.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

// Channels come in as 0 to 255 and leave as 0 to 1, so an alpha of 30 becomes about 0.12.
glm::vec4 Rgba(float r, float g, float b, float a) { return glm::vec4(r, g, b, a) / 255.0f; }

}  // namespace

BattleAlarm* BattleAlarm::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BattleAlarm>() : nullptr;
}

void BattleAlarm::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void BattleAlarm::Start() {
    alarmColor = Rgba(106, 20, 20, 30);
    lineColor = Rgba(197, 27, 27, 30);
    hideAlarm = Rgba(106, 20, 20, 0);
    hideLine = Rgba(197, 27, 27, 0);
}

// Loops until its routine is stopped. Each one-second pass spends 0.5 s fading in and 0.5 s fading
// out, and resolves the handles afresh because a sprite may go between passes.
engine::Routine BattleAlarm::Flash(engine::Handle<engine::SpriteRenderer> picture, engine::Handle<engine::SpriteRenderer> stripe) {
    for (;;) {
        engine::SpriteRenderer* p = picture.Get();
        engine::SpriteRenderer* s = stripe.Get();
        if (s) Fade::SpriteColor(s, lineColor, 0.5f);
        if (p) {
            // The line's and the picture's hidden colours are crossed over, as the alarm has
            // always drawn them.
            const glm::vec4 lineOff = hideAlarm;
            const glm::vec4 pictureOff = hideLine;
            // The picture's fade-in also times the stripe's fade-out. The callback captures
            // handles and colours by value, since it runs after this pass has suspended.
            Fade::SpriteColor(p, alarmColor, 0.5f).OnComplete([picture, stripe, lineOff, pictureOff] {
                if (engine::SpriteRenderer* l = stripe.Get()) Fade::SpriteColor(l, lineOff, 0.5f);
                if (engine::SpriteRenderer* a = picture.Get()) Fade::SpriteColor(a, pictureOff, 0.5f);
            });
        }
        co_await engine::WaitSeconds{1.0f};
    }
}

void BattleAlarm::Hide(engine::SpriteRenderer* picture, engine::SpriteRenderer* stripe, float seconds) {
    if (stripe) {
        // Ends a flash tween still in progress, which would compete with this fade for the colour.
        engine::Tweens::Kill(stripe);
        Fade::SpriteColor(stripe, hideAlarm, seconds);
    }
    if (picture) {
        engine::Tweens::Kill(picture);
        Fade::SpriteColor(picture, hideLine, seconds);
    }
}

void BattleAlarm::StartAlarm() {
    // Further bricks entering during an alarm must not start a second loop on the same sprites.
    if (isAlarm) return;
    isAlarm = true;
    routine_ = StartRoutine(Flash(alarm, line), "Alarm");
}

void BattleAlarm::StopAlarm() {
    isAlarm = false;
    // The loop stops before the fade-out; otherwise its next pass would light the sprites again.
    StopRoutine(routine_);
    Hide(alarm.Get(), line.Get(), 0.2f);
}

void BattleAlarm::IOStartAlarm() {
    if (ioIsAlarm) return;
    ioIsAlarm = true;
    ioRoutine_ = StartRoutine(Flash(ioAlarm, ioLine), "IOAlarm");
}

void BattleAlarm::IOStopAlarm() {
    ioIsAlarm = false;
    StopRoutine(ioRoutine_);
    Hide(ioAlarm.Get(), ioLine.Get(), 0.2f);
}

void BattleAlarm::Describe(nlohmann::json& out) const {
    out["isAlarm"] = isAlarm;
    out["ioIsAlarm"] = ioIsAlarm;
}

void BattleAlarmTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.GetGameObject();
    if (!go || go->GetTag() != "Brick") return;
    const auto* brick = go->GetComponent<BattleBrick>();
    BattleAlarm* alarm = BattleAlarm::Instance();
    if (!brick || !alarm) return;
    if (brick->moveToMe)
        alarm->StartAlarm();
    else
        alarm->IOStartAlarm();
}

}  // namespace bulwark
