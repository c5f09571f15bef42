#pragma once
#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

/// An axis-aligned rectangle: `x`, `y` is its minimum corner, then its size.
///
/// In a RectTransform's local space (canvas units, y up) the minimum corner is the bottom
/// left. In screen space (pixels, y down) the same struct is used with the minimum corner
/// at the top left; each function that returns one says which space it is in.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] static UiRect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    [[nodiscard]] glm::vec2 GetMin() const noexcept { return {x, y}; }
    [[nodiscard]] glm::vec2 GetMax() const noexcept { return {x + width, y + height}; }
    [[nodiscard]] glm::vec2 GetSize() const noexcept { return {width, height}; }
    [[nodiscard]] glm::vec2 GetCenter() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive of the minimum edges, exclusive of the maximum ones, so that two rects
    /// sharing an edge never both contain a point on it.
    [[nodiscard]] bool Contains(glm::vec2 p) const noexcept {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    /// The overlap of two rects; an empty rect (zero size) when they do not overlap.
    [[nodiscard]] UiRect Intersect(const UiRect& o) const noexcept {
        const glm::vec2 lo = glm::max(GetMin(), o.GetMin());
        const glm::vec2 hi = glm::max(lo, glm::min(GetMax(), o.GetMax()));
        return FromMinMax(lo, hi);
    }
    [[nodiscard]] bool IsEmpty() const noexcept { return width <= 0.0f || height <= 0.0f; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
