#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Shapes.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Smooth keeps the shapes' own normals; Flat gives every face its own vertices and face
/// normal (hard edges, the low-poly look), sharing vertices only within a flat face.
enum class Shading { Smooth, Flat };

/// Assembles one mesh from many transformed, coloured parts, so a model of many parts is drawn
/// with one draw call. Scratch buffers are kept between parts: appending allocates only when
/// the output grows past its reserve.
class MeshBuilder {
public:
    explicit MeshBuilder(Shading shading = Shading::Smooth);

    /// Shading applied to the parts added from now on.
    void SetShading(Shading shading) noexcept { shading_ = shading; }
    [[nodiscard]] Shading GetShading() const noexcept { return shading_; }
    /// Reserves room in the output for that many more vertices and indices.
    void Reserve(std::size_t vertices, std::size_t indices);

    /// Appends a primitive moved by `transform` and painted `color`.
    MeshBuilder& Add(const BoxShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const RoundedBoxShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const SphereShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const DomeShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const CylinderShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const ConeShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const CapsuleShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const PlaneShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const QuadShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    MeshBuilder& Add(const TorusShape& shape, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    /// Appends a whole mesh moved by `transform`; its colours are kept unless `color` is given.
    /// The current shading applies (Flat re-faces a smooth mesh).
    MeshBuilder& Add(const Mesh& mesh, const glm::mat4& transform = glm::mat4(1.0f),
                     std::optional<glm::vec4> color = std::nullopt);

    /// Appends one flat triangle whose front is the side (b - a) x (c - a) points to.
    MeshBuilder& AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                             const glm::vec4& color, const glm::mat4& transform = glm::mat4(1.0f));
    /// Appends a convex polygon as a fan, wound like AddTriangle; fewer than
    /// three corners add nothing. Its normal comes from the polygon's area vector.
    MeshBuilder& AddPolygon(std::span<const glm::vec3> corners, const glm::vec4& color,
                            const glm::mat4& transform = glm::mat4(1.0f));

    [[nodiscard]] std::size_t VertexCount() const noexcept { return out_.positions.size(); }
    [[nodiscard]] std::size_t IndexCount() const noexcept { return out_.indices.size(); }
    /// Hands over the assembled mesh and leaves the builder empty (scratch buffers are kept).
    [[nodiscard]] Mesh Build();

private:
    void Emit(const glm::mat4& transform, const glm::vec4* color);
    void Flatten();

    Shading shading_;
    MeshData out_;
    MeshData part_;  // the current part in its own space, smooth and indexed
    MeshData flat_;  // scratch for Flat shading
    // Flat shading: for each source vertex, a chain of the output vertices already made from it.
    std::vector<std::int32_t> chainHead_;
    struct ChainLink {
        glm::vec3 normal;
        std::uint32_t vertex;
        std::int32_t next;
    };
    std::vector<ChainLink> chain_;
};

}  // namespace engine
