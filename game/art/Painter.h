#pragma once
#include "engine/render/Bitmap.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <initializer_list>
#include <vector>

// Anti-aliased 2-D drawing into an RGBA picture: shapes are signed distances (negative
// inside), so every edge gets one pixel of smooth coverage at any size. Pictures are designed
// in a 100-unit square (or any box) and drawn at the picture's pixel size.

namespace bulwark::art {

/// A shape in design units: its signed distance at a point and a box that holds it.
struct Shape2D {
    std::function<float(glm::vec2)> distance;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    [[nodiscard]] static Shape2D Circle(glm::vec2 centre, float radius);
    /// An ellipse (approximate distance, exact on the outline).
    [[nodiscard]] static Shape2D Ellipse(glm::vec2 centre, glm::vec2 radii);
    [[nodiscard]] static Shape2D RoundRect(glm::vec2 min, glm::vec2 max, float radius);
    /// A closed polygon through `points` (any winding, may be concave).
    [[nodiscard]] static Shape2D Polygon(std::vector<glm::vec2> points);
    /// A thick line from a to b with round ends, `halfWidth` either side.
    [[nodiscard]] static Shape2D Segment(glm::vec2 a, glm::vec2 b, float halfWidth);
    /// A round-ended stroke along a chain of points.
    [[nodiscard]] static Shape2D Stroke(std::vector<glm::vec2> points, float halfWidth);
    /// A ring of radius `radius`, `halfWidth` either side of it.
    [[nodiscard]] static Shape2D Ring(glm::vec2 centre, float radius, float halfWidth);
    /// A star of `points` tips; the first tip points up, turned by `turnDegrees`.
    [[nodiscard]] static Shape2D Star(glm::vec2 centre, float outer, float inner, int points, float turnDegrees = 0.0f);
    /// The points of that star's outline, tips first, for faceting.
    [[nodiscard]] static std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner, int points,
                                                           float turnDegrees = 0.0f);
    /// The half plane on the left of travel from a to b as seen on screen (a to b rightwards: above).
    [[nodiscard]] static Shape2D HalfPlane(glm::vec2 a, glm::vec2 b);

    [[nodiscard]] Shape2D Union(const Shape2D& other) const;
    [[nodiscard]] Shape2D Subtract(const Shape2D& other) const;
    [[nodiscard]] Shape2D Intersect(const Shape2D& other) const;
    /// The shape grown (or shrunk, for a negative amount) by `amount` units.
    [[nodiscard]] Shape2D Grow(float amount) const;
    [[nodiscard]] Shape2D Moved(glm::vec2 offset) const;
    /// The shape turned by degrees about `pivot` (clockwise on screen).
    [[nodiscard]] Shape2D Turned(float degrees, glm::vec2 pivot) const;
    /// `count` copies of the shape evenly turned about `centre` (petals, gear teeth): each point
    /// is measured against the copy of its own sector, so it costs one shape, not `count`.
    [[nodiscard]] Shape2D Repeated(int count, glm::vec2 centre) const;
};

/// The union of several shapes.
[[nodiscard]] Shape2D UnionOf(std::initializer_list<Shape2D> shapes);

/// A colour that may change from top to bottom (or along any direction).
struct Paint {
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};
    glm::vec2 start{0.0f};  ///< design point where `from` is pure
    glm::vec2 end{0.0f, 1.0f};  ///< design point where `to` is pure

    [[nodiscard]] static Paint Solid(const glm::vec4& color) { return {color, color, {0, 0}, {0, 1}}; }
    /// From `top` at y0 to `bottom` at y1.
    [[nodiscard]] static Paint Vertical(const glm::vec4& top, const glm::vec4& bottom, float y0, float y1) {
        return {top, bottom, {0.0f, y0}, {0.0f, y1}};
    }
    [[nodiscard]] glm::vec4 At(glm::vec2 p) const;
};

/// Draws shapes into an image, composited over what is there (straight alpha).
class Painter {
public:
    /// `designSize` design units span the whole picture (100 x 100 by default).
    explicit Painter(engine::Bitmap& image, glm::vec2 designSize = {100.0f, 100.0f});

    void Fill(const Shape2D& shape, const Paint& paint);
    void Fill(const Shape2D& shape, const glm::vec4& color) { Fill(shape, Paint::Solid(color)); }
    /// The shape's outline band: everything within `width` units outside it (draw before the fill).
    void Outline(const Shape2D& shape, float width, const glm::vec4& color);
    /// The house look: a dark outline, then the fill.
    void Sticker(const Shape2D& shape, const Paint& paint, float outlineWidth);
    void Sticker(const Shape2D& shape, const glm::vec4& color, float outlineWidth) {
        Sticker(shape, Paint::Solid(color), outlineWidth);
    }
    /// A soft round glow: alpha falls from `color` at the centre to 0 at `radius`.
    void Glow(glm::vec2 centre, float radius, const glm::vec4& color);

    [[nodiscard]] float PixelsPerUnit() const noexcept { return scale_; }

    glm::vec4 outlineColor{0.16f, 0.12f, 0.22f, 1.0f};  ///< the outline of `Sticker`

private:
    template <typename CoverageFn>
    void Cover(glm::vec2 min, glm::vec2 max, CoverageFn&& coverage, const Paint& paint);

    engine::Bitmap& image_;
    float scale_;
};

/// Composites `src` over `dst` at `at` (pixels, top-left), straight alpha, clipped.
void Blit(engine::Bitmap& dst, const engine::Bitmap& src, glm::ivec2 at);
/// `color` over the pixel (straight alpha), with extra coverage 0..1.
void BlendPixel(std::uint8_t* pixel, const glm::vec4& color, float coverage);

}  // namespace bulwark::art
