#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <glm/vec4.hpp>

namespace bulwark {

/// The challenge scene's own red warning overlay and its border line, flashing while on.
class Alarm_Challenge : public engine::Behaviour {
public:
    engine::Handle<engine::Image> alarm;
    engine::Handle<engine::Image> line;
    glm::vec4 alarmColor{0.0f};
    glm::vec4 lineColor{0.0f};
    glm::vec4 hideAlarm{0.0f};
    glm::vec4 hideLine{0.0f};
    bool isAlarm = false;

    void Start() override;
    void StartAlarm();
    void StopAlarm();

private:
    engine::Routine AlarmIe();
};

}  // namespace bulwark
