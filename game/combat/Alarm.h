#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/vec4.hpp>

namespace bulwark {

/// The red warning over the field before the barrier: an area and a line that pulse once a
/// second while a brick is in the alarm zone. Quiet (sprites hidden) -> alarming -> quiet;
/// starts while alarming are ignored, and a stop lets a fade under way finish beside its own.
class Alarm : public engine::Behaviour {
public:
    /// The scene's alarm; null outside the main scene.
    [[nodiscard]] static Alarm* Instance();

    engine::Handle<engine::SpriteRenderer> alarm;  ///< the red area
    engine::Handle<engine::SpriteRenderer> line;   ///< the red line
    glm::vec4 alarmColor{0.0f};
    glm::vec4 lineColor{0.0f};
    glm::vec4 hideAlarm{0.0f};
    glm::vec4 hideLine{0.0f};
    bool isAlarm = false;

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Starts the pulse (routine "AlarmIe") unless it runs.
    void StartAlarm();
    /// Ends the pulse and fades both sprites out in 0.2 s.
    void StopAlarm();

private:
    engine::Routine AlarmIe();
};

}  // namespace bulwark
