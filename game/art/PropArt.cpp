/*
 * Builds the board and field props from simple boxes, cylinders, tori and a dome, and the star
 * from raw triangles. Each model function fills its own flat-shaded builder and returns the built
 * mesh, so the functions share no state and can be called in any order. In a placement matrix the
 * rightmost factor acts first: a part is turned about its own centre, then moved. Surface details
 * stand slightly proud of what they sit on, because coplanar faces of different colours would
 * flicker.
 */
#include "game/art/PropArt.h"

#include "engine/render/MeshBuilder.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

#include <array>
#include <cmath>

namespace bulwark::art {

using engine::BoxShape;
using engine::CylinderShape;
using engine::DomeShape;
using engine::Mesh;
using engine::MeshBuilder;
using engine::RoundedBoxShape;
using engine::Shading;
using engine::TorusShape;

namespace {

void Tile(MeshBuilder& b, const glm::vec4& rim, const glm::vec4& plate) {
    // Slightly less than a full slot, 3.68 of 4 units, so tiles laid one slot apart keep a 0.32
    // gap.
    const float edge = kSlotSize * 0.92f;
    b.Add(RoundedBoxShape{.size = {edge, 0.4f, edge}, .radius = 0.15f, .segments = 1}, At({0, -0.2f, 0}), rim);
    // Centred on the tile's top face, so the plate is half sunk and rises only 0.03 above y = 0.
    b.Add(BoxShape{{edge * 0.82f, 0.06f, edge * 0.82f}}, At({0, 0.0f, 0}), plate);
}

}  // namespace

Mesh SlotModel() {
    MeshBuilder b(Shading::Flat);
    Tile(b, Rgb(120, 125, 135), Rgb(175, 185, 195));
    return b.Build();
}

Mesh LockedBaseModel() {
    MeshBuilder b(Shading::Flat);
    Tile(b, Rgb(70, 70, 80), Rgb(100, 100, 110));
    // The padlock stands upright facing the camera.
    const glm::vec4 brass = Rgb(230, 175, 50);
    b.Add(RoundedBoxShape{.size = {1.2f, 1.0f, 0.45f}, .radius = 0.1f, .segments = 1}, At({0, 0.55f, 0}), brass);
    // The ring is centred on the body's top at y = 1.05, which hides its lower half and leaves an
    // arch as the shackle.
    b.Add(TorusShape{.radius = 0.38f, .tube = 0.09f, .segments = 12, .sides = 4}, At({0, 1.05f, 0}) * RotX(90.0f),
          Rgb(180, 185, 195));
    b.Add(CylinderShape{.radius = 0.1f, .height = 0.06f, .segments = 8}, At({0, 0.62f, 0.23f}) * RotX(90.0f), Rgb(40, 30, 20));
    b.Add(BoxShape{{0.07f, 0.2f, 0.06f}}, At({0, 0.48f, 0.23f}), Rgb(40, 30, 20));
    return b.Build();
}

Mesh BarrierModel(float width) {
    MeshBuilder b(Shading::Flat);
    const glm::vec4 wood = Rgb(150, 100, 55), darkWood = Rgb(105, 70, 40), iron = Rgb(90, 95, 105);
    // About one post per 2.5 units, plus the closing one: width 20 gives 9. The minimum of 2 keeps
    // the division by posts - 1 below from dividing by zero.
    const int posts = std::max(2, static_cast<int>(std::round(width / 2.5f)) + 1);
    for (int k = 0; k < posts; ++k) {
        const float x = -width * 0.5f + width * static_cast<float>(k) / static_cast<float>(posts - 1);
        const float h = (k % 2 == 0) ? 2.4f : 2.1f;
        b.Add(BoxShape{{0.42f, h, 0.42f}}, At({x, h * 0.5f, 0}), k % 2 == 0 ? wood : darkWood);
        // Four sides and a zero top scale make a pyramid. The 45 degree turn lines its edges up
        // with the post, and radius 0.3 gives sides of about 0.42, the post's own width.
        b.Add(CylinderShape{.radius = 0.3f, .height = 0.45f, .segments = 4, .topScale = 0.0f, .angle = glm::radians(45.0f)},
              At({x, h + 0.22f, 0}), Shade(wood, 1.15f));
    }
    for (float y : {0.7f, 1.6f}) {
        b.Add(BoxShape{{width, 0.28f, 0.2f}}, At({0, y, 0.25f}), darkWood);
        b.Add(BoxShape{{width, 0.08f, 0.22f}}, At({0, y, 0.26f}), iron);
    }
    return b.Build();
}

Mesh TrashCanModel() {
    MeshBuilder b(Shading::Flat);
    const glm::vec4 metal = Rgb(95, 130, 110), rib = Rgb(70, 100, 85);
    b.Add(CylinderShape{.radius = 0.7f, .height = 1.6f, .segments = 12, .topScale = 1.12f}, At({0, 0.8f, 0}), metal);
    for (float y : {0.4f, 0.85f, 1.3f}) {
        // The ring radius grows with y because the bin widens from 0.7 at the foot to 0.784 at the
        // top.
        b.Add(TorusShape{.radius = 0.7f + 0.09f * y, .tube = 0.045f, .segments = 12, .sides = 4}, At({0, y, 0}), rib);
    }
    b.Add(CylinderShape{.radius = 0.86f, .height = 0.14f, .segments = 12, .topScale = 0.9f}, At({0, 1.67f, 0}), Rgb(80, 115, 95));
    b.Add(TorusShape{.radius = 0.22f, .tube = 0.05f, .segments = 10, .sides = 4}, At({0, 1.74f, 0}) * RotX(90.0f), Rgb(60, 60, 65));
    // A recycling mark on the front.
    b.Add(BoxShape{{0.45f, 0.45f, 0.05f}}, At({0, 1.05f, 0.79f}) * RotX(-4.0f) * RotZ(45.0f), Rgb(230, 230, 220));
    return b.Build();
}

Mesh CoinModel() {
    MeshBuilder b(Shading::Flat);
    const glm::mat4 face = RotX(90.0f);  // the disc's axis Y turned onto Z
    b.Add(CylinderShape{.radius = 0.5f, .height = 0.12f, .segments = 16}, face, Rgb(240, 180, 30));
    b.Add(CylinderShape{.radius = 0.36f, .height = 0.16f, .segments = 16}, face, Rgb(255, 215, 70));
    // Each layer is 0.04 thicker than the one around it, so the bar shows on both faces as the
    // coin spins.
    b.Add(BoxShape{{0.1f, 0.4f, 0.2f}}, glm::mat4(1.0f), Rgb(220, 150, 20));
    return b.Build();
}

Mesh DiamondModel() {
    MeshBuilder b(Shading::Flat);
    constexpr int kPoints = 5;
    constexpr float kOuter = 0.5f, kInner = 0.22f, kDepth = 0.2f;
    std::array<glm::vec3, 2 * kPoints> rim{};
    for (int k = 0; k < 2 * kPoints; ++k) {
        // Starts at 90 degrees so that one tip points straight up; even points are tips, odd ones
        // the notches between them.
        const float a = glm::radians(90.0f + 36.0f * static_cast<float>(k));
        const float r = k % 2 == 0 ? kOuter : kInner;
        rim[static_cast<std::size_t>(k)] = {std::cos(a) * r, std::sin(a) * r, 0.0f};
    }
    const glm::vec3 front(0, 0, kDepth), back(0, 0, -kDepth);
    const glm::vec4 light = Rgb(140, 230, 255), deep = Rgb(60, 150, 255);
    for (std::size_t k = 0; k < rim.size(); ++k) {
        const glm::vec3& a = rim[k];
        // The modulo closes the outline: point 9 joins back to point 0.
        const glm::vec3& c = rim[(k + 1) % rim.size()];
        // Alternate facet tones make the gem sparkle as it turns.
        const glm::vec4& tone = k % 2 == 0 ? light : deep;
        b.AddTriangle(a, c, front, tone);
        // The rim points are swapped to reverse the winding, so that this facet faces -z.
        b.AddTriangle(c, a, back, Shade(tone, 0.8f));
    }
    return b.Build();
}

Mesh TombstoneModel() {
    MeshBuilder b(Shading::Flat);
    const glm::vec4 stone = Rgb(150, 155, 160), dark = Rgb(90, 95, 100);
    b.Add(DomeShape{.radius = 1.0f, .segments = 10, .rings = 2}, Scale({1.0f, 0.35f, 0.8f}), Rgb(100, 75, 50));
    b.Add(BoxShape{{1.2f, 1.3f, 0.32f}}, At({0, 0.95f, 0}), stone);
    // Radius 0.6 is half the slab's width and the centre lies on its top edge, so the upper half
    // forms a flush round head reaching y = 2.2.
    b.Add(CylinderShape{.radius = 0.6f, .height = 0.32f, .segments = 12}, At({0, 1.6f, 0}) * RotX(90.0f), stone);
    b.Add(BoxShape{{0.14f, 0.75f, 0.06f}}, At({0, 1.35f, 0.17f}), dark);
    b.Add(BoxShape{{0.5f, 0.14f, 0.06f}}, At({0, 1.5f, 0.17f}), dark);
    return b.Build();
}

}  // namespace bulwark::art
