#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

// The stream of the published PCG32 reference output, so NextU32 can be checked against it.
constexpr std::uint64_t kStream = 54;
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

}  // namespace

void Random::Seed(std::uint64_t seed) noexcept {
    seed_ = seed;
    fromEntropy_ = false;
    state_ = 0;
    increment_ = (kStream << 1u) | 1u;
    (void)NextU32();
    state_ += seed;
    (void)NextU32();
}

std::uint64_t Random::SeedFromEntropy() {
    std::random_device device;
    std::uint64_t seed = (std::uint64_t(device()) << 32) ^ std::uint64_t(device());
    Seed(seed);
    fromEntropy_ = true;
    return seed;
}

std::uint32_t Random::NextU32() noexcept {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorShifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rotation = std::uint32_t(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) noexcept {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span fits 32 bits even for [INT_MIN, INT_MAX). Draws below `threshold` would make
    // the low results more likely, so they are thrown away (at most half of them, usually none).
    auto span = std::uint32_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    std::uint32_t threshold = (0u - span) % span;
    std::uint32_t draw = NextU32();
    while (draw < threshold) draw = NextU32();
    return int(std::int64_t(minInclusive) + std::int64_t(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) noexcept {
    // Double arithmetic keeps Value() == 1 landing on the top exactly; the clamp covers rounding.
    double lo = minInclusive, hi = maxInclusive;
    auto value = float(lo + (hi - lo) * double(Value()));
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() noexcept {
    // Dividing by 2^32 - 1, not 2^32, so that 1 itself can come up.
    return float(double(NextU32()) / 4294967295.0);
}

bool Random::Chance(float p) noexcept {
    if (p <= 0.0f) return false;
    if (p >= 1.0f) return true;
    return double(NextU32()) < double(p) * 4294967296.0;
}

}  // namespace engine
