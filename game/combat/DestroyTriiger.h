#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The bottom trigger: a brick that reaches it clears the screen (a counted all-screen kill).
class DestroyTriiger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace bulwark
