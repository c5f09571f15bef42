#pragma once
#include <cstdint>

namespace engine {

/// Keyboard keys the game and the UI react to; the window backend maps its key codes here.
enum class Key : std::uint16_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Delete, Tab,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// Modifier keys held with a key press.
struct KeyModifiers {
    bool shift = false;
    bool control = false;  ///< Ctrl (or Cmd on a Mac keyboard)
    bool alt = false;
};

}  // namespace engine
