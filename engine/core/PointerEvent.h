#pragma once
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class GameObject;

/// The pointer hooks of a behaviour, as bits: which ones its class overrides tells the input
/// routing whether an object handles a press or only sits under the pointer.
enum class PointerHook : std::uint8_t { Down = 1, Up = 2, Click = 4, Drag = 8, Enter = 16, Exit = 32 };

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
