#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// Turns its object about its own vertical axis, 180 degrees a second of real time.
class RankVorl : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 180.0f;
    void Update() override;
};

}  // namespace bulwark
