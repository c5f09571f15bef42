/*
 * Turns what renderers submit into DrawItems in one camera's opaque or transparent list. Meshes
 * are held by shared pointer, while built triangles and texts go into the frame's own arrays and
 * are found by index. Items stay in submission order here; BuildFrame sorts them later by the
 * recorded queue, order and depth.
 */
#include "engine/render/RenderCollector.h"

namespace engine {

DrawItem& RenderCollector::Push(const Material& material, int sortingOrder, const glm::vec3& center) {
    auto& list = material.IsTransparent() ? view_.transparent : view_.opaque;
    DrawItem& item = list.emplace_back();
    item.material = material;
    item.sortingOrder = sortingOrder;
    // Signed distance along the view direction: with the eye at z = -10 looking along +Z, a center
    // at z = 5 gets 15 whatever its x and y.
    item.depth = glm::dot(center - view_.eye, view_.forward);
    return item;
}

void RenderCollector::AddMesh(std::shared_ptr<const Mesh> mesh, const glm::mat4& model, const Material& material,
                              int sortingOrder, const glm::vec3& center) {
    if (!mesh || mesh->IsEmpty()) return;
    DrawItem& item = Push(material, sortingOrder, center);
    item.mesh = std::move(mesh);
    item.model = model;
}

std::span<RenderVertex> RenderCollector::AddTriangles(std::size_t vertexCount, const Material& material,
                                                      int sortingOrder, const glm::vec3& center) {
    if (vertexCount == 0) return {};
    DrawItem& item = Push(material, sortingOrder, center);
    // Read before the resize, so it marks where the new range starts; an index stays right when
    // the vector moves.
    item.firstVertex = static_cast<std::uint32_t>(frame_.dynamicVertices.size());
    item.vertexCount = static_cast<std::uint32_t>(vertexCount);
    frame_.dynamicVertices.resize(frame_.dynamicVertices.size() + vertexCount);
    return {frame_.dynamicVertices.data() + item.firstVertex, vertexCount};
}

void RenderCollector::AddWorldText(WorldText text, int sortingOrder, const glm::vec3& center) {
    if (text.lines.empty() || text.color.a <= 0.0f) return;
    DrawItem& item = Push(Material::Effect(), sortingOrder, center);
    item.worldText = static_cast<int>(frame_.worldTexts.size());
    // Copied before the move below empties text.
    item.model = text.model;
    frame_.worldTexts.push_back(std::move(text));
}

void RenderCollector::WriteQuad(RenderVertex* out, const glm::vec3 (&c)[4], const glm::vec4 (&col)[4],
                                const glm::vec2 (&uv)[4], const glm::vec3& normal) {
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const int k = kOrder[i];
        out[i] = RenderVertex{c[k], normal, col[k], uv[k]};
    }
}

}  // namespace engine
