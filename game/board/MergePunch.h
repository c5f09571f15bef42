#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// On each merged fort of the new-fort pop: when it shows, it shakes (a punch turn), slides to
/// its sibling "Mid", then shows "Mid" and goes away. All in real time.
class MergePunch : public engine::Behaviour {
public:
    static constexpr float kPunchSeconds = 1.0f;
    static constexpr float kSlideSeconds = 0.3f;

    void OnEnable() override;

private:
    bool started_ = false;
};

}  // namespace bulwark
