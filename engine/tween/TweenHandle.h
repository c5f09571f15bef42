#pragma once
#include <cstdint>

namespace engine {

class Tween;

/// A reference to a tween that stays safe after the tween ends: it then reads as inactive,
/// and killing through it does nothing. Copyable; compare with ==.
class TweenHandle {
public:
    TweenHandle() = default;
    /// Names `tween` (implicit, so `TweenHandle h = Tweens::DoMove(...).SetDelay(1);` works).
    TweenHandle(const Tween& tween) noexcept;  // NOLINT(google-explicit-constructor)

    /// The tween, or null once it has ended and been freed (after the pass it ended in).
    [[nodiscard]] Tween* Get() const noexcept;
    /// True while the tween has neither completed nor been killed.
    [[nodiscard]] bool IsActive() const noexcept;
    /// True for a handle that was never given a tween.
    [[nodiscard]] bool IsNull() const noexcept { return slot_ == 0; }
    /// Kills the tween (with `complete`: jumps to its end and runs its completion first).
    /// Harmless on an ended tween, a null handle, or after the engine is gone.
    void Kill(bool complete = false) const;
    /// Kill(true).
    void Complete() const { Kill(true); }
    void Reset() noexcept { *this = TweenHandle(); }

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    std::uint32_t manager_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
