#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

/// One pointer event as a behaviour receives it. Positions are in screen pixels of the
/// window (or of the headless virtual screen), origin top-left, y down.
struct PointerEvent {
    glm::vec2 position{0.0f};       ///< where the pointer is now
    glm::vec2 pressPosition{0.0f};  ///< where it went down
    glm::vec2 delta{0.0f};          ///< movement since the last event
    int pointerId = 0;
    bool dragging = false;          ///< moved beyond the drag threshold since the press
    GameObject* pressed = nullptr;  ///< the object that received the press, if any
};

}  // namespace engine
