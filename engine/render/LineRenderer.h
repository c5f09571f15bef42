#pragma once
#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {

enum class LineTextureMode { Stretch, Tile };

/// A camera-facing line through a list of points (laser beams, lightning). Widths and
/// colours go linearly from the first point to the last. Unlit and blended by default.
class LineRenderer : public Renderer {
public:
    LineRenderer();

    bool useWorldSpace = true;  ///< false: points are in the object's local space
    bool loop = false;          ///< join the last point back to the first
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    /// Stretch: the texture spans the line once; Tile: it repeats once per world unit.
    LineTextureMode textureMode = LineTextureMode::Stretch;

    [[nodiscard]] int GetPositionCount() const noexcept { return static_cast<int>(positions_.size()); }
    /// Grows (with points at the origin) or shrinks the list.
    void SetPositionCount(int count);
    /// Sets one point; an index out of range is logged and ignored.
    void SetPosition(int index, const glm::vec3& position);
    /// The point at `index`; the origin when out of range.
    [[nodiscard]] glm::vec3 GetPosition(int index) const;
    void SetPositions(std::span<const glm::vec3> positions) { positions_.assign(positions.begin(), positions.end()); }
    void SetWidth(float width) noexcept { startWidth = endWidth = width; }
    void SetColor(const glm::vec4& color) noexcept { startColor = endColor = color; }

    [[nodiscard]] glm::vec4 GetBoundingSphere() const override;
    void Collect(RenderCollector& out) const override;

private:
    [[nodiscard]] glm::vec3 WorldPoint(std::size_t i) const;
    std::vector<glm::vec3> positions_;
};

}  // namespace engine
