/*
 * Turns shape descriptions, existing meshes and loose polygons into one indexed triangle mesh. A
 * part is first generated in its own space into the scratch buffer part_, then Emit moves it by
 * the transform, colours it and appends it to out_, whose indices are shifted past what is already
 * there. Round shapes are described as rows and swept by Lathe, while box-like and flat ones are
 * laid out side by side from quads. Under Flat shading Emit first has Flatten rebuild part_ into
 * flat_ with face normals. Generators only append, so part_ has to be cleared or overwritten
 * before each part, and Build hands out_ over and starts again from nothing.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Log.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kMaxSegments = 1024;  // keeps every shape far below the 32-bit index range

// Clamps a subdivision count to [minimum, kMaxSegments] and logs when it had to. With a minimum of
// 3, a request for 2 becomes 3 and one for 5000 becomes 1024. The generators divide by these
// counts, so they rely on never receiving zero.
int Segments(int value, int minimum, const char* what) {
    if (value < minimum || value > kMaxSegments) {
        const int fixed = std::clamp(value, minimum, kMaxSegments);
        LogLine(LogLevel::Warning) << "MeshBuilder: " << what << " " << value << " out of range; using " << fixed;
        return fixed;
    }
    return value;
}

// A negative size is mirrored rather than zeroed: -2 becomes 2. NaN and both infinities become 0.
// The isfinite test is needed beside the comparison because NaN < 0 is false and would slip
// through.
float NonNegative(float value, const char* what) {
    if (value < 0.0f || !std::isfinite(value)) {
        const float fixed = std::isfinite(value) ? -value : 0.0f;
        LogLine(LogLevel::Warning) << "MeshBuilder: negative or non-finite " << what << " " << value << "; using " << fixed;
        return fixed;
    }
    return value;
}

// Corrects the components one by one, so a vector with two bad components logs two warnings.
glm::vec3 NonNegative(glm::vec3 v, const char* what) {
    return {NonNegative(v.x, what), NonNegative(v.y, what), NonNegative(v.z, what)};
}

void ClearData(MeshData& d) {
    d.positions.clear();
    d.normals.clear();
    d.colors.clear();
    d.uvs.clear();
    d.indices.clear();
}

// Appends position, normal and uv together so the three arrays stay parallel, and returns the new
// index. Colours are left empty on purpose: Emit compares the array sizes to tell whether a part
// brings its own.
std::uint32_t Vertex(MeshData& d, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    const auto index = static_cast<std::uint32_t>(d.positions.size());
    d.positions.push_back(p);
    d.normals.push_back(n);
    d.uvs.push_back(uv);
    return index;
}

void Triangle(MeshData& d, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    d.indices.push_back(a);
    d.indices.push_back(b);
    d.indices.push_back(c);
}

// A rectangular grid on one side of a box: the side's outward axis n and in-plane axes u, v
// with u x v = n, sampled at the given coordinates along u and v; `place` maps each box-surface
// point to its final position and normal. Cells are wound counter-clockwise seen along n.
template <typename Place>
void Grid(MeshData& d, const glm::vec3& n, const glm::vec3& u, const glm::vec3& v, float depth,
          const std::vector<float>& us, const std::vector<float>& vs, Place&& place) {
    // Indices count from the vertices already present, so several grids can go into the same part,
    // as the six sides of a rounded box do.
    const auto first = static_cast<std::uint32_t>(d.positions.size());
    const auto nu = static_cast<std::uint32_t>(us.size());
    const auto nv = static_cast<std::uint32_t>(vs.size());
    for (std::uint32_t j = 0; j < nv; ++j) {
        for (std::uint32_t i = 0; i < nu; ++i) {
            const glm::vec3 onBox = n * depth + u * us[i] + v * vs[j];
            auto [p, normal] = place(onBox);
            // The uv runs from 0 to 1 by sample number, not by distance, so unevenly spaced
            // samples still get even texture steps. Both axes need at least two samples, or this
            // divides by zero.
            Vertex(d, p, normal,
                   {static_cast<float>(i) / static_cast<float>(nu - 1), static_cast<float>(j) / static_cast<float>(nv - 1)});
        }
    }
    for (std::uint32_t j = 0; j + 1 < nv; ++j) {
        for (std::uint32_t i = 0; i + 1 < nu; ++i) {
            // The lower left corner of the cell; the row above starts nu further on. With first =
            // 0, nu = 3, j = 0 and i = 1, a is 1 and the cell becomes (1, 2, 5) and (1, 5, 4).
            const std::uint32_t a = first + j * nu + i;
            Triangle(d, a, a + 1, a + nu + 1);
            Triangle(d, a, a + nu + 1, a + nu);
        }
    }
}

struct BoxSide {
    glm::vec3 n, u, v;
};
// u x v = n for each side, so the grid cells face outwards.
constexpr BoxSide kBoxSides[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// Reads the half extent that belongs to an axis-aligned unit vector, whatever its sign: axis (0,
// 0, -1) with half (1, 2, 3) gives 3.
float AlongAxis(const glm::vec3& axis, const glm::vec3& half) { return std::abs(glm::dot(axis, half)); }

// One row of a surface of revolution about Y: its radius, height, normal in the (radial, up)
// plane and texture row. A row of radius 0 is a pole (apex).
struct LatheRow {
    float radius;
    float y;
    glm::vec2 normal;
    float v;
};

// Sweeps the rows, given from top to bottom, around Y. Bands between identical rows are skipped;
// a pole gets one vertex per segment at the segment's middle angle, so a cone's apex keeps the
// slope of each face.
void Lathe(MeshData& d, const std::vector<LatheRow>& rows, int segments, float angle) {
    const auto s = static_cast<std::uint32_t>(segments);
    // Poles and ordinary rows hold different numbers of vertices, so the start of each row is
    // recorded instead of computed from a fixed stride.
    std::vector<std::uint32_t> rowStart(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const LatheRow& row = rows[r];
        rowStart[r] = static_cast<std::uint32_t>(d.positions.size());
        const bool pole = row.radius <= 0.0f;
        // An ordinary row repeats its first position at the end, because the seam needs both t = 0
        // and t = 1 as texture coordinates. A pole has one vertex per face and needs no such
        // repeat.
        const std::uint32_t count = pole ? s : s + 1;
        for (std::uint32_t k = 0; k < count; ++k) {
            // The half step puts pole vertices between the two rim vertices of their face: with 4
            // segments they sit at t = 0.125, 0.375, 0.625 and 0.875.
            const float t = (static_cast<float>(k) + (pole ? 0.5f : 0.0f)) / static_cast<float>(s);
            const float phi = angle + 2.0f * kPi * t;
            const glm::vec3 radial(std::sin(phi), 0.0f, std::cos(phi));
            const glm::vec3 normal = glm::normalize(radial * row.normal.x + glm::vec3(0.0f, row.normal.y, 0.0f));
            Vertex(d, radial * row.radius + glm::vec3(0.0f, row.y, 0.0f), normal, {t, row.v});
        }
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        const LatheRow& top = rows[r];
        const LatheRow& bottom = rows[r + 1];
        const bool topPole = top.radius <= 0.0f;
        const bool bottomPole = bottom.radius <= 0.0f;
        // Two poles in a row enclose no surface, and two equal rows would give zero-area
        // triangles. The latter happens in a capsule no taller than its diameter, where both
        // equators coincide.
        if ((topPole && bottomPole) || (top.radius == bottom.radius && top.y == bottom.y)) continue;
        for (std::uint32_t k = 0; k < s; ++k) {
            const std::uint32_t a = rowStart[r] + k;
            const std::uint32_t b = rowStart[r + 1] + k;
            // Next to a pole one side of the quad shrinks to a point, so a single triangle per
            // segment is enough. All three cases keep the order counter-clockwise seen from
            // outside, since phi grows to the right when looking at the wall with Y up.
            if (topPole) {
                Triangle(d, a, b, b + 1);
            } else if (bottomPole) {
                Triangle(d, a, b, a + 1);
            } else {
                Triangle(d, a, b, b + 1);
                Triangle(d, a, b + 1, a + 1);
            }
        }
    }
}

// Flat disc at height y facing +Y (up) or -Y.
void Disc(MeshData& d, float radius, float y, bool up, int segments, float angle) {
    const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    // The disc has its own vertices even where its rim touches a wall, since its normal points
    // along Y while the wall's points outwards.
    const std::uint32_t centre = Vertex(d, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto s = static_cast<std::uint32_t>(segments);
    for (std::uint32_t k = 0; k < s; ++k) {
        const float phi = angle + 2.0f * kPi * static_cast<float>(k) / static_cast<float>(s);
        const glm::vec2 c(std::sin(phi), std::cos(phi));
        Vertex(d, {c.x * radius, y, c.y * radius}, normal, glm::vec2(0.5f) + c * 0.5f);
    }
    for (std::uint32_t k = 0; k < s; ++k) {
        const std::uint32_t a = centre + 1 + k;
        // The rim has no repeated seam vertex, because its uv is a flat projection that closes on
        // itself. The modulo joins the last segment to the first: with 6 segments, k = 5 connects
        // centre + 6 to centre + 1.
        const std::uint32_t b = centre + 1 + (k + 1) % s;
        // Rim angles run counter-clockwise seen from above, so a disc facing down needs its two
        // rim corners swapped.
        if (up) {
            Triangle(d, centre, a, b);
        } else {
            Triangle(d, centre, b, a);
        }
    }
}

// Appends count + 1 rows of an arc, with theta measured from +Y downwards, so 0 is the top pole
// and pi the bottom one. Rows are added to what the vector already holds, which lets a capsule
// chain two arcs. The count must be at least 1.
void SphereRows(std::vector<LatheRow>& rows, float radius, float fromTheta, float toTheta, int count, float yOffset,
                float v0, float v1) {
    for (int k = 0; k <= count; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(count);
        const float theta = fromTheta + (toTheta - fromTheta) * f;
        float sinT = std::sin(theta);
        float cosT = std::cos(theta);
        // Exact poles and equator, so poles are detected and bounds come out exact.
        if (theta <= 0.0f) sinT = 0.0f, cosT = 1.0f;
        // The sine of pi rounded to float is tiny but not zero, which would leave the pole
        // slightly off the axis.
        if (theta >= kPi) sinT = 0.0f, cosT = -1.0f;
        // The tolerance absorbs rounding in theta. An exact equator gives the dome's last row the
        // same radius and height as its cap.
        if (std::abs(theta - kPi * 0.5f) < 1e-6f) sinT = 1.0f, cosT = 0.0f;
        rows.push_back({radius * sinT, yOffset + radius * cosT, {sinT, cosT}, v0 + (v1 - v0) * f});
    }
}

// Uses 24 vertices, four per side, so that each side keeps its own normal and a full 0 to 1
// texture. For size (2, 4, 6) the +X side has hn = 1, hu = 3 and hv = 2, and its first corner is
// (1, -2, 3).
void GenerateBox(MeshData& d, glm::vec3 size) {
    const glm::vec3 half = size * 0.5f;
    for (const BoxSide& side : kBoxSides) {
        const std::uint32_t a = static_cast<std::uint32_t>(d.positions.size());
        const float hu = AlongAxis(side.u, half), hv = AlongAxis(side.v, half), hn = AlongAxis(side.n, half);
        const glm::vec3 c = side.n * hn;
        Vertex(d, c - side.u * hu - side.v * hv, side.n, {0, 0});
        Vertex(d, c + side.u * hu - side.v * hv, side.n, {1, 0});
        Vertex(d, c + side.u * hu + side.v * hv, side.n, {1, 1});
        Vertex(d, c - side.u * hu + side.v * hv, side.n, {0, 1});
        Triangle(d, a, a + 1, a + 2);
        Triangle(d, a, a + 2, a + 3);
    }
}

void GenerateRoundedBox(MeshData& d, glm::vec3 size, float radius, int segments) {
    const glm::vec3 half = size * 0.5f;
    const float smallest = std::min({half.x, half.y, half.z});
    // A radius above the smallest half extent would make the inner box negative. Size (2, 4, 6)
    // with radius 5 is cut to radius 1, leaving an inner half size of (0, 1, 2).
    radius = std::clamp(radius, 0.0f, smallest);
    const glm::vec3 inner = half - glm::vec3(radius);
    // Samples along one axis: the round at each end is stepped so that the normal turns by
    // equal angles (tan spacing), and two faces meet on the 45 degree line.
    auto samples = [&](float h, float e) {
        // With e = 1, radius 1, h = 2 and two segments the samples are -2, -1.414, -1, 1, 1.414
        // and 2. The wide step in the middle is the flat part of the side.
        std::vector<float> out;
        for (int k = segments; k >= 1; --k) out.push_back(-(e + radius * std::tan(kPi * 0.25f * k / segments)));
        out.push_back(-e);
        // When the flat part has no width, -e and e are the same point, and adding both would
        // create a column of empty cells.
        if (e > 1e-6f) out.push_back(e);
        for (int k = 1; k <= segments; ++k) out.push_back(e + radius * std::tan(kPi * 0.25f * k / segments));
        // Pins the ends to the exact half extent, so rounding in the tangent cannot open a gap
        // between neighbouring sides.
        out.front() = -h;
        out.back() = h;
        return out;
    };
    // Without a radius, points on the side coincide with the inner box and place would normalize a
    // zero vector, so the sharp box is used instead.
    if (radius <= 0.0f) {
        GenerateBox(d, size);
        return;
    }
    auto place = [&](const glm::vec3& onBox) {
        // The nearest point of the inner box is the centre of the rounding for this sample. On the
        // flat part the offset is straight along the side's normal and the point stays where it
        // was. With half 2 and inner 1, the edge point (2, 2, 0) has core (1, 1, 0) and moves to
        // about (1.707, 1.707, 0).
        const glm::vec3 core = glm::clamp(onBox, -inner, inner);
        const glm::vec3 n = glm::normalize(onBox - core);
        return std::pair{core + n * radius, n};
    };
    for (const BoxSide& side : kBoxSides) {
        const float hu = AlongAxis(side.u, half), hv = AlongAxis(side.v, half);
        const float eu = AlongAxis(side.u, inner), ev = AlongAxis(side.v, inner);
        Grid(d, side.n, side.u, side.v, AlongAxis(side.n, half), samples(hu, eu), samples(hv, ev), place);
    }
}

void GenerateCylinder(MeshData& d, const CylinderShape& shape, int segments) {
    const float rb = shape.radius;
    const float rt = shape.radius * shape.topScale;
    const float h = shape.height;
    // The wall's normal is perpendicular to its slanted line in the (radial, up) plane. Equal
    // radii give (1, 0), straight out; a cone with base radius 1 and height 1 gives (0.707,
    // 0.707).
    const glm::vec2 slope = glm::normalize(glm::vec2(h, rb - rt));
    std::vector<LatheRow> rows{{rt, h * 0.5f, slope, 1.0f}, {rb, -h * 0.5f, slope, 0.0f}};
    Lathe(d, rows, segments, shape.angle);
    if (shape.caps) {
        // A zero radius means the wall already closes in a point, so a disc there would only add
        // empty triangles. Both discs take the wall's angle and segment count so that the rims
        // line up.
        if (rt > 0.0f) Disc(d, rt, h * 0.5f, true, segments, shape.angle);
        if (rb > 0.0f) Disc(d, rb, -h * 0.5f, false, segments, shape.angle);
    }
}

}  // namespace

MeshBuilder::MeshBuilder(Shading shading) : shading_(shading) {}

// The vector's reserve takes a total capacity, so the current sizes are added to make the
// arguments mean additional room.
void MeshBuilder::Reserve(std::size_t vertices, std::size_t indices) {
    out_.positions.reserve(out_.positions.size() + vertices);
    out_.normals.reserve(out_.normals.size() + vertices);
    out_.colors.reserve(out_.colors.size() + vertices);
    out_.uvs.reserve(out_.uvs.size() + vertices);
    out_.indices.reserve(out_.indices.size() + indices);
}

MeshBuilder& MeshBuilder::Add(const BoxShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    GenerateBox(part_, NonNegative(shape.size, "box size"));
    Emit(transform, &color);
    return *this;
}

MeshBuilder& MeshBuilder::Add(const RoundedBoxShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    GenerateRoundedBox(part_, NonNegative(shape.size, "rounded box size"), NonNegative(shape.radius, "rounded box radius"),
                       Segments(shape.segments, 1, "rounded box segments"));
    Emit(transform, &color);
    return *this;
}

MeshBuilder& MeshBuilder::Add(const SphereShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    std::vector<LatheRow> rows;
    // At least two rings are needed: with one, the rows would be just the two poles and Lathe
    // would skip the band between them. The texture row runs from 1 at the top to 0 at the bottom.
    SphereRows(rows, NonNegative(shape.radius, "sphere radius"), 0.0f, kPi, Segments(shape.rings, 2, "sphere rings"), 0.0f,
               1.0f, 0.0f);
    Lathe(part_, rows, Segments(shape.segments, 3, "sphere segments"), 0.0f);
    Emit(transform, &color);
    return *this;
}

MeshBuilder& MeshBuilder::Add(const DomeShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    const float radius = NonNegative(shape.radius, "dome radius");
    // Checked once and used for both wall and cap, so their rims match and a bad value is logged a
    // single time.
    const int segments = Segments(shape.segments, 3, "dome segments");
    std::vector<LatheRow> rows;
    SphereRows(rows, radius, 0.0f, kPi * 0.5f, Segments(shape.rings, 1, "dome rings"), 0.0f, 1.0f, 0.0f);
    Lathe(part_, rows, segments, 0.0f);
    if (shape.cap) Disc(part_, radius, 0.0f, false, segments, 0.0f);
    Emit(transform, &color);
    return *this;
}

MeshBuilder& MeshBuilder::Add(const CylinderShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    // Works on a copy because GenerateCylinder reads its sizes from the shape and must see the
    // corrected ones.
    CylinderShape s = shape;
    s.radius = NonNegative(s.radius, "cylinder radius");
    s.height = NonNegative(s.height, "cylinder height");
    s.topScale = NonNegative(s.topScale, "cylinder top scale");
    GenerateCylinder(part_, s, Segments(s.segments, 3, "cylinder segments"));
    Emit(transform, &color);
    return *this;
}

// A cone is a cylinder whose top radius is scaled to zero, which makes Lathe treat the top row as
// a pole. Checking and emitting happen in the cylinder overload, so warnings about a cone speak of
// a cylinder.
MeshBuilder& MeshBuilder::Add(const ConeShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    return Add(CylinderShape{.radius = shape.radius,
                             .height = shape.height,
                             .segments = shape.segments,
                             .topScale = 0.0f,
                             .angle = shape.angle,
                             .caps = shape.cap},
               transform, color);
}

MeshBuilder& MeshBuilder::Add(const CapsuleShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    const float radius = NonNegative(shape.radius, "capsule radius");
    // The height includes both round ends, so it cannot be less than the diameter. Radius 1 with
    // height 1 is raised to 2 and comes out as a sphere.
    const float height = std::max(NonNegative(shape.height, "capsule height"), 2.0f * radius);
    const int rings = Segments(shape.rings, 1, "capsule rings");
    const float offset = height * 0.5f - radius;
    // Share of the texture height given to each round end. Radius 0.5 and height 3 give 1/6,
    // leaving v from 0.167 to 0.833 for the wall. The fallback avoids 0 / 0 when the capsule has
    // no size.
    const float capV = height > 0.0f ? radius / height : 0.5f;
    std::vector<LatheRow> rows;
    SphereRows(rows, radius, 0.0f, kPi * 0.5f, rings, offset, 1.0f, 1.0f - capV);
    // The two arcs each end in an equator row, one at +offset and one at -offset. Lathe joins
    // consecutive rows, so the straight wall appears without rows of its own.
    SphereRows(rows, radius, kPi * 0.5f, kPi, rings, -offset, capV, 0.0f);
    Lathe(part_, rows, Segments(shape.segments, 3, "capsule segments"), 0.0f);
    Emit(transform, &color);
    return *this;
}

MeshBuilder& MeshBuilder::Add(const PlaneShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    const glm::vec2 size(NonNegative(shape.size.x, "plane size"), NonNegative(shape.size.y, "plane size"));
    auto samples = [](float extent, int cells) {
        std::vector<float> out(static_cast<std::size_t>(cells) + 1);
        // Spreads cells + 1 samples evenly around zero: extent 10 with 4 cells gives -5, -2.5, 0,
        // 2.5 and 5.
        for (int i = 0; i <= cells; ++i) out[static_cast<std::size_t>(i)] = extent * (static_cast<float>(i) / cells - 0.5f);
        return out;
    };
    const auto flat = [](const glm::vec3& p) { return std::pair{p, glm::vec3(0.0f, 1.0f, 0.0f)}; };
    // The second axis is -Z so that u x v points up and the front is the upper side. As a result
    // the texture's v grows towards -Z.
    Grid(part_, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0.0f, samples(size.x, Segments(shape.subdivisionsX, 1, "plane subdivisions")),
         samples(size.y, Segments(shape.subdivisionsZ, 1, "plane subdivisions")), flat);
    Emit(transform, &color);
    return *this;
}

MeshBuilder& MeshBuilder::Add(const QuadShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    const glm::vec2 half(NonNegative(shape.size.x, "quad size") * 0.5f, NonNegative(shape.size.y, "quad size") * 0.5f);
    const glm::vec3 n(0, 0, 1);
    Vertex(part_, {-half.x, -half.y, 0}, n, {0, 0});
    Vertex(part_, {half.x, -half.y, 0}, n, {1, 0});
    Vertex(part_, {half.x, half.y, 0}, n, {1, 1});
    Vertex(part_, {-half.x, half.y, 0}, n, {0, 1});
    Triangle(part_, 0, 1, 2);
    Triangle(part_, 0, 2, 3);
    Emit(transform, &color);
    return *this;
}

MeshBuilder& MeshBuilder::Add(const TorusShape& shape, const glm::mat4& transform, const glm::vec4& color) {
    ClearData(part_);
    const float radius = NonNegative(shape.radius, "torus radius");
    const float tube = NonNegative(shape.tube, "torus tube");
    const auto segments = static_cast<std::uint32_t>(Segments(shape.segments, 3, "torus segments"));
    const auto sides = static_cast<std::uint32_t>(Segments(shape.sides, 3, "torus sides"));
    // Both loops include their end value, repeating the first ring and the first side so that the
    // texture can close with 1 instead of jumping back to 0.
    for (std::uint32_t i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float phi = 2.0f * kPi * u;
        const glm::vec3 radial(std::sin(phi), 0.0f, std::cos(phi));
        for (std::uint32_t j = 0; j <= sides; ++j) {
            const float v = static_cast<float>(j) / static_cast<float>(sides);
            const float psi = 2.0f * kPi * v;
            const glm::vec3 n = radial * std::cos(psi) + glm::vec3(0.0f, std::sin(psi), 0.0f);
            Vertex(part_, radial * radius + n * tube, n, {u, v});
        }
    }
    const std::uint32_t row = sides + 1;
    for (std::uint32_t i = 0; i < segments; ++i) {
        for (std::uint32_t j = 0; j < sides; ++j) {
            // Vertices are stored ring by ring, so adding row moves to the next ring. With 3 sides
            // row is 4, and i = 1, j = 2 gives a = 6 with triangles (6, 10, 11) and (6, 11, 7).
            const std::uint32_t a = i * row + j;
            Triangle(part_, a, a + row, a + row + 1);
            Triangle(part_, a, a + row + 1, a + 1);
        }
    }
    Emit(transform, &color);
    return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& mesh, const glm::mat4& transform, std::optional<glm::vec4> color) {
    part_ = mesh.Data();  // copy-assign keeps part_'s capacity
    // A null colour tells Emit to keep the mesh's own colours, or to use white if it has none for
    // its vertices.
    Emit(transform, color ? &*color : nullptr);
    return *this;
}

MeshBuilder& MeshBuilder::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color,
                                      const glm::mat4& transform) {
    const glm::vec3 corners[3] = {a, b, c};
    return AddPolygon(corners, color, transform);
}

MeshBuilder& MeshBuilder::AddPolygon(std::span<const glm::vec3> corners, const glm::vec4& color,
                                     const glm::mat4& transform) {
    if (corners.size() < 3) return *this;
    ClearData(part_);
    // Newell's area vector: robust for any planar (or nearly planar) convex polygon.
    glm::vec3 area(0.0f);
    // The sum is a vector along the normal whose length is twice the area. The unit square (0,0),
    // (1,0), (1,1), (0,1) in the XY plane sums to (0, 0, 2), so its normal is +Z; reversing the
    // corners flips it.
    for (std::size_t i = 0; i < corners.size(); ++i) area += glm::cross(corners[i], corners[(i + 1) % corners.size()]);
    const float length = glm::length(area);
    // Corners on one line enclose no area and have no direction to normalize, so up is used.
    const glm::vec3 normal = length > 0.0f ? area / length : glm::vec3(0.0f, 1.0f, 0.0f);
    for (const auto& p : corners) Vertex(part_, p, normal, {0.0f, 0.0f});
    // The fan shares corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4). This covers
    // the outline correctly only when it is convex.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) Triangle(part_, 0, i, i + 1);
    Emit(transform, &color);
    return *this;
}

Mesh MeshBuilder::Build() {
    Mesh mesh(std::move(out_));
    // A moved-from vector has an unspecified content, so a fresh value is assigned to make sure
    // the next part starts at index 0. Reserved room does not carry over, but the shading mode
    // does.
    out_ = MeshData{};
    return mesh;
}

// Appends the current part to the output. Flatten has to run before the source is chosen because
// it fills flat_ from part_; shading is therefore fixed per part at the time it is added.
void MeshBuilder::Emit(const glm::mat4& transform, const glm::vec4* color) {
    if (shading_ == Shading::Flat) Flatten();
    const MeshData& src = shading_ == Shading::Flat ? flat_ : part_;
    const glm::mat3 linear(transform);
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2,
    // 1, 1) the normal (0.707, 0.707, 0) becomes about (0.447, 0.894, 0) after normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;
    const bool ownColors = src.colors.size() == src.positions.size();
    // Taken before any vertex is appended; the part's own indices start at 0 and are shifted by
    // this amount.
    const auto base = static_cast<std::uint32_t>(out_.positions.size());
    for (std::size_t i = 0; i < src.positions.size(); ++i) {
        out_.positions.push_back(glm::vec3(transform * glm::vec4(src.positions[i], 1.0f)));
        const glm::vec3 n = normalMatrix * src.normals[i];
        const float length = glm::length(n);
        // The comparison is false for a zero and for a NaN length alike, so both end up with an
        // upward normal.
        out_.normals.push_back(length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f));
        // A given colour wins over the part's own, and white is the last resort, so the output
        // gets one colour per vertex in every case.
        out_.colors.push_back(color ? *color : (ownColors ? src.colors[i] : glm::vec4(1.0f)));
        out_.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0.0f));
    }
    // The i + 2 bound ignores an incomplete triple at the end. With base 10, triangle (0, 1, 2) is
    // written as 10, 11, 12, or as 10, 12, 11 when mirrored.
    for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        out_.indices.push_back(base + src.indices[i]);
        // A mirroring transform turns the winding inside out; swapping two corners restores it.
        out_.indices.push_back(base + src.indices[mirrored ? i + 2 : i + 1]);
        out_.indices.push_back(base + src.indices[mirrored ? i + 1 : i + 2]);
    }
}

// Rebuilds part_ into flat_ triangle by triangle, splitting a vertex wherever the faces around it
// point in different directions. It works before the transform, so Emit still has to transform the
// new normals. Vertices that no triangle uses are dropped.
void MeshBuilder::Flatten() {
    ClearData(flat_);
    const std::size_t n = part_.positions.size();
    const bool hasColors = part_.colors.size() == n;
    // One list head per source vertex, with -1 for an empty list. Links are indices into chain_,
    // not pointers, so they stay valid when that vector grows.
    chainHead_.assign(n, -1);
    chain_.clear();
    for (std::size_t t = 0; t + 2 < part_.indices.size(); t += 3) {
        const std::uint32_t corner[3] = {part_.indices[t], part_.indices[t + 1], part_.indices[t + 2]};
        const glm::vec3 area = glm::cross(part_.positions[corner[1]] - part_.positions[corner[0]],
                                          part_.positions[corner[2]] - part_.positions[corner[0]]);
        const float length = glm::length(area);
        // Written as a negated comparison so that a NaN length is skipped too.
        if (!(length > 1e-12f)) continue;  // a degenerate triangle has no face to show
        const glm::vec3 normal = area / length;
        for (const std::uint32_t source : corner) {
            // Triangles of one flat face (a box side, a cap) share vertices; others get their own.
            std::int32_t link = chainHead_[source];
            // Walks the copies already made of this vertex until one has nearly the same normal.
            // The limit corresponds to about a quarter of a degree, so the two triangles of a box
            // side share corners while neighbouring faces of a coarse sphere do not.
            while (link >= 0 && glm::dot(chain_[static_cast<std::size_t>(link)].normal, normal) < 0.99999f) {
                link = chain_[static_cast<std::size_t>(link)].next;
            }
            std::uint32_t vertex;
            if (link >= 0) {
                vertex = chain_[static_cast<std::size_t>(link)].vertex;
            } else {
                vertex = Vertex(flat_, part_.positions[source], normal, part_.uvs[source]);
                // Keeps colours parallel to positions, which is how Emit recognises them as the
                // part's own.
                if (hasColors) flat_.colors.push_back(part_.colors[source]);
                // New links go to the front and point at the old head. A vertex's first copy has
                // next = -1, and its second points back to the first.
                chain_.push_back({normal, vertex, chainHead_[source]});
                chainHead_[source] = static_cast<std::int32_t>(chain_.size() - 1);
            }
            flat_.indices.push_back(vertex);
        }
    }
}

}  // namespace engine
