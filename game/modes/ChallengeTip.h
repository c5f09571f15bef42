#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The challenge button's badge: while shown it wobbles, a 40-degree punch of 1 s every 2 s
/// followed by a second one.
class ChallengeTip : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Wobble();
};

}  // namespace bulwark
