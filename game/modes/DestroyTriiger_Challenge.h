#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The bottom line of a challenge level (a trigger zone): a brick that reaches it loses the
/// level, once.
class DestroyTriiger_Challenge : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace bulwark
