/*
 * Keeps a mesh's vertex streams, triangle list, bounds and version in step. The constructor,
 * SetData and Edit go through Changed, which repairs the streams, measures the box again and takes
 * a new version. AddVertex and AddTriangle update in place instead, so building a mesh piece by
 * piece does not rescan it; vertices must be added before the triangles that use them.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <atomic>
#include <sstream>
#include <utility>

namespace engine {

namespace {

// Versions come from one counter so that no two meshes ever share a non-zero version:
// a renderer keying its uploads by mesh address cannot mistake a new mesh for an old one.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    // Incrementing first makes the first version 1, which leaves 0 to a mesh never filled; the
    // atomic keeps numbers distinct across threads.
    return ++counter;
}

template <typename Shape>
Mesh MakeShape(const Shape& shape) {
    MeshBuilder builder;
    builder.Add(shape);
    return builder.Build();
}

}  // namespace

Mesh::Mesh(MeshData data) : data_(std::move(data)) { Changed(true); }

Mesh Mesh::Cube(glm::vec3 size) { return MakeShape(BoxShape{size}); }

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    return MakeShape(SphereShape{.radius = radius, .segments = segments, .rings = rings});
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    return MakeShape(CylinderShape{.radius = radius, .height = height, .segments = segments});
}

Mesh Mesh::Capsule(float radius, float height, int segments, int rings) {
    return MakeShape(CapsuleShape{.radius = radius, .height = height, .segments = segments, .rings = rings});
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    return MakeShape(ConeShape{.radius = radius, .height = height, .segments = segments});
}

Mesh Mesh::Plane(glm::vec2 size, int subdivisionsX, int subdivisionsZ) {
    return MakeShape(PlaneShape{.size = size, .subdivisionsX = subdivisionsX, .subdivisionsZ = subdivisionsZ});
}

Mesh Mesh::Quad(glm::vec2 size) { return MakeShape(QuadShape{size}); }

Mesh Mesh::Torus(float radius, float tube, int segments, int sides) {
    return MakeShape(TorusShape{.radius = radius, .tube = tube, .segments = segments, .sides = sides});
}

Mesh Mesh::RoundedBox(glm::vec3 size, float radius, int segments) {
    return MakeShape(RoundedBoxShape{.size = size, .radius = radius, .segments = segments});
}

std::string Mesh::Validate() const {
    std::ostringstream problems;
    const std::size_t n = data_.positions.size();
    if (data_.normals.size() != n) problems << "normals " << data_.normals.size() << " != vertices " << n << "; ";
    if (data_.colors.size() != n) problems << "colors " << data_.colors.size() << " != vertices " << n << "; ";
    if (data_.uvs.size() != n) problems << "uvs " << data_.uvs.size() << " != vertices " << n << "; ";
    if (data_.indices.size() % 3 != 0) problems << "index count " << data_.indices.size() << " not a multiple of 3; ";
    // Stops at the first bad index, so the message names only that one; Repair checks every
    // triangle itself.
    for (std::size_t i = 0; i < data_.indices.size(); ++i) {
        if (data_.indices[i] >= n) {
            problems << "index " << data_.indices[i] << " at " << i << " out of range; ";
            break;
        }
    }
    return problems.str();
}

void Mesh::Clear() {
    data_.positions.clear();
    data_.normals.clear();
    data_.colors.clear();
    data_.uvs.clear();
    data_.indices.clear();
    bounds_ = Bounds{};
    // Takes a new number rather than going back to 0, so a cached upload of the old contents is
    // seen as stale.
    version_ = NextVersion();
}

// Only capacity changes, so the version stays and no upload is repeated.
void Mesh::Reserve(std::size_t vertices, std::size_t indices) {
    data_.positions.reserve(vertices);
    data_.normals.reserve(vertices);
    data_.colors.reserve(vertices);
    data_.uvs.reserve(vertices);
    data_.indices.reserve(indices);
}

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color,
                              const glm::vec2& uv) {
    // Read before the push, so the old size is the new vertex's index: the first vertex gets 0.
    const auto index = static_cast<std::uint32_t>(data_.positions.size());
    data_.positions.push_back(position);
    data_.normals.push_back(normal);
    data_.colors.push_back(color);
    data_.uvs.push_back(uv);
    bounds_.Extend(position);
    version_ = NextVersion();
    return index;
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::size_t n = data_.positions.size();
    if (a >= n || b >= n || c >= n) {
        LogLine(LogLevel::Warning) << "Mesh: triangle (" << a << ", " << b << ", " << c << ") refers past the "
                                   << n << " vertices; skipped";
        return;
    }
    // Bounds depend on positions alone, so only the version moves here.
    data_.indices.insert(data_.indices.end(), {a, b, c});
    version_ = NextVersion();
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    Changed(true);
}

void Mesh::SetColor(const glm::vec4& color) {
    for (auto& c : data_.colors) c = color;
    version_ = NextVersion();
}

void Mesh::Transform(const glm::mat4& transform) {
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
    // 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (auto& p : data_.positions) p = glm::vec3(transform * glm::vec4(p, 1.0f));
    for (auto& n : data_.normals) {
        const glm::vec3 t = normalMatrix * n;
        const float length = glm::length(t);
        // A zero-length result cannot be normalised, so the old normal stays.
        n = length > 0.0f ? t / length : n;
    }
    // A negative determinant means mirroring, such as scale (-1, 1, 1), which would turn front
    // faces inward; swapping two corners of each triangle turns them back.
    if (glm::determinant(linear) < 0.0f) {
        for (std::size_t i = 0; i + 2 < data_.indices.size(); i += 3) std::swap(data_.indices[i + 1], data_.indices[i + 2]);
    }
    // No repair is needed, since stream lengths are unchanged and the swap only reorders existing
    // indices.
    Changed(false);
}

void Mesh::Changed(bool repair) {
    if (repair) Repair();
    // Measuring starts from an empty box, so vertices that moved or went away leave no trace in
    // it.
    bounds_ = Bounds{};
    for (const auto& p : data_.positions) bounds_.Extend(p);
    version_ = NextVersion();
}

void Mesh::Repair() {
    const std::string problems = Validate();
    if (problems.empty()) return;
    LogLine(LogLevel::Warning) << "Mesh: malformed data repaired: " << problems;
    const std::size_t n = data_.positions.size();
    // Positions set the vertex count and the other streams are cut or padded to it: with 4
    // positions, 6 normals lose 2, while 3 gain one pointing up. Missing colours become white and
    // missing uvs zero.
    data_.normals.resize(n, glm::vec3(0.0f, 1.0f, 0.0f));
    data_.colors.resize(n, glm::vec4(1.0f));
    data_.uvs.resize(n, glm::vec2(0.0f));
    // Cuts a trailing partial triangle, 8 indices becoming 6, so the loop below can read i + 2
    // without passing the end.
    data_.indices.resize(data_.indices.size() - data_.indices.size() % 3);
    // Drop whole triangles that refer past the vertices, keeping the rest in order.
    std::size_t kept = 0;
    // Compacts in place: kept never passes i, so no unread index is overwritten. With 3 vertices,
    // the indices 0 1 2 0 1 5 keep the first triangle and kept ends at 3.
    for (std::size_t i = 0; i < data_.indices.size(); i += 3) {
        const auto a = data_.indices[i], b = data_.indices[i + 1], c = data_.indices[i + 2];
        if (a < n && b < n && c < n) {
            data_.indices[kept++] = a;
            data_.indices[kept++] = b;
            data_.indices[kept++] = c;
        }
    }
    data_.indices.resize(kept);
}

}  // namespace engine
