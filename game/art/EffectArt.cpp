/*
 * Builds hit sparks, explosions and lightning bolts as flat-shaded, vertex-coloured meshes. Each
 * function fills its own builder and shares no state, so equal arguments give an equal mesh. The
 * bolt first lays out a jittered spine from its seed and then hangs ribbons on it.
 */
#include "game/art/EffectArt.h"

#include "engine/render/MeshBuilder.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

#include <glm/geometric.hpp>

#include <vector>

namespace bulwark::art {

using engine::CylinderShape;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Shading;
using engine::SphereShape;

Mesh HitSparkModel(const glm::vec4& color) {
    MeshBuilder b(Shading::Flat);
    b.Add(SphereShape{.radius = 0.18f, .segments = 4, .rings = 2}, glm::mat4(1.0f), Mix(color, glm::vec4(1.0f), 0.6f));
    // Spikes along six spread directions, each a thin four-sided cone from the centre.
    const glm::vec3 directions[] = {{0, 1, 0}, {0.9f, 0.3f, 0.3f}, {-0.8f, 0.4f, 0.4f}, {0.3f, -0.7f, 0.6f},
                                    {-0.4f, -0.6f, -0.7f}, {0.5f, 0.2f, -0.8f}};
    for (const glm::vec3& d : directions) {
        const glm::vec3 dir = glm::normalize(d);
        // Rotate +Y onto dir about the axis perpendicular to both.
        const glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), dir);
        // Rounding in normalize can push dir.y just past 1, where acos would return NaN.
        const float angle = std::acos(glm::clamp(dir.y, -1.0f, 1.0f));
        // Straight up gives a zero axis that cannot be normalised, so the identity stands in.
        // Straight down would land here too and wrongly point up, so keep it out of the table.
        const glm::mat4 turn = glm::length(axis) > 1e-5f ? glm::rotate(glm::mat4(1.0f), angle, glm::normalize(axis)) : glm::mat4(1.0f);
        // Lifting the cone by half its height before the turn puts its base on the origin and its
        // tip 0.5 out along dir.
        b.Add(CylinderShape{.radius = 0.08f, .height = 0.5f, .segments = 4, .topScale = 0.0f}, turn * At({0, 0.25f, 0}), color);
    }
    return b.Build();
}

Mesh ExplosionModel(const glm::vec4& color) {
    MeshBuilder b(Shading::Flat);
    b.Add(SphereShape{.radius = 1.0f, .segments = 8, .rings = 5}, glm::mat4(1.0f), color);
    b.Add(SphereShape{.radius = 0.6f, .segments = 6, .rings = 4}, RotY(20.0f), glm::vec4(1.0f, 0.9f, 0.4f, color.a));
    return b.Build();
}

Mesh LightningBoltModel(std::uint32_t seed, float length, float width, const glm::vec4& color) {
    MeshBuilder b(Shading::Flat);
    // A small local generator keeps bolts reproducible and leaves any game-wide random stream alone.
    std::uint32_t state = seed * 747796405u + 2891336453u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, giving values from -1 up to just below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    constexpr int kSegments = 8;
    std::vector<glm::vec3> spine;
    for (int k = 0; k <= kSegments; ++k) {
        const float y = length * (1.0f - static_cast<float>(k) / kSegments);
        // Both ends stay on the axis, so the bolt starts and lands at x = z = 0.
        const float swing = (k == 0 || k == kSegments) ? 0.0f : width * 1.6f;
        spine.push_back({next() * swing, y, next() * swing});
    }
    // Two crossed ribbons, each with both faces, so the bolt shows from any side.
    for (const glm::vec3 across : {glm::vec3(width * 0.5f, 0, 0), glm::vec3(0, 0, width * 0.5f)}) {
        for (std::size_t k = 0; k + 1 < spine.size(); ++k) {
            // The ribbon narrows downwards, from 1 at the first segment to 0.5625 at the last.
            const float taper = 1.0f - 0.5f * static_cast<float>(k) / kSegments;
            const glm::vec3 a = spine[k] - across * taper, c = spine[k] + across * taper;
            const glm::vec3 bb = spine[k + 1] - across * taper * 0.9f, d = spine[k + 1] + across * taper * 0.9f;
            const glm::vec3 front[] = {bb, d, c, a};
            const glm::vec3 back[] = {a, c, d, bb};
            b.AddPolygon(front, color);
            b.AddPolygon(back, color);
        }
    }
    return b.Build();
}

}  // namespace bulwark::art
