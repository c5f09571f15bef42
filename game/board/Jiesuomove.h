#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// A marker that bobs up and down over a locked base: 0.6 up in 0.6 s, 0.6 down in 0.6 s,
/// then a 0.6 s pause, all in real time so it moves while the game is paused.
class Jiesuomove : public engine::Behaviour {
public:
    static constexpr float kRise = 0.6f;
    static constexpr float kSeconds = 0.6f;

    bool isloop = true;  ///< a new cycle may begin

    void Update() override;
};

}  // namespace bulwark
