#pragma once

namespace bulwark {

/// The early review hook: the new-fort pop runs it once, the first time it closes with the
/// highest fort level at 4 or more (it writes "GameReview" = 1 first). It does nothing; the
/// rating prompt itself comes with league 6 (`ToCommentPop`).
class GameReview {
public:
    GameReview() = delete;

    static void GoodGameGuide();
    /// How often the hook ran in this process (for tests).
    [[nodiscard]] static int TimesAsked() noexcept;
};

}  // namespace bulwark
