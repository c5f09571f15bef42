/*
 * Turns signed-distance shapes into blended pixels. The factories pack a distance closure with a
 * bounding box, and the operators wrap copies of those closures in new ones, so a composed shape
 * is a tree that is walked for each sample. Painter scales the box to pixels, samples the distance
 * at pixel centres, turns it into coverage and hands colour and coverage to Blend, which writes
 * into the caller's bitmap. Nothing is layered or sorted: later calls paint over earlier ones, so
 * call order decides what ends up on top.
 */
#include "game/art/Painter.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bulwark::art {

namespace {

// Positive when b lies clockwise of a on screen, because y runs downwards: (1,0) and (0,1) give 1.
// HalfPlane takes its sign from this.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// A positive angle turns +x towards +y, which is clockwise on screen with y pointing down.
glm::vec2 Rotate(glm::vec2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The box is taken as given, and Painter looks at no pixels beyond it but a thin margin, so a box
// that is too small cuts the shape off.
Shape2D Bounded(std::function<float(glm::vec2)> distance, glm::vec2 min, glm::vec2 max) {
    return Shape2D{std::move(distance), min, max};
}

// Distance to a closed polygon, negative inside (even-odd by crossings, exact by edges).
float PolygonDistance(const std::vector<glm::vec2>& v, glm::vec2 p) {
    float best = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        // The clamp keeps the nearest point on the edge itself; without it the distance would be
        // to the edge's endless line.
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::dot(b, b));
        // An edge flips the sign when it crosses the height of p on one particular side of p, so
        // an odd number of crossings means inside. Pairing >= with < counts a vertex at exactly
        // that height for one of its two edges, not both.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // When a and b coincide, h stays 0 and the result is the distance to a, so a segment of no
    // length draws as a round dot.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

}  // namespace

Shape2D Shape2D::Circle(glm::vec2 c, float r) {
    return Bounded([c, r](glm::vec2 p) { return glm::length(p - c) - r; }, c - r, c + r);
}

Shape2D Shape2D::Ellipse(glm::vec2 c, glm::vec2 radii) {
    return Bounded(
        [c, radii](glm::vec2 p) {
            const glm::vec2 q = p - c;
            // k0 is 1 on the outline and k1 rescales the result to units. With radii (4,2) and a
            // point 6 to the right of the centre, k0 is 1.5 and k1 0.375, giving 1.5 * 0.5 / 0.375
            // = 2. Near the centre k1 nears 0, so the smaller radius stands in for the division.
            const float k0 = glm::length(q / radii);
            const float k1 = glm::length(q / (radii * radii));
            if (k1 <= 1e-6f) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1.0f) / k1;
        },
        c - radii, c + radii);
}

Shape2D Shape2D::RoundRect(glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 c = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // Limits the corner to half the shorter side: a 10 x 4 box asked for radius 5 gets 2, and its
    // short ends become half circles.
    radius = std::min({radius, half.x, half.y});
    return Bounded(
        [c, half, radius](glm::vec2 p) {
            // Taking abs folds the four quadrants into one, so a single corner is measured. The
            // length term counts outside the inner box and the min term inside it; subtracting the
            // radius then rounds the corners.
            const glm::vec2 q = glm::abs(p - c) - half + radius;
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        min, max);
}

Shape2D Shape2D::Polygon(std::vector<glm::vec2> points) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Fewer than three points enclose nothing, so a huge constant distance keeps every pixel
    // uncovered. PolygonDistance also reads v[0] and relies on this check.
    if (points.size() < 3) return Bounded([](glm::vec2) { return 1e9f; }, lo, hi);
    return Bounded([v = std::move(points)](glm::vec2 p) { return PolygonDistance(v, p); }, lo, hi);
}

Shape2D Shape2D::Segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return Bounded([a, b, halfWidth](glm::vec2 p) { return SegmentDistance(p, a, b) - halfWidth; },
                   glm::min(a, b) - halfWidth, glm::max(a, b) + halfWidth);
}

Shape2D Shape2D::Stroke(std::vector<glm::vec2> points, float halfWidth) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounded(
        [v = std::move(points), halfWidth](glm::vec2 p) {
            float d = 1e9f;
            // The nearest link wins, so joints come out round and overlapping links don't darken a
            // translucent stroke. A single point has no link and draws nothing.
            for (std::size_t i = 1; i < v.size(); ++i) d = std::min(d, SegmentDistance(p, v[i - 1], v[i]));
            return d - halfWidth;
        },
        lo - halfWidth, hi + halfWidth);
}

Shape2D Shape2D::Ring(glm::vec2 c, float r, float halfWidth) {
    return Bounded([c, r, halfWidth](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - halfWidth; },
                   c - (r + halfWidth), c + (r + halfWidth));
}

std::vector<glm::vec2> Shape2D::StarPoints(glm::vec2 c, float outer, float inner, int points, float turnDegrees) {
    std::vector<glm::vec2> v;
    const int n = std::max(points, 2);
    for (int k = 0; k < 2 * n; ++k) {
        // Steps half a tip at a time, alternating outer and inner radius: 5 tips give 10 points,
        // 36 degrees apart. Using (sin, -cos) puts the first tip upwards, as y runs down.
        const float a = glm::radians(turnDegrees) + glm::pi<float>() * static_cast<float>(k) / static_cast<float>(n);
        const float r = (k % 2 == 0) ? outer : inner;
        v.push_back(c + glm::vec2(std::sin(a), -std::cos(a)) * r);
    }
    return v;
}

Shape2D Shape2D::Star(glm::vec2 c, float outer, float inner, int points, float turnDegrees) {
    return Polygon(StarPoints(c, outer, inner, points, turnDegrees));
}

Shape2D Shape2D::HalfPlane(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 dir = b - a;
    const float len = std::max(glm::length(dir), 1e-6f);
    // A half plane has no end, so the box is merely very large; Painter clips it to the picture,
    // and Intersect narrows it to the other shape's box.
    return Bounded([a, dir, len](glm::vec2 p) { return Cross(dir, p - a) / len; }, glm::vec2(-1e4f), glm::vec2(1e4f));
}

Shape2D Shape2D::Union(const Shape2D& o) const {
    return Bounded([a = distance, b = o.distance](glm::vec2 p) { return std::min(a(p), b(p)); }, glm::min(min, o.min),
                   glm::max(max, o.max));
}

Shape2D Shape2D::Subtract(const Shape2D& o) const {
    // Negating b swaps its inside and outside, so max keeps what is in a and not in b. Cutting
    // can't enlarge a, so its box still holds.
    return Bounded([a = distance, b = o.distance](glm::vec2 p) { return std::max(a(p), -b(p)); }, min, max);
}

Shape2D Shape2D::Intersect(const Shape2D& o) const {
    return Bounded([a = distance, b = o.distance](glm::vec2 p) { return std::max(a(p), b(p)); }, glm::max(min, o.min),
                   glm::min(max, o.max));
}

Shape2D Shape2D::Grow(float amount) const {
    // Shrinking leaves the box as it was: larger than needed, but still holding the shape.
    return Bounded([a = distance, amount](glm::vec2 p) { return a(p) - amount; }, min - std::max(amount, 0.0f),
                   max + std::max(amount, 0.0f));
}

Shape2D Shape2D::Moved(glm::vec2 offset) const {
    return Bounded([a = distance, offset](glm::vec2 p) { return a(p - offset); }, min + offset, max + offset);
}

Shape2D Shape2D::Turned(float degrees, glm::vec2 pivot) const {
    const float r = glm::radians(degrees);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 corner : {min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)}) {
        const glm::vec2 q = pivot + Rotate(corner - pivot, r);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The sample point is turned back by -r instead of turning the shape, which leaves the wrapped
    // closure as it is. The new box surrounds the four turned corners, so it may be looser than
    // the shape.
    return Bounded([a = distance, r, pivot](glm::vec2 p) { return a(pivot + Rotate(p - pivot, -r)); }, lo, hi);
}

Shape2D Shape2D::Repeated(int count, glm::vec2 centre) const {
    count = std::max(count, 1);
    const float step = glm::two_pi<float>() / static_cast<float>(count);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int k = 0; k < count; ++k) {
        const Shape2D copy = Turned(glm::degrees(step * static_cast<float>(k)), centre);
        lo = glm::min(lo, copy.min);
        hi = glm::max(hi, copy.max);
    }
    return Bounded(
        [a = distance, centre, step](glm::vec2 p) {
            const glm::vec2 q = p - centre;
            const float angle = std::atan2(q.y, q.x);
            // Rounds to the nearest copy and turns the point back onto the original. With 4 copies
            // the step is 90 degrees, so a point at 100 degrees is measured at 10. Folded points
            // lie within half a step of +x from the centre, so the source shape has to sit in that
            // wedge.
            const float back = -std::round(angle / step) * step;
            return a(centre + Rotate(q, back));
        },
        lo, hi);
}

Shape2D UnionOf(std::initializer_list<Shape2D> shapes) {
    auto it = shapes.begin();
    // The first shape is read before the loop, so the list must hold at least one.
    Shape2D out = *it;
    for (++it; it != shapes.end(); ++it) out = out.Union(*it);
    return out;
}

glm::vec4 Paint::At(glm::vec2 p) const {
    const glm::vec2 axis = end - start;
    const float len2 = glm::dot(axis, axis);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - start, axis) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::mix(from, to, t);
}

namespace {

inline void Blend(std::uint8_t* px, const glm::vec4& color, float coverage) {
    const float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    // An empty pixel's stored colour must not bleed into the result, so it is replaced, not mixed.
    if (sa >= 1.0f || px[3] == 0) {  // nothing shows through, or nothing to show: a plain write
        for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
        px[3] = static_cast<std::uint8_t>(sa * 255.0f + 0.5f);
        return;
    }
    const float da = px[3] / 255.0f;
    // Straight alpha weighs each colour by its own alpha and divides by the combined one: 0.5 over
    // 0.5 gives 0.75. The early returns keep oa above 0.
    const float oa = sa + da * (1.0f - sa);
    for (int c = 0; c < 3; ++c) {
        const float d = px[c] / 255.0f;
        const float v = (std::clamp(color[c], 0.0f, 1.0f) * sa + d * da * (1.0f - sa)) / oa;
        px[c] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    px[3] = static_cast<std::uint8_t>(oa * 255.0f + 0.5f);
}

// A paint's colour along its axis, with the axis worked out once per fill.
struct PaintRamp {
    explicit PaintRamp(const Paint& p) : paint(p), axis(p.end - p.start) {
        const float len2 = glm::dot(axis, axis);
        // Dividing by the squared length makes a single dot product give the position from 0 to 1.
        // From y 20 to 70 the axis becomes (0, 0.02), so y 45 gives 0.5. A zero axis gives `from`
        // throughout.
        axis = len2 > 0.0f ? axis / len2 : glm::vec2(0.0f);
        solid = p.from == p.to;
    }
    [[nodiscard]] glm::vec4 At(glm::vec2 q) const {
        if (solid) return paint.from;
        return glm::mix(paint.from, paint.to, std::clamp(glm::dot(q - paint.start, axis), 0.0f, 1.0f));
    }
    // Held by reference, so the Paint must outlive the ramp.
    const Paint& paint;
    glm::vec2 axis;
    bool solid;
};

}  // namespace

void BlendPixel(std::uint8_t* px, const glm::vec4& color, float coverage) { Blend(px, color, coverage); }

void Blit(engine::Bitmap& dst, const engine::Bitmap& src, glm::ivec2 at) {
    for (int y = 0; y < src.height; ++y) {
        const int dy = at.y + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            const int dx = at.x + x;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* s = src.At(x, y);
            if (s[3] == 0) continue;
            BlendPixel(dst.At(dx, dy), glm::vec4(s[0], s[1], s[2], s[3]) / 255.0f, 1.0f);
        }
    }
}

// The width alone sets the scale and both axes share it, so circles stay round: 200 pixels over
// 100 units gives 2 pixels per unit.
Painter::Painter(engine::Bitmap& image, glm::vec2 designSize)
    : image_(image), scale_(designSize.x > 0.0f ? static_cast<float>(image.width) / designSize.x : 1.0f) {}

template <typename CoverageFn>
void Painter::Cover(glm::vec2 min, glm::vec2 max, CoverageFn&& coverage, const Paint& paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x * scale_)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y * scale_)) - 1);
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(max.x * scale_)) + 1);
    const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(max.y * scale_)) + 1);
    const float inv = 1.0f / scale_;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv);
            const float c = coverage(p);
            if (c > 0.0f) Blend(image_.At(x, y), paint.At(p), c);
        }
    }
}

void Painter::Fill(const Shape2D& shape, const Paint& paint) {
    // Distances change by at most one unit per unit moved, so one sample at the centre of
    // a block tells whether the whole block is outside (skipped) or inside (no edge).
    constexpr int kBlock = 8;
    const float inv = 1.0f / scale_;
    // Half the diagonal of an 8-pixel block (about 5.66 pixels) plus one pixel for the soft edge,
    // in design units. A distance that changes faster than the position would make blocks be
    // skipped or filled wrongly.
    const float reach = (kBlock * 0.7072f + 1.0f) * inv;
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x * scale_)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y * scale_)) - 1);
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(shape.max.x * scale_)) + 1);
    const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(shape.max.y * scale_)) + 1);
    const PaintRamp ramp(paint);
    for (int by = y0; by <= y1; by += kBlock) {
        for (int bx = x0; bx <= x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
            const glm::vec2 centre((bx + ex + 1) * 0.5f * inv, (by + ey + 1) * 0.5f * inv);
            const float d = shape.distance(centre);
            if (d > reach) continue;
            const bool inside = d < -reach;
            for (int y = by; y <= ey; ++y) {
                for (int x = bx; x <= ex; ++x) {
                    const glm::vec2 p((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv);
                    // Coverage is 0.5 on the outline, 1 from half a pixel inside and 0 from half a
                    // pixel outside. Blocks don't overlap, so each pixel is blended once and
                    // translucent paint stays even.
                    const float c = inside ? 1.0f : std::clamp(0.5f - shape.distance(p) * scale_, 0.0f, 1.0f);
                    if (c > 0.0f) Blend(image_.At(x, y), ramp.At(p), c);
                }
            }
        }
    }
}

void Painter::Outline(const Shape2D& shape, float width, const glm::vec4& color) { Fill(shape.Grow(width), color); }

void Painter::Sticker(const Shape2D& shape, const Paint& paint, float outlineWidth) {
    // The outline fills the whole grown shape, not just a band, so it has to come first; a
    // translucent paint lets its colour show through.
    Outline(shape, outlineWidth, outlineColor);
    Fill(shape, paint);
}

void Painter::Glow(glm::vec2 centre, float radius, const glm::vec4& color) {
    Cover(
        centre - radius, centre + radius,
        [&](glm::vec2 p) {
            const float t = 1.0f - std::min(glm::length(p - centre) / radius, 1.0f);
            // Smoothstep flattens the falloff at both ends, so the glow has no visible peak or
            // rim; halfway out it is 0.25 * 2 = 0.5.
            return t * t * (3.0f - 2.0f * t);
        },
        Paint::Solid(color));
}

}  // namespace bulwark::art
