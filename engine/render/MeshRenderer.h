#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

/// Draws the mesh of the MeshFilter on its object with its material: one draw call each.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(const Material& material) { SetDefaultMaterial(material); }

    [[nodiscard]] glm::vec4 GetBoundingSphere() const override;
    void Collect(RenderCollector& out) const override;

private:
    [[nodiscard]] const MeshFilter* GetFilter() const;
};

}  // namespace engine
