#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// A warning that removes itself: each time its object becomes active it plays the warning
/// sound and destroys the object after 1 s of real time.
class FullTip : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 1.0f;
    void OnEnable() override;
};

}  // namespace bulwark
