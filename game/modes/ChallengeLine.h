#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// Marks the warning line of a challenge level; it has no behaviour.
class ChallengeLine : public engine::Behaviour {};

}  // namespace bulwark
