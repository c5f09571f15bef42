#pragma once
#include <cstdint>

namespace engine {

/// The game's one source of random draws: PCG32 (XSH-RR, 64-bit state) with our own
/// range code, so a seed gives the same sequence on every compiler and standard library.
///
/// A fresh object is seeded with `kDefaultSeed`; the engine reseeds it once at start-up
/// (from `--seed N`, or from `SeedFromEntropy`, whose seed it logs so a run can be replayed).
/// Reseeding per draw would correlate draws: keep one object and draw from it.
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

    Random() { Seed(kDefaultSeed); }
    explicit Random(std::uint64_t seed) { Seed(seed); }

    /// Restarts the sequence; the same seed always gives the same draws.
    void Seed(std::uint64_t seed) noexcept;
    /// Seeds from the operating system's entropy and returns the seed used.
    std::uint64_t SeedFromEntropy();
    /// The seed given to the last `Seed` (or chosen by `SeedFromEntropy`).
    [[nodiscard]] std::uint64_t CurrentSeed() const noexcept { return seed_; }
    /// True when the last seed came from `SeedFromEntropy` (a normal run), false for a chosen
    /// one (`--seed`, tests, the default).
    [[nodiscard]] bool SeededFromEntropy() const noexcept { return fromEntropy_; }

    /// The next raw 32-bit output.
    [[nodiscard]] std::uint32_t NextU32() noexcept;
    /// Uniform int in [minInclusive, maxExclusive), without modulo bias; `minInclusive` when max <= min.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive) noexcept;
    /// Uniform float with both ends included; the arguments may come in either order.
    [[nodiscard]] float Range(float minInclusive, float maxInclusive) noexcept;
    /// Uniform float in [0, 1], both ends included.
    [[nodiscard]] float Value() noexcept;
    /// True with probability `p`: never for p <= 0, always for p >= 1.
    [[nodiscard]] bool Chance(float p) noexcept;

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
    std::uint64_t seed_ = 0;
    bool fromEntropy_ = false;
};

}  // namespace engine
