/*
 * Finds the mesh through the MeshFilter on the same object, then reports its world bounds and
 * hands it to the collector with matrix, material and sorting order.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderCollector.h"

#include <algorithm>

namespace engine {

const MeshFilter* MeshRenderer::GetFilter() const {
    const GameObject* go = GetGameObject();
    return go ? go->GetComponent<MeshFilter>() : nullptr;
}

glm::vec4 MeshRenderer::GetBoundingSphere() const {
    const MeshFilter* filter = GetFilter();
    if (!filter || !filter->mesh || filter->mesh->IsEmpty()) return {0.0f, 0.0f, 0.0f, -1.0f};
    const Bounds& b = filter->mesh->GetBounds();
    const glm::mat4& m = GetTransform()->GetLocalToWorldMatrix();
    const glm::vec3 center = glm::vec3(m * glm::vec4(b.Center(), 1.0f));
    // A sphere cannot stretch unevenly, so the largest axis scale is used. A box of size (2, 2, 1)
    // has half diagonal 1.5; scaled by (1, 3, 2) the radius becomes 4.5.
    const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return {center, glm::length(b.Size()) * 0.5f * scale};
}

void MeshRenderer::Collect(RenderCollector& out) const {
    const MeshFilter* filter = GetFilter();
    if (!filter || !filter->mesh) return;
    const glm::mat4& m = GetTransform()->GetLocalToWorldMatrix();
    const glm::vec3 center = glm::vec3(m * glm::vec4(filter->mesh->GetBounds().Center(), 1.0f));
    out.AddMesh(filter->mesh, m, GetSharedMaterial(), sortingOrder, center);
}

}  // namespace engine
