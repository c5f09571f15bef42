/*
 * Renders a mesh to a small picture on the CPU, with an orthographic view and a depth buffer. Draw
 * turns the vertices into view space, scales their bounds to fit the picture, rasterizes triangles
 * at a multiple of the final resolution and averages the samples down. OutlineSilhouette then puts
 * a coloured rim behind the result, working from alpha alone. The working buffers are members kept
 * between calls, so one MeshSnapshot must not draw on two threads at once.
 */
#include "game/art/MeshSnapshot.h"

#include "game/art/Painter.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace bulwark::art {

namespace {

// Yaw about the y axis, then pitch about the x axis, with sines and cosines worked out once per
// picture. Smaller z is nearer the viewer: a yaw of 90 degrees takes (1, 0, 0) to (0, 0, -1)
// before pitch, and a positive pitch brings the top of the mesh nearer.
struct ViewTurn {
    float cy, sy, cp, sp;
    [[nodiscard]] glm::vec3 Apply(const glm::vec3& p) const {
        const float x = p.x * cy + p.z * sy;
        const float z = -p.x * sy + p.z * cy;
        return {x, p.y * cp + z * sp, -p.y * sp + z * cp};
    }
};

// Twice the signed area of triangle a, b, p; the sign tells the side of the line a-b on which p
// lies. For (0,0), (4,0), (0,3) it is 12.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

engine::Bitmap MeshSnapshot::Draw(const engine::Mesh& mesh, int width, int height, const SnapshotView& view) {
    engine::Bitmap out(std::max(width, 1), std::max(height, 1));
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& colors = mesh.Colors();
    const auto& indices = mesh.Indices();
    if (positions.empty() || indices.size() < 3) return out;

    const ViewTurn turn{std::cos(glm::radians(view.yawDegrees)), std::sin(glm::radians(view.yawDegrees)),
                        std::cos(glm::radians(view.pitchDegrees)), std::sin(glm::radians(view.pitchDegrees))};
    std::vector<glm::vec3>& viewPos = viewPositions_;
    viewPos.resize(positions.size());
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        viewPos[i] = turn.Apply(positions[i]);
        lo = glm::min(lo, glm::vec2(viewPos[i]));
        hi = glm::max(hi, glm::vec2(viewPos[i]));
    }

    const int ss = std::clamp(view.supersample, 1, 4);
    const int bw = out.width * ss, bh = out.height * ss;
    // At most 0.45 per side, so at least a tenth of the picture is left for the mesh.
    const float pad = std::clamp(view.margin, 0.0f, 0.45f);
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-4f));
    // The tighter axis decides, which keeps proportions. At 192 by 192 samples with pad 0.1, a
    // span of 2 by 1 allows 76.8 and 153.6, so 76.8 is used. The least span above avoids dividing
    // by zero for a mesh seen edge-on.
    const float scale = std::min(bw * (1.0f - 2.0f * pad) / span.x, bh * (1.0f - 2.0f * pad) / span.y);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // y is flipped because view space points up while image rows run down.
    auto toScreen = [&](const glm::vec3& v) {
        return glm::vec2(bw * 0.5f + (v.x - centre.x) * scale, bh * 0.5f - (v.y - centre.y) * scale);
    };

    const std::size_t samples = static_cast<std::size_t>(bw) * bh;
    // Depth and coverage are reset for each picture. Colour is only resized: its old values are
    // never read, since a sample is read only once covered.
    depth_.assign(samples, std::numeric_limits<float>::max());
    color_.resize(samples);
    covered_.assign(samples, 0);
    std::vector<float>& depth = depth_;
    std::vector<glm::vec3>& color = color_;
    std::vector<std::uint8_t>& covered = covered_;
    // Negated to point towards the light. It is not turned with the mesh, so the light stays fixed
    // relative to the viewer.
    const glm::vec3 toLight = -glm::normalize(view.lightDirection);

    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size()) continue;
        const glm::vec2 a = toScreen(viewPos[ia]), b = toScreen(viewPos[ib]), c = toScreen(viewPos[ic]);
        const float area = Edge(a, b, c);
        // Slivers seen edge-on cover nothing and would make the division by area below blow up.
        if (std::abs(area) < 1e-8f) continue;
        // (b - a) x (c - a) points out of a front face; one facing away is hidden by the front.
        if (glm::cross(viewPos[ib] - viewPos[ia], viewPos[ic] - viewPos[ia]).z > 0.0f) continue;
        // One normal shades the whole triangle. Stored normals are in mesh space and still need
        // turning; the cross product is built from view positions and must not be turned again.
        glm::vec3 n = normals.size() == positions.size() ? normals[ia] + normals[ib] + normals[ic]
                                                          : glm::cross(viewPos[ib] - viewPos[ia], viewPos[ic] - viewPos[ia]);
        if (normals.size() == positions.size()) n = turn.Apply(n);
        const float len = glm::length(n);
        // Opposed normals can sum to zero; the triangle then counts as facing the viewer.
        n = len > 0.0f ? n / len : glm::vec3(0, 0, -1);
        // Ambient is the floor and the light fills the rest: ambient 0.4 and a dot product of 0.5
        // give 0.4 + 0.6 * 0.5 = 0.7.
        const float light = view.ambient + (1.0f - view.ambient) * std::max(0.0f, glm::dot(n, toLight));
        const glm::vec4 ca = colors.size() == positions.size() ? colors[ia] : glm::vec4(1.0f);
        const glm::vec4 cb = colors.size() == positions.size() ? colors[ib] : glm::vec4(1.0f);
        const glm::vec4 cc = colors.size() == positions.size() ? colors[ic] : glm::vec4(1.0f);

        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(bw - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(bh - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        if (x0 > x1 || y0 > y1) continue;
        // Barycentric weights step by constants along a row.
        const float invArea = 1.0f / area;
        // Change of each weight per sample to the right, in the order a, b, c; each comes from the
        // edge opposite its vertex. Dividing by the signed area makes inside weights positive for
        // either winding.
        const glm::vec3 stepX = glm::vec3(-(c.y - b.y), -(a.y - c.y), -(b.y - a.y)) * invArea;
        const glm::vec3 za(viewPos[ia].z, viewPos[ib].z, viewPos[ic].z);
        const glm::vec3 shade(light);
        for (int y = y0; y <= y1; ++y) {
            const glm::vec3 rowStart =
                glm::vec3(Edge(b, c, {x0 + 0.5f, y + 0.5f}), Edge(c, a, {x0 + 0.5f, y + 0.5f}), Edge(a, b, {x0 + 0.5f, y + 0.5f})) *
                invArea;
            // The span of the row inside all three edges, so no time goes on the empty parts.
            float first = 0.0f, last = static_cast<float>(x1 - x0);
            for (int e = 0; e < 3; ++e) {
                // A weight of -0.25 rising by 0.1 reaches zero after 2.5 steps, so the span starts
                // at 3. A falling weight bounds the end the same way, and a constant negative one
                // empties the row.
                if (stepX[e] > 0.0f) first = std::max(first, std::ceil(-rowStart[e] / stepX[e]));
                else if (stepX[e] < 0.0f) last = std::min(last, std::floor(-rowStart[e] / stepX[e]));
                else if (rowStart[e] < 0.0f) last = -1.0f;
            }
            // This t counts samples from x0 and hides the triangle index t of the outer loop.
            for (int t = static_cast<int>(first); t <= static_cast<int>(last); ++t) {
                const glm::vec3 wts = rowStart + stepX * static_cast<float>(t);
                // Rounding can leave a span's end sample slightly outside; the tolerance keeps
                // such samples so that shared edges show no gaps.
                if (wts.x < -1e-5f || wts.y < -1e-5f || wts.z < -1e-5f) continue;
                const int x = x0 + t;
                const float z = glm::dot(wts, za);
                const std::size_t k = static_cast<std::size_t>(y) * bw + x;
                // Nearer wins; at equal depth the triangle drawn first stays.
                if (z >= depth[k]) continue;
                depth[k] = z;
                // Only red, green and blue are used; the alpha of the vertex colours and the tint
                // has no effect.
                color[k] = glm::vec3(wts.x * ca + wts.y * cb + wts.z * cc) * glm::vec3(view.tint) * shade;
                covered[k] = 1;
            }
        }
    }

    // Box-filter the samples down; coverage becomes alpha.
    const float inv = 1.0f / static_cast<float>(ss * ss);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            glm::vec3 sum(0.0f);
            int hits = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const std::size_t k = static_cast<std::size_t>(y * ss + sy) * bw + x * ss + sx;
                    if (!covered[k]) continue;
                    sum += color[k];
                    ++hits;
                }
            if (hits == 0) continue;
            const glm::vec3 rgb = sum / static_cast<float>(hits);  // colour of the covered samples only
            std::uint8_t* px = out.At(x, y);
            for (int ch = 0; ch < 3; ++ch) px[ch] = static_cast<std::uint8_t>(std::clamp(rgb[ch], 0.0f, 1.0f) * 255.0f + 0.5f);
            // With supersample 2, three of four samples hit give 191.75, stored as 191.
            px[3] = static_cast<std::uint8_t>(static_cast<float>(hits) * inv * 255.0f + 0.5f);
        }
    }
    // Runs after the downsampling, so the radius is in final pixels.
    OutlineSilhouette(out, view.outlinePixels, view.outlineColor);
    return out;
}

void OutlineSilhouette(engine::Bitmap& image, float radius, const glm::vec4& color) {
    if (radius <= 0.0f || image.IsEmpty()) return;
    const int w = image.width, h = image.height;
    const int r = static_cast<int>(std::ceil(radius));
    struct Tap {
        int dx, dy;
        float weight;
    };
    // A disc with a soft edge: at radius 2, a pixel at distance 1 weighs 1, at distance 2 it
    // weighs 0.5, and from 2.5 on nothing.
    std::vector<Tap> taps;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const float weight = std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (weight > 0.0f) taps.push_back({dx, dy, weight});
        }
    // Only pixels near something drawn and not already opaque can get a rim: a box
    // dilation of the alpha (separable, cheap) finds them.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h, 0), near(static_cast<std::size_t>(w) * h, 0);
    // Maximum along rows first, then along columns of that result. At r = 3 this takes up to 14
    // reads per pixel instead of 49.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t m = 0;
            for (int dx = -r; dx <= r; ++dx)
                if (x + dx >= 0 && x + dx < w) m = std::max(m, image.At(x + dx, y)[3]);
            rows[static_cast<std::size_t>(y) * w + x] = m;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t m = 0;
            for (int dy = -r; dy <= r; ++dy)
                if (y + dy >= 0 && y + dy < h) m = std::max(m, rows[static_cast<std::size_t>(y + dy) * w + x]);
            near[static_cast<std::size_t>(y) * w + x] = m;
        }
    engine::Bitmap rim(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (near[static_cast<std::size_t>(y) * w + x] == 0 || image.At(x, y)[3] == 255) continue;
            // The strongest tap wins instead of a sum, so the rim does not thicken where many
            // drawn pixels are near. Alpha 255 at weight 0.5 gives 0.5.
            float best = 0.0f;
            for (const Tap& t : taps) {
                const int xx = x + t.dx, yy = y + t.dy;
                if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                best = std::max(best, image.At(xx, yy)[3] / 255.0f * t.weight);
            }
            if (best > 0.0f) BlendPixel(rim.At(x, y), color, best);
        }
    }
    // The picture goes on after the rim so that the rim stays behind it; the combined bitmap then
    // replaces the caller's image.
    Blit(rim, image, {0, 0});
    image = std::move(rim);
}

}  // namespace bulwark::art
