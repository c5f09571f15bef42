#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Clips the children to this object's rect, like Mask, without involving the object's own
/// graphic (it has none, or it is drawn as usual). The clip is the rect's screen bounds.
class RectMask2D final : public Behaviour {};

}  // namespace engine
