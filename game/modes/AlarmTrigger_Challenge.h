#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The warning line of a challenge level (a trigger zone): a brick that crosses it starts the
/// field alarm.
class AlarmTrigger_Challenge : public engine::Behaviour {
public:
    int brickNumber = 0;  ///< bricks that came in (nothing reads it)

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace bulwark
