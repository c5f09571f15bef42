#pragma once

namespace bulwark {

/// The seven-day check-in. Until its page exists, opening it shows nothing and leaves the
/// game running, and it counts as closed at once: at league 1 the level-bar swap that a first
/// promotion left due ("Signin" 1) runs then and "Signin" becomes 2.
class CheckIn {
public:
    CheckIn() = delete;
    static void OnOpenBtn();
    /// A due check-in asked to open after the offline earnings pop; each of that pop's claims
    /// opens it when set.
    static inline bool autoPop = false;
    /// Closing the check-in: runs the due swap at league 1.
    static void OnClose();
};

}  // namespace bulwark
