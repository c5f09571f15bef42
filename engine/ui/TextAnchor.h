#pragma once

namespace engine {

/// Where text sits in its box (UI text) or around its origin (3-D text), nine ways.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

/// 0 left, 1 centre, 2 right.
[[nodiscard]] constexpr int HorizontalIndex(TextAnchor a) noexcept { return static_cast<int>(a) % 3; }
/// 0 upper, 1 middle, 2 lower.
[[nodiscard]] constexpr int VerticalIndex(TextAnchor a) noexcept { return static_cast<int>(a) / 3; }

}  // namespace engine
