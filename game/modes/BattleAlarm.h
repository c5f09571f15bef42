#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <glm/vec4.hpp>

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace bulwark {

/// The flashing alarms of the battle field, one for each side: the alarm picture and its
/// line pulse every second while a brick runs through that side's alarm zone.
class BattleAlarm : public engine::Behaviour {
public:
    [[nodiscard]] static BattleAlarm* Instance();

    engine::Handle<engine::SpriteRenderer> alarm;
    engine::Handle<engine::SpriteRenderer> line;
    engine::Handle<engine::SpriteRenderer> ioAlarm;
    engine::Handle<engine::SpriteRenderer> ioLine;
    glm::vec4 alarmColor{0.0f};
    glm::vec4 lineColor{0.0f};
    glm::vec4 hideAlarm{0.0f};
    glm::vec4 hideLine{0.0f};
    bool isAlarm = false;
    bool ioIsAlarm = false;

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    void StartAlarm();
    void StopAlarm();
    void IOStartAlarm();
    void IOStopAlarm();

private:
    engine::Routine Flash(engine::Handle<engine::SpriteRenderer> picture, engine::Handle<engine::SpriteRenderer> stripe);
    void Hide(engine::SpriteRenderer* picture, engine::SpriteRenderer* stripe, float seconds);
    engine::RoutineHandle routine_;
    engine::RoutineHandle ioRoutine_;
};

/// A trigger zone of the battle field: a landed brick entering it starts the alarm of the
/// side it runs to.
class BattleAlarmTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace bulwark
