/*
 * Checks generated meshes by measuring them instead of comparing vertex lists. A table of shapes
 * drives one parameterised test, which holds bounds, closedness and signed volume against values
 * worked out by hand, under smooth and flat shading. The other tests put MeshBuilder through
 * transforms, mirroring, colours, polygons and bad parameters, and Mesh through version numbers
 * and repair of malformed data. Signed volume also checks winding, because it turns negative when
 * the triangles face inward.
 */
#include "engine/render/Mesh.h"

#include "tests/common/MeshChecks.h"
#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using testing_mesh::SignedVolume;
using testing_mesh::Watertight;
using testing_mesh::WellFormed;

namespace {

constexpr double kPi = std::numbers::pi;

// One row of the shape table. The mesh is made on demand by a function, so each shading pass
// starts from a fresh one.
struct PrimitiveCase {
    std::string name;
    std::function<Mesh()> make;
    glm::vec3 min, max;
    double volume;     // analytic volume of the smooth shape; 0 for open surfaces
    double tolerance;  // allowed relative shortfall of the tessellation
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing case; without
// it the struct would appear as raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

std::vector<PrimitiveCase> Primitives() {
    // The volumes are sums of simple solids. The rounded box has side 1 and radius 0.1: a core of
    // 0.8 cubed (0.512), six slabs of 0.1 x 0.64, twelve quarter cylinders of length 0.8 that add
    // up to 2.4 of full cylinder, and eight corners that make one sphere. The capsule is a
    // cylinder of length 0.5 plus one sphere of radius 0.25.
    return {
        {"Cube", [] { return Mesh::Cube(); }, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0, 1e-6},
        {"Box123", [] { return Mesh::Cube({1, 2, 3}); }, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}, 6.0, 1e-6},
        {"Sphere", [] { return Mesh::Sphere(); }, glm::vec3(-0.5f), glm::vec3(0.5f), 4.0 / 3.0 * kPi * 0.125, 0.1},
        {"Cylinder", [] { return Mesh::Cylinder(); }, glm::vec3(-0.5f), glm::vec3(0.5f), kPi * 0.25, 0.03},
        {"Capsule", [] { return Mesh::Capsule(); }, {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f},
         kPi * 0.0625 * 0.5 + 4.0 / 3.0 * kPi * 0.015625, 0.06},
        {"CapsuleIsSphere", [] { return Mesh::Capsule(0.5f, 1.0f); }, glm::vec3(-0.5f), glm::vec3(0.5f),
         4.0 / 3.0 * kPi * 0.125, 0.1},
        {"Cone", [] { return Mesh::Cone(); }, glm::vec3(-0.5f), glm::vec3(0.5f), kPi * 0.25 / 3.0, 0.03},
        {"Torus", [] { return Mesh::Torus(); }, {-0.5f, -0.125f, -0.5f}, {0.5f, 0.125f, 0.5f},
         2.0 * kPi * kPi * 0.375 * 0.125 * 0.125, 0.15},
        {"RoundedBox", [] { return Mesh::RoundedBox(); }, glm::vec3(-0.5f), glm::vec3(0.5f),
         0.512 + 0.2 * 3 * 0.64 + kPi * 0.01 * 2.4 + 4.0 / 3.0 * kPi * 0.001, 0.01},
        {"RoundedBoxFullyRound", [] { return Mesh::RoundedBox(glm::vec3(1.0f), 0.5f, 4); }, glm::vec3(-0.5f),
         glm::vec3(0.5f), 4.0 / 3.0 * kPi * 0.125, 0.05},
        {"Dome",
         [] {
             MeshBuilder b;
             // The expected volume is half a sphere's. As it is above zero the dome must also pass
             // the watertight check, so its underside has to be closed.
             b.Add(DomeShape{});
             return b.Build();
         },
         {-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}, 2.0 / 3.0 * kPi * 0.125, 0.1},
        {"SquarePrism",
         [] {
             MeshBuilder b;
             // Four segments turn the cylinder into a square prism. The radius reaches the
             // corners, so 0.707 gives sides of length 1, and the turn of 45 degrees lines them up
             // with the axes to meet the bounds of 0.5.
             b.Add(CylinderShape{.radius = std::numbers::sqrt2_v<float> * 0.5f, .segments = 4,
                                 .angle = std::numbers::pi_v<float> / 4});
             return b.Build();
         },
         glm::vec3(-0.5f), glm::vec3(0.5f), 1.0, 1e-5},
        {"Plane", [] { return Mesh::Plane({2, 3}, 4, 2); }, {-1, 0, -1.5f}, {1, 0, 1.5f}, 0, 0},
        {"Quad", [] { return Mesh::Quad(); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0, 0},
    };
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsWellFormedWithExpectedBoundsAndOutwardFaces) {
    const PrimitiveCase& c = GetParam();
    for (Shading shading : {Shading::Smooth, Shading::Flat}) {
        SCOPED_TRACE(shading == Shading::Flat ? "flat" : "smooth");
        MeshBuilder builder(shading);
        // A finished mesh goes in here, not a shape description, so flat shading has to rework
        // normals and vertices that already exist.
        builder.Add(c.make());
        const Mesh mesh = builder.Build();
        ASSERT_TRUE(WellFormed(mesh));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.GetBounds().min[axis], c.min[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(mesh.GetBounds().max[axis], c.max[axis], 1e-5f) << "axis " << axis;
        }
        // Zero marks the open surfaces, plane and quad, which enclose nothing and cannot be
        // watertight.
        if (c.volume > 0.0) {
            EXPECT_TRUE(Watertight(mesh));
            const double volume = SignedVolume(mesh);
            // Flat facets cut inside a curved surface, so the volume may fall short but not exceed
            // the smooth one. For the sphere, about 0.5236 with tolerance 0.1, it must lie between
            // 0.471 and 0.524. Inward faces give a negative volume and fail the lower limit.
            EXPECT_LE(volume, c.volume * (1.0 + 1e-5));
            EXPECT_GE(volume, c.volume * (1.0 - c.tolerance));
        }
    }
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Mesh, PrimitiveTest, ::testing::ValuesIn(Primitives()),
                         [](const auto& info) { return info.param.name; });

TEST(MeshPrimitive, OpenSurfacesFaceTheirDocumentedSide) {
    for (const auto& [mesh, facing] : {std::pair{Mesh::Plane({1, 1}, 3, 3), glm::vec3(0, 1, 0)},
                                       std::pair{Mesh::Quad(), glm::vec3(0, 0, 1)}}) {
        const auto& p = mesh.Positions();
        const auto& idx = mesh.Indices();
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            // The cross product of two edges depends on the order of the corners, so this checks
            // the winding itself and not the stored normals.
            const glm::vec3 face = glm::normalize(glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]));
            EXPECT_NEAR(glm::dot(face, facing), 1.0f, 1e-5f);
        }
    }
}

TEST(MeshBuilder, FlatShadingGivesFaceNormalsAndSharesVerticesWithinAFace) {
    MeshBuilder flat(Shading::Flat);
    flat.Add(BoxShape{});
    EXPECT_EQ(flat.Build().VertexCount(), 24u);  // quads keep four corners, not six

    // Build emptied the builder, so the box is gone and the next mesh holds just the sphere and
    // the cylinder.
    flat.Add(SphereShape{.segments = 8, .rings = 4});
    flat.Add(CylinderShape{.segments = 6});
    const Mesh mesh = flat.Build();
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& idx = mesh.Indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3 face = glm::normalize(glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]));
        for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, n[idx[i + k]]), 0.9999f) << "triangle " << i / 3;
    }
    // The hexagonal caps are single faces: 7 vertices each, not 18.
    MeshBuilder cap(Shading::Flat);
    cap.Add(CylinderShape{.segments = 6});
    // Six side quads of four corners make 24, and two caps of a centre and six rim points make 14,
    // 38 in all.
    EXPECT_EQ(cap.Build().VertexCount(), 6u * 4u + 2u * 7u);
}

TEST(MeshBuilder, PartsAreTransformedColouredAndIndexedIntoOneMesh) {
    MeshBuilder builder;
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 0.5f);
    builder.Add(BoxShape{}, glm::translate(glm::mat4(1.0f), {3, 0, 0}), red);
    // Non-uniform scale and rotation: normals must follow the inverse transpose.
    const glm::mat4 skew = glm::scale(glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, 2, 3))), {1, 4, 0.5f});
    builder.Add(SphereShape{}, skew, blue);
    const Mesh mesh = builder.Build();
    ASSERT_TRUE(WellFormed(mesh));
    EXPECT_TRUE(Watertight(mesh));
    // The box adds 1. The scale multiplies volume by 1 x 4 x 0.5 = 2 and the rotation leaves it
    // alone, so the sphere counts twice.
    EXPECT_NEAR(SignedVolume(mesh), 1.0 + 2.0 * SignedVolume(Mesh::Sphere()), 1e-3);
    // The moved box ends at 3 + 0.5. The sphere, radius 0.5 stretched by at most 4, stays within 2
    // of the origin and cannot reach it.
    EXPECT_NEAR(mesh.GetBounds().max.x, 3.5f, 1e-5f);
    // Parts are appended in the order they were added, so the first vertex is the box's and the
    // last the sphere's.
    EXPECT_EQ(mesh.Colors().front(), red);
    EXPECT_EQ(mesh.Colors().back(), blue);
    EXPECT_EQ(builder.VertexCount(), 0u) << "Build hands the mesh over and starts afresh";
}

TEST(MeshBuilder, MirroringKeepsFrontFacesOutward) {
    // The three scales have determinants -1, -2 and -1. Each turns a shape inside out unless the
    // corner order of its triangles is swapped too, which must hold for shapes, for added meshes
    // and for Mesh::Transform.
    for (const glm::vec3 scale : {glm::vec3(-1, 1, 1), glm::vec3(1, -2, 1), glm::vec3(-1, -1, -1)}) {
        MeshBuilder builder(Shading::Flat);
        builder.Add(CapsuleShape{}, glm::scale(glm::mat4(1.0f), scale));
        builder.Add(Mesh::Torus(), glm::scale(glm::mat4(1.0f), scale));
        const Mesh mesh = builder.Build();
        EXPECT_TRUE(WellFormed(mesh));
        EXPECT_GT(SignedVolume(mesh), 0.0);
        Mesh moved = Mesh::Cone();
        moved.Transform(glm::scale(glm::mat4(1.0f), scale));
        EXPECT_TRUE(WellFormed(moved));
        EXPECT_GT(SignedVolume(moved), 0.0);
    }
}

TEST(MeshBuilder, AddingAMeshKeepsItsColoursUnlessTold) {
    MeshBuilder part;
    part.Add(BoxShape{}, glm::mat4(1.0f), {0, 1, 0, 1});
    const Mesh green = part.Build();
    MeshBuilder builder;
    builder.Add(green);
    builder.Add(green, glm::mat4(1.0f), glm::vec4(1, 1, 0, 1));
    const Mesh mesh = builder.Build();
    EXPECT_EQ(mesh.Colors()[0], glm::vec4(0, 1, 0, 1));
    // The second copy starts right after the first, at the index equal to the part's vertex count.
    EXPECT_EQ(mesh.Colors()[green.VertexCount()], glm::vec4(1, 1, 0, 1));
}

TEST(MeshBuilder, PolygonsWindAsGiven) {
    MeshBuilder builder;
    const glm::vec3 pentagon[] = {{0, 0, 0}, {1, 0, 0}, {1.3f, 1, 0}, {0.5f, 1.6f, 0}, {-0.3f, 1, 0}};
    builder.AddPolygon(pentagon, glm::vec4(1.0f));
    builder.AddTriangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, glm::vec4(1.0f));  // clockwise seen from +Z
    const Mesh mesh = builder.Build();
    ASSERT_TRUE(WellFormed(mesh));
    // Five corners need three triangles, and the single one makes four.
    EXPECT_EQ(mesh.TriangleCount(), 4u);
    EXPECT_EQ(mesh.Normals().front(), glm::vec3(0, 0, 1));
    EXPECT_EQ(mesh.Normals().back(), glm::vec3(0, 0, -1));
}

TEST(MeshBuilder, OutOfRangeShapeParametersAreClampedWithAWarning) {
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    MeshBuilder builder;
    builder.Add(SphereShape{.radius = -1.0f, .segments = 1, .rings = 0});
    builder.Add(TorusShape{.segments = -5, .sides = 2});
    const Mesh mesh = builder.Build();
    // The sink writes to a local vector by reference, so it must be removed before that vector
    // goes out of scope.
    Log::RemoveSink(sink);
    EXPECT_TRUE(WellFormed(mesh));
    EXPECT_GE(warnings.size(), 4u);
    EXPECT_NEAR(mesh.GetBounds().max.y, 1.0f, 1e-5f) << "negative radius taken as its size";
}

TEST(Mesh, EveryChangeGivesAVersionNoMeshHadBefore) {
    std::set<std::uint64_t> seen;
    Mesh a, b;
    EXPECT_EQ(a.Version(), 0u);
    // Inserting into a set reports false for a value already there, so a version reused by either
    // mesh fails here.
    auto record = [&](const Mesh& m) { EXPECT_TRUE(seen.insert(m.Version()).second); };
    const auto v0 = a.AddVertex({0, 0, 0}, {0, 0, 1});
    record(a);
    const auto v1 = a.AddVertex({1, 0, 0}, {0, 0, 1});
    const auto v2 = a.AddVertex({0, 1, 0}, {0, 0, 1});
    a.AddTriangle(v0, v1, v2);
    record(a);
    b = Mesh::Cube();
    record(b);
    a.SetColor({1, 0, 0, 1});
    record(a);
    a.Transform(glm::translate(glm::mat4(1.0f), {0, 0, 2}));
    record(a);
    EXPECT_FLOAT_EQ(a.GetBounds().min.z, 2.0f);
    // Edit hands out the raw arrays, so both the version and the bounds have to be renewed after
    // the callback.
    a.Edit([](MeshData& d) { d.positions[0].x = -4.0f; });
    record(a);
    EXPECT_FLOAT_EQ(a.GetBounds().min.x, -4.0f) << "bounds follow an edit";
    a.Clear();
    record(a);
    EXPECT_TRUE(a.GetBounds().IsEmpty());
}

TEST(Mesh, MalformedDataIsLoggedAndRepaired) {
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    MeshData data;
    data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    data.normals = {{0, 0, 1}};
    // Of these seven indices, 0 1 2 is a good triangle, 0 2 7 names a vertex beyond the three
    // present, and the last 1 belongs to no triangle. Only the first survives.
    data.indices = {0, 1, 2, 0, 2, 7, 1};
    Mesh mesh(std::move(data));
    // Vertex 3 does not exist, so this triangle is refused and the index list stays as it was.
    mesh.AddTriangle(0, 1, 3);
    Log::RemoveSink(sink);
    EXPECT_EQ(mesh.Validate(), "");
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.Colors().size(), 3u);
    // Warnings are not counted per fault: short normals, a bad index, a leftover index and the
    // refused triangle give two lines together.
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
