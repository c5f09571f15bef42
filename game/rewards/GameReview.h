#pragma once

namespace bulwark {

/// The rating prompt's hook. The new-fort pop triggers it once, the first time it closes past
/// level 3 (it writes "GameReview" first). The prompt itself shows nothing yet.
class GameReview {
public:
    GameReview() = delete;

    static void GoodGameGuide();
    /// How often the hook ran in this process (for tests).
    [[nodiscard]] static int TimesAsked() noexcept;
};

}  // namespace bulwark
