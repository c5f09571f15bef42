#pragma once
#include "engine/core/Subsystem.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Keys the game and its developer panels react to (desktop keyboard; Escape stands for
/// the phone's back button).
enum class Key : std::uint8_t {
    Unknown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Enter, Space, Tab, Backspace, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count
};

/// Key presses and typed text from the host (the window, or a test). Presses reported
/// between frames are seen by the next frame: listeners hear them in the input phase, and
/// `WasPressed` is true for that whole frame.
class Keyboard : public Subsystem {
public:
    using Listener = std::function<void(Key)>;

    /// The host saw a key go down (auto-repeat excluded) or up.
    void Press(Key key);
    void Release(Key key);
    /// The host received typed text (UTF-8).
    void TypeText(std::string_view utf8) { pendingText_.append(utf8); }

    [[nodiscard]] bool IsDown(Key key) const noexcept { return down_.test(Index(key)); }
    [[nodiscard]] bool WasPressed(Key key) const noexcept { return pressed_.test(Index(key)); }
    /// Text typed since the previous frame.
    [[nodiscard]] const std::string& GetTypedText() const noexcept { return text_; }

    /// Calls `fn` for every press, in the input phase of the frame that sees it; returns an id.
    int AddListener(Listener fn);
    void RemoveListener(int id);

    /// "F1", "Escape", "A", ...; "Unknown" for anything else.
    [[nodiscard]] static const char* Name(Key key) noexcept;

    void OnInput() override;

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    [[nodiscard]] static std::size_t Index(Key k) noexcept {
        const auto i = static_cast<std::size_t>(k);
        return i < kKeys ? i : 0;
    }
    std::bitset<kKeys> down_, pressed_, pending_;
    std::vector<Key> pendingOrder_;
    std::string pendingText_, text_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
