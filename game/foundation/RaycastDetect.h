#pragma once
#include <glm/vec2.hpp>

namespace bulwark {

/// The interface hit test of touches that may land on the field: the pepper bomb's hint and
/// the flying saucer ignore a touch that lands on a button or a page.
class RaycastDetect {
public:
    RaycastDetect() = delete;

    /// Whether any interface element takes input at `screen` (pixels, y down). The tutorial's
    /// spotlight layer ("guide") alone does not count: it covers the whole screen while a
    /// hint runs. False without a running engine.
    [[nodiscard]] static bool IsPointerOverUIObject(glm::vec2 screen);
};

}  // namespace bulwark
