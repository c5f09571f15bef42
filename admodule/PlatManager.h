#pragma once

namespace bulwark::ads {

class IPlat;

/// Chooses the platform once: the editor's `PlatEmpty` when the device flag reports the
/// editor, else `PlatGP`.
class PlatManager {
public:
    PlatManager() = delete;
    /// Made on first use; null outside an engine.
    [[nodiscard]] static IPlat* CurrentPlat();
    /// Takes a unit out of the ready list at its show (off: it leaves at its play result).
    [[nodiscard]] static bool isCN();
};

}  // namespace bulwark::ads
