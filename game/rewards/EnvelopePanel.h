#pragma once

namespace bulwark {

/// The drifting envelope's clock, which the promotion pop and the rating prompt restart when
/// they close. Until the envelope drifts it keeps the wait asked for and shows nothing; the
/// rating prompt it holds is not there yet, so asking for it opens nothing.
class EnvelopePanel {
public:
    EnvelopePanel() = delete;
    /// Hides the envelope and waits `delay` seconds before the next one.
    static void setTime(float delay);
    /// Asks for the accelerate panel 30 s later.
    static void doDelay();
    /// Shows the rating prompt (none yet: nothing opens, the game is left running).
    static void ToCommentPop();
    /// The wait last set, and whether the accelerate panel was asked for (for tests and scripts).
    [[nodiscard]] static float Wait() noexcept;
    [[nodiscard]] static bool AccelerateAsked() noexcept;
};

}  // namespace bulwark
