#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The alarm zone's trigger: a brick entering it starts the alarm.
class AlarmTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace bulwark
