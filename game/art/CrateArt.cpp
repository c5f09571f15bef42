#include "game/art/CrateArt.h"

#include "engine/render/MeshBuilder.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

namespace bulwark::art {

using engine::BoxShape;
using engine::CylinderShape;
using engine::Mesh;
using engine::MeshBuilder;
using engine::RoundedBoxShape;
using engine::Shading;

namespace {

// A diagonal plank across one face of a cube of `edge`, drawn just proud of that face.
void Brace(MeshBuilder& b, const glm::mat4& face, float edge, const glm::vec4& color) {
    b.Add(BoxShape{{0.1f * edge, edge * 1.2f, 0.06f}}, face * RotZ(45.0f), color);
}

}  // namespace

Mesh CrateModel() {
    MeshBuilder b(Shading::Flat);
    const float e = 2.2f;
    const glm::vec4 wood = Rgb(196, 138, 72), plank = Rgb(150, 98, 48), iron = Rgb(92, 96, 108);
    b.Add(BoxShape{{e, e, e}}, At({0, e * 0.5f, 0}), wood);
    // A frame of darker planks round every edge.
    const float t = 0.24f;
    for (float y : {t * 0.5f, e - t * 0.5f})
        for (float z : {-e * 0.5f, e * 0.5f}) b.Add(BoxShape{{e + 0.04f, t, t}}, At({0, y, z}), plank);
    for (float y : {t * 0.5f, e - t * 0.5f})
        for (float x : {-e * 0.5f, e * 0.5f}) b.Add(BoxShape{{t, t, e + 0.04f}}, At({x, y, 0}), plank);
    for (float x : {-e * 0.5f, e * 0.5f})
        for (float z : {-e * 0.5f, e * 0.5f}) b.Add(BoxShape{{t, e, t}}, At({x, e * 0.5f, z}), plank);
    // Cross braces on the front, the sides and the top.
    const float half = e * 0.5f + 0.03f;
    Brace(b, At({0, e * 0.5f, half}), e, plank);
    Brace(b, At({half, e * 0.5f, 0}) * RotY(90.0f), e, plank);
    Brace(b, At({-half, e * 0.5f, 0}) * RotY(-90.0f), e, plank);
    Brace(b, At({0, e + 0.03f, 0}) * RotX(-90.0f), e, plank);
    // Iron corner caps.
    for (float x : {-1.0f, 1.0f})
        for (float y : {0.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                b.Add(BoxShape{{0.34f, 0.34f, 0.34f}}, At({x * e * 0.5f, y * e, z * e * 0.5f}), iron);
    return b.Build();
}

Mesh BigCrateModel() {
    MeshBuilder b(Shading::Flat);
    const float w = 3.0f, d = 2.3f, h = 1.7f;
    const glm::vec4 wood = Rgb(168, 92, 48), lid = Rgb(186, 106, 56), gold = Rgb(250, 200, 60),
                    darkGold = Rgb(210, 150, 30), keyhole = Rgb(50, 30, 20);
    b.Add(RoundedBoxShape{.size = {w, h, d}, .radius = 0.08f, .segments = 1}, At({0, h * 0.5f, 0}), wood);
    // The lid: a half drum lying along x.
    b.Add(CylinderShape{.radius = d * 0.5f, .height = w, .segments = 14}, At({0, h, 0}) * RotZ(90.0f), lid);
    // Gold bands over body and lid, and a rim where the lid meets the body.
    for (float x : {-w * 0.36f, w * 0.36f}) {
        b.Add(BoxShape{{0.28f, h + 0.02f, d + 0.06f}}, At({x, h * 0.5f, 0}), gold);
        b.Add(CylinderShape{.radius = d * 0.5f + 0.04f, .height = 0.28f, .segments = 14}, At({x, h, 0}) * RotZ(90.0f), gold);
    }
    b.Add(BoxShape{{w + 0.06f, 0.16f, d + 0.06f}}, At({0, h - 0.02f, 0}), darkGold);
    b.Add(BoxShape{{w + 0.06f, 0.16f, d + 0.06f}}, At({0, 0.08f, 0}), darkGold);
    // The lock on the front, half on the lid.
    b.Add(RoundedBoxShape{.size = {0.7f, 0.8f, 0.22f}, .radius = 0.08f, .segments = 1}, At({0, h - 0.05f, d * 0.5f + 0.1f}), gold);
    b.Add(CylinderShape{.radius = 0.1f, .height = 0.06f, .segments = 8}, At({0, h + 0.02f, d * 0.5f + 0.22f}) * RotX(90.0f),
          keyhole);
    b.Add(BoxShape{{0.07f, 0.2f, 0.06f}}, At({0, h - 0.14f, d * 0.5f + 0.22f}), keyhole);
    // Gold corner studs.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) b.Add(BoxShape{{0.3f, 0.3f, 0.3f}}, At({x * w * 0.5f, 0.15f, z * d * 0.5f}), darkGold);
    return b.Build();
}

}  // namespace bulwark::art
