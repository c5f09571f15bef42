#pragma once
// Geometric checks shared by the mesh and art tests.
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace testing_mesh {

/// Volume enclosed by a closed mesh; positive when the faces wind counter-clockwise outwards.
inline double SignedVolume(const engine::Mesh& mesh) {
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::dvec3 a(p[idx[i]]), b(p[idx[i + 1]]), c(p[idx[i + 2]]);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

/// Streams consistent, normals of unit length, every triangle's geometric normal on the same
/// side as its vertex normals (catches single faces wound the wrong way).
inline ::testing::AssertionResult WellFormed(const engine::Mesh& mesh) {
    if (auto problems = mesh.Validate(); !problems.empty()) return ::testing::AssertionFailure() << problems;
    if (mesh.IsEmpty()) return ::testing::AssertionFailure() << "no triangles";
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        const float length = glm::length(mesh.Normals()[i]);
        if (std::abs(length - 1.0f) > 1e-4f) return ::testing::AssertionFailure() << "normal " << i << " has length " << length;
    }
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& idx = mesh.Indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec3 face = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
        if (glm::length(face) < 1e-9f) continue;
        const glm::vec3 vertexNormals = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
        if (glm::dot(face, vertexNormals) <= 0.0f)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " winds against its normals";
    }
    return ::testing::AssertionSuccess();
}

/// Every edge, matched by position, is walked once in each direction: the surface is closed
/// and its winding consistent.
inline ::testing::AssertionResult Watertight(const engine::Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    auto key = [](const glm::vec3& v) {
        return Key{std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key a = key(p[idx[i + e]]), b = key(p[idx[i + (e + 1) % 3]]);
            if (a == b) continue;
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    }
    for (const auto& [edge, balance] : edges) {
        if (balance != 0) return ::testing::AssertionFailure() << "open or inconsistently wound edge (balance " << balance << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_mesh
