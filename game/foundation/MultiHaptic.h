#pragma once

namespace bulwark {

/// The vibration hooks the game calls at impacts and button presses. The desktop has no
/// vibration motor: the calls are counted (for tests and the developer panel) and do nothing else.
class MultiHaptic {
public:
    MultiHaptic() = delete;

    static void HapticLight();
    static void HapticMedium();
    static void HapticHeavy();

    struct Counts {
        int light = 0;
        int medium = 0;
        int heavy = 0;
    };
    /// Calls so far in this process.
    [[nodiscard]] static Counts GetCounts();
};

}  // namespace bulwark
