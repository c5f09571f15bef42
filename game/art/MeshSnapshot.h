#pragma once
#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

// Pictures of models for the UI (the shop's fort icons), drawn on the CPU so they exist
// before any window does and look like the models they stand for.

namespace bulwark::art {

/// How a model is looked at: turned about +Y, then tilted towards the viewer, seen
/// orthographically and fitted into the picture.
struct SnapshotView {
    float yawDegrees = 0.0f;
    float pitchDegrees = 25.0f;  ///< positive looks down on the model
    glm::vec3 lightDirection{0.4f, -0.8f, 0.45f};   ///< view space, x right, y up, z away from the viewer
    float ambient = 0.5f;
    float margin = 0.06f;     ///< share of the picture left free on each side
    int supersample = 2;      ///< samples per pixel along each axis
    float outlinePixels = 2.0f;  ///< a dark rim around the silhouette (0: none)
    glm::vec4 outlineColor{0.16f, 0.12f, 0.22f, 1.0f};
    glm::vec4 tint{1.0f};     ///< multiplies every colour (a dark tint makes a silhouette)
};

/// Draws meshes into pictures on the CPU; keeps its sample buffers between pictures, so one
/// instance draws a series quickly.
class MeshSnapshot {
public:
    /// The mesh drawn into a transparent `width` x `height` picture (vertex colours, flat light,
    /// anti-aliased edges). An empty mesh gives a transparent picture.
    [[nodiscard]] engine::Bitmap Draw(const engine::Mesh& mesh, int width, int height, const SnapshotView& view = {});

private:
    std::vector<float> depth_;
    std::vector<glm::vec3> color_;
    std::vector<std::uint8_t> covered_;
    std::vector<glm::vec3> viewPositions_;
};

/// Puts a rim of `radius` pixels in `color` around everything drawn in the picture (under it).
void OutlineSilhouette(engine::Bitmap& image, float radius, const glm::vec4& color);

}  // namespace bulwark::art
