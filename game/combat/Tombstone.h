#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
}

namespace bulwark {

/// The pooled tombstone where a zombie died: each time it is taken out it plays its
/// appearance clip `over`, whose event "Hide" at the clip's end calls `Hide`.
class Tombstone : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnAnimationEvent(std::string_view eventName) override;

    /// Sinks 0.25 in 0.5 s (real time) and goes back to the pool; once per appearance.
    void Hide();

    engine::Handle<engine::Animator> animation;  ///< plays `over`
    std::string over = "over";                   ///< the appearance clip

private:
    bool hiding_ = false;
};

}  // namespace bulwark
