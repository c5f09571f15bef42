#pragma once
#include "engine/core/Component.h"

#include <string>

namespace bulwark {

/// Plays the state `anim` of its object's animator from the normalised time `time`.
class TarkoAnimator : public engine::Behaviour {
public:
    std::string anim;
    int layer = 0;  ///< our animator has one layer; kept for the scene data
    float time = 0.0f;

    /// Plays the state at once; logs "找不到动画控制器" when the object has no animator.
    void PlayAnim();
};

}  // namespace bulwark
