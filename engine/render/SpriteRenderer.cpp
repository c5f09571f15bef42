/*
 * Draws one sprite quad per object through the render collector. Collect builds two half-extent
 * axes, from the camera when billboarding and from the object's matrix otherwise, then places four
 * corners around the object's position. The bounding sphere is computed separately and covers both
 * modes.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderCollector.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

SpriteRenderer::SpriteRenderer() { SetDefaultMaterial(Material::Effect()); }

glm::vec4 SpriteRenderer::GetBoundingSphere() const {
    const Transform* t = GetTransform();
    const glm::vec3 s = t->GetLossyScale();
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // Half the diagonal reaches the corners at any rotation: a 3 x 4 quad at scale 1 gives 2.5.
    // The largest axis scale keeps the sphere big enough under uneven scaling.
    return {t->GetPosition(), glm::length(size) * 0.5f * scale};
}

void SpriteRenderer::Collect(RenderCollector& out) const {
    const CameraView& view = out.GetView();
    const Transform* t = GetTransform();
    const glm::vec3 c = t->GetPosition();
    glm::vec3 ax, ay, normal;
    if (billboard) {
        const glm::vec3 s = t->GetLossyScale();
        ax = view.right * (size.x * 0.5f * s.x);
        ay = view.up * (size.y * 0.5f * s.y);
        normal = -view.forward;
    } else {
        const glm::mat4& m = t->GetLocalToWorldMatrix();
        // The matrix columns already hold rotation and scale, so the scale is not applied again
        // here.
        ax = glm::vec3(m[0]) * (size.x * 0.5f);
        ay = glm::vec3(m[1]) * (size.y * 0.5f);
        normal = -glm::normalize(glm::vec3(m[2]));
    }
    // A copy, so the tint and texture stay out of the shared material.
    Material m = GetSharedMaterial();
    m.color *= color;
    if (!sprite.IsPlain()) m.texture = sprite.texture;
    float u0 = sprite.uv.x, v0 = sprite.uv.y, u1 = sprite.uv.z, v1 = sprite.uv.w;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    std::span<RenderVertex> v = out.AddTriangles(6, m, sortingOrder, c);
    const glm::vec3 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    const glm::vec4 white(1.0f);
    const glm::vec4 colors[4] = {white, white, white, white};
    // The corners start at the bottom left, and v1 is the bottom row of the picture.
    const glm::vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    RenderCollector::WriteQuad(v.data(), corners, colors, uvs, normal);
}

}  // namespace engine
