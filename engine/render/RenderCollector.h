#pragma once
#include "engine/render/RenderFrame.h"

#include <span>

namespace engine {

/// What a renderer adds its drawing to while one camera's view is built: meshes drawn with a
/// model matrix, or triangles written into the frame's dynamic vertices (world space).
class RenderCollector {
public:
    RenderCollector(RenderFrame& frame, CameraView& view) : frame_(frame), view_(view) {}

    [[nodiscard]] const CameraView& GetView() const noexcept { return view_; }

    /// Draws `mesh` with `model`; `center` (world) orders transparent draws.
    void AddMesh(std::shared_ptr<const Mesh> mesh, const glm::mat4& model, const Material& material,
                 int sortingOrder, const glm::vec3& center);
    /// Room for `vertexCount` triangle-list vertices drawn with `material`. Fill the span before
    /// the next call (later calls may move the storage).
    [[nodiscard]] std::span<RenderVertex> AddTriangles(std::size_t vertexCount, const Material& material,
                                                       int sortingOrder, const glm::vec3& center);

    /// Draws `text` in the blended pass (sorted by `center` like the other blended draws).
    void AddWorldText(WorldText text, int sortingOrder, const glm::vec3& center);

    /// Writes a quad (two triangles, six vertices) at `out[0..6)`; corners go round the quad.
    static void WriteQuad(RenderVertex* out, const glm::vec3 (&corners)[4], const glm::vec4 (&colors)[4],
                          const glm::vec2 (&uvs)[4], const glm::vec3& normal);

private:
    DrawItem& Push(const Material& material, int sortingOrder, const glm::vec3& center);

    RenderFrame& frame_;
    CameraView& view_;
};

}  // namespace engine
