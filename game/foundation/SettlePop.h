#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// A marker of the settlement pop; it has no fields or behaviour.
class SettlePop : public engine::Behaviour {};

}  // namespace bulwark
