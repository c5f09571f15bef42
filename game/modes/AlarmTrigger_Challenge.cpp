/*
 * Starts the alarm, if there is one, and counts up whenever a collider tagged "Brick" enters;
 * other colliders are ignored.
 */
#include "game/modes/AlarmTrigger_Challenge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/Alarm.h"

namespace bulwark {

void AlarmTrigger_Challenge::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject()->CompareTag("Brick")) return;
    if (Alarm* alarm = Alarm::Instance()) alarm->StartAlarm();
    ++brickNumber;
}

}  // namespace bulwark
