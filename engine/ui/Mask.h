#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Clips the children to this object's rect: the renderer does not draw them outside it and
/// they take no input there. The clip is the rect's screen-space bounds (rectangular).
class Mask final : public Behaviour {
public:
    bool showMaskGraphic = true;  ///< false: this object's own graphic only defines the clip
};

}  // namespace engine
