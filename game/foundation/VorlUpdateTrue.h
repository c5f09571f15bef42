#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// Makes the tweens of its object (the scene's tween animation on it) run on real time, so
/// they go on while the game is paused.
class VorlUpdateTrue : public engine::Behaviour {
public:
    void Awake() override;
    /// Again before the first frame, for tweens the scene started after creation.
    void Start() override;
};

}  // namespace bulwark
