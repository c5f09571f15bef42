/*
 * Collects key presses and text between frames and publishes them at the input step. Press and
 * TypeText fill pending state; OnInput moves it into what WasPressed and GetTypedText read, then
 * tells the listeners. Held keys bypass this and change at once.
 */
#include "engine/platform/Keyboard.h"

#include <algorithm>

namespace engine {

void Keyboard::Press(Key key) {
    if (key == Key::Unknown) return;
    down_.set(Index(key));
    // A key pressed twice before one frame is queued once, at its first position.
    if (!pending_.test(Index(key))) pendingOrder_.push_back(key);
    pending_.set(Index(key));
}

// Leaves the pending press alone, so a tap shorter than a frame is still reported.
void Keyboard::Release(Key key) { down_.reset(Index(key)); }

int Keyboard::AddListener(Listener fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void Keyboard::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Keyboard::OnInput() {
    // Runs even when nothing is pending, which clears the previous frame's presses.
    pressed_ = pending_;
    pending_.reset();
    text_.swap(pendingText_);
    pendingText_.clear();
    std::vector<Key> order;
    // Emptied before listeners run, so a Press from a listener waits for the next frame.
    order.swap(pendingOrder_);
    if (order.empty()) return;
    // A listener may add or remove listeners: call a copy.
    const auto listeners = listeners_;
    for (Key k : order)
        for (const auto& [id, fn] : listeners) fn(k);
}

const char* Keyboard::Name(Key key) noexcept {
    // Must follow the order of Key; the assert below checks the count, not the order.
    static constexpr const char* kNames[] = {
        "Unknown", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "Escape", "Enter", "Space", "Tab", "Backspace", "Left", "Right", "Up", "Down",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
        "T", "U", "V", "W", "X", "Y", "Z",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

}  // namespace engine
