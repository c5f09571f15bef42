#pragma once
#include "engine/render/Bounds.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The vertex streams of a mesh: one entry per vertex in each of the four arrays, and a
/// triangle list of 32-bit indices, three per triangle, wound so that (b - a) x (c - a) points
/// out of the front face. Seen from the front that winding is counter-clockwise in a
/// right-handed view and clockwise in the scene's left-handed one (+Z forward), so a renderer
/// drawing the scene through a left-handed projection culls with clockwise front faces.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;  // RGBA, 0..1, white unless set
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
};

/// CPU-side triangle mesh. Every change bumps `Version()` (to a value no other mesh has had),
/// so a renderer that cached an upload re-uploads when the number differs; bounds are kept
/// up to date with every change.
class Mesh {
public:
    Mesh() = default;
    /// Takes the streams as they are; a malformed set (arrays of different lengths, indices out
    /// of range or not a multiple of three) is logged and repaired (see Repair).
    explicit Mesh(MeshData data);

    /// Unit cube (or box of `size`) centred on the origin.
    [[nodiscard]] static Mesh Cube(glm::vec3 size = glm::vec3(1.0f));
    /// Latitude-longitude sphere of diameter 1 by default.
    [[nodiscard]] static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    /// Capped cylinder along Y, diameter and height 1 by default.
    [[nodiscard]] static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    /// Capsule along Y, total height 1 and diameter 0.5 by default.
    [[nodiscard]] static Mesh Capsule(float radius = 0.25f, float height = 1.0f, int segments = 16,
                                      int rings = 4);
    /// Cone along Y with its base at -height/2, diameter and height 1 by default.
    [[nodiscard]] static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    /// XZ grid facing +Y.
    [[nodiscard]] static Mesh Plane(glm::vec2 size = glm::vec2(1.0f), int subdivisionsX = 1,
                                    int subdivisionsZ = 1);
    /// XY rectangle facing +Z.
    [[nodiscard]] static Mesh Quad(glm::vec2 size = glm::vec2(1.0f));
    /// Ring in the XZ plane, outer diameter 1 by default.
    [[nodiscard]] static Mesh Torus(float radius = 0.375f, float tube = 0.125f, int segments = 16,
                                    int sides = 8);
    /// Box with rounded edges and corners.
    [[nodiscard]] static Mesh RoundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.1f,
                                         int segments = 2);

    [[nodiscard]] std::size_t VertexCount() const noexcept { return data_.positions.size(); }
    [[nodiscard]] std::size_t IndexCount() const noexcept { return data_.indices.size(); }
    [[nodiscard]] std::size_t TriangleCount() const noexcept { return data_.indices.size() / 3; }
    [[nodiscard]] bool IsEmpty() const noexcept { return data_.indices.empty(); }

    [[nodiscard]] const MeshData& Data() const noexcept { return data_; }
    [[nodiscard]] const std::vector<glm::vec3>& Positions() const noexcept { return data_.positions; }
    [[nodiscard]] const std::vector<glm::vec3>& Normals() const noexcept { return data_.normals; }
    [[nodiscard]] const std::vector<glm::vec4>& Colors() const noexcept { return data_.colors; }
    [[nodiscard]] const std::vector<glm::vec2>& Uvs() const noexcept { return data_.uvs; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const noexcept { return data_.indices; }

    /// Box around every vertex; empty for a mesh without vertices.
    [[nodiscard]] const Bounds& GetBounds() const noexcept { return bounds_; }
    /// Changes whenever the data changes; 0 only for a mesh that was never filled.
    [[nodiscard]] std::uint64_t Version() const noexcept { return version_; }

    /// Empty string when the streams are consistent, else what is wrong (for tests and logs).
    [[nodiscard]] std::string Validate() const;

    /// Removes every vertex and index.
    void Clear();
    /// Reserves room so that appending that many vertices and indices does not reallocate.
    void Reserve(std::size_t vertices, std::size_t indices);
    /// Appends one vertex and returns its index.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal,
                            const glm::vec4& color = glm::vec4(1.0f), const glm::vec2& uv = glm::vec2(0.0f));
    /// Appends a triangle of existing vertices; one with an index out of range is logged and skipped.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Replaces all streams (same repair as the constructor).
    void SetData(MeshData data);
    /// Gives `fn(MeshData&)` write access to the streams, then repairs, re-measures and bumps the version.
    template <typename Fn>
    void Edit(Fn&& fn) {
        fn(data_);
        Changed(true);
    }
    /// Sets every vertex colour.
    void SetColor(const glm::vec4& color);
    /// Moves every vertex by `transform` (normals by its inverse transpose); a mirroring
    /// transform also reverses the winding so front faces stay outward.
    void Transform(const glm::mat4& transform);

private:
    void Changed(bool repair);
    void Repair();

    MeshData data_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
