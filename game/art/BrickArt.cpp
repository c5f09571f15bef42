/*
 * Builds the brick meshes, the block for the hit flash and the two pieces of a gold streak.
 * BrickModel takes its body colour from BrickColor, derives a lighter and a darker tone from it,
 * lays down the block common to all looks and then adds the parts of the chosen look. Each
 * function fills its own builder, so no state passes between calls.
 */
#include "game/art/BrickArt.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/Shapes.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

#include <cmath>
#include <vector>

namespace bulwark::art {

using engine::BoxShape;
using engine::CylinderShape;
using engine::Mesh;
using engine::MeshBuilder;
using engine::RoundedBoxShape;
using engine::Shading;
using engine::SphereShape;

glm::vec4 BrickColor(BrickLook look) {
    switch (look) {
        case BrickLook::Normal: return Rgb(236, 142, 52);
        case BrickLook::Star: return Rgb(74, 118, 222);
        case BrickLook::Big: return Rgb(150, 86, 200);
        case BrickLook::High: return Rgb(48, 170, 150);
        case BrickLook::Holiday: return Rgb(214, 38, 38);
    }
    // Reached only when the enum holds a value outside the listed looks, such as one cast from an
    // integer; it then gets the normal orange.
    return Rgb(236, 142, 52);
}

namespace {

const glm::vec4 kGold = Rgb(255, 214, 72);

// A flat five-pointed star in the XY plane (facing +z), radius `r`, as a fan of triangles.
void AddStar(MeshBuilder& b, const glm::mat4& at, float r, const glm::vec4& color) {
    std::vector<glm::vec3> rim;
    // Ten points 36 degrees apart, starting at the top: even ones are tips at r, odd ones notches
    // at 0.45 r.
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
        const float radius = (i % 2 == 0) ? r : r * 0.45f;
        rim.push_back(glm::vec3(at * glm::vec4(std::cos(a) * radius, std::sin(a) * radius, 0.0f, 1.0f)));
    }
    const glm::vec3 centre = glm::vec3(at * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // The modulo closes the fan: the last triangle joins rim point 9 to point 0.
    for (int i = 0; i < 10; ++i) b.AddTriangle(centre, rim[static_cast<std::size_t>(i)], rim[static_cast<std::size_t>((i + 1) % 10)], color);
}

}  // namespace

Mesh BrickModel(BrickLook look) {
    const glm::vec4 body = BrickColor(look);
    const glm::vec4 light = Mix(body, glm::vec4(1.0f), 0.35f);
    const glm::vec4 dark = Mix(body, Rgb(30, 20, 30), 0.45f);
    MeshBuilder b(Shading::Flat);
    b.Add(RoundedBoxShape{.size = glm::vec3(1.0f), .radius = 0.08f, .segments = 1}, glm::mat4(1.0f), body);
    // The lighter top plate and a dark frame round the front face, where the number reads.
    b.Add(BoxShape{.size = {0.8f, 0.02f, 0.8f}}, At({0.0f, 0.5f, 0.0f}), light);
    // Half of each strip is sunk in the block, so 0.01 shows in front. Its outer edge at 0.39 +
    // 0.03 = 0.42 ends where the 0.08 bevel begins.
    b.Add(BoxShape{.size = {0.84f, 0.06f, 0.02f}}, At({0.0f, 0.39f, 0.5f}), dark);
    b.Add(BoxShape{.size = {0.84f, 0.06f, 0.02f}}, At({0.0f, -0.39f, 0.5f}), dark);
    switch (look) {
        case BrickLook::Star:
            // RotX(-90) turns the star's +z face up. The plate ends at y = 0.51, so 0.515 keeps
            // the star just above it and the surfaces do not fight for depth.
            AddStar(b, At({0.0f, 0.515f, 0.0f}) * RotX(-90.0f), 0.34f, kGold);
            break;
        case BrickLook::Big:
            for (float x : {-0.25f, 0.25f})
                for (float z : {-0.25f, 0.25f})
                    b.Add(CylinderShape{.radius = 0.1f, .height = 0.06f, .segments = 6}, At({x, 0.5f, z}), light);
            break;
        case BrickLook::High:
            // At 1.02 wide the band stands 0.01 proud of each side instead of sharing a plane with
            // it.
            b.Add(BoxShape{.size = {1.02f, 0.05f, 1.02f}}, At({0.0f, 0.0f, 0.0f}), dark);
            break;
        case BrickLook::Holiday:
            // A gold lantern on the top: a bead on a short cord between two caps.
            b.Add(SphereShape{.radius = 0.2f, .segments = 8, .rings = 4}, At({0.0f, 0.62f, 0.0f}), kGold);
            b.Add(CylinderShape{.radius = 0.12f, .height = 0.05f, .segments = 6}, At({0.0f, 0.5f, 0.0f}), dark);
            b.Add(BoxShape{.size = {1.02f, 0.06f, 1.02f}}, At({0.0f, -0.2f, 0.0f}), kGold);
            break;
        case BrickLook::Normal: break;
    }
    return b.Build();
}

Mesh BrickFlashModel() {
    MeshBuilder b(Shading::Flat);
    b.Add(BoxShape{.size = glm::vec3(1.0f)}, glm::mat4(1.0f), glm::vec4(1.0f));
    return b.Build();
}

Mesh GoldGlowModel() {
    MeshBuilder b(Shading::Flat);
    // Three stacked discs, the widest faintest, for a soft edge.
    b.Add(CylinderShape{.radius = 0.5f, .height = 0.01f, .segments = 20}, glm::mat4(1.0f), Rgb(255, 200, 60, 0.35f));
    // Each disc is raised by its own thickness, 0.01, so the discs stack without overlapping.
    b.Add(CylinderShape{.radius = 0.34f, .height = 0.01f, .segments = 20}, At({0.0f, 0.01f, 0.0f}), Rgb(255, 220, 90, 0.6f));
    b.Add(CylinderShape{.radius = 0.18f, .height = 0.01f, .segments = 16}, At({0.0f, 0.02f, 0.0f}), Rgb(255, 245, 180, 0.9f));
    return b.Build();
}

Mesh StreakHeadModel() {
    MeshBuilder b(Shading::Flat);
    b.Add(SphereShape{.radius = 0.28f, .segments = 8, .rings = 4}, glm::mat4(1.0f), Rgb(255, 236, 140));
    return b.Build();
}

}  // namespace bulwark::art
