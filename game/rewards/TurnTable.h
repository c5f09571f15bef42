#pragma once

namespace bulwark {

/// The turntable. Until its wheel exists, opening it shows nothing and leaves the game
/// running, and it counts as closed at once: at league 5 the level-bar swap that a first
/// promotion left due ("Turntable" 1) runs then and "Turntable" becomes 2.
class TurnTable {
public:
    TurnTable() = delete;
    static void OnOpenBtn();
    /// Closing the turntable: runs the due swap at league 5.
    static void OnClose();
};

}  // namespace bulwark
