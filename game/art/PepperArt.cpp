#include "game/art/PepperArt.h"

#include "engine/render/MeshBuilder.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

#include <glm/vec3.hpp>

#include <cmath>

namespace bulwark::art {

using engine::BoxShape;
using engine::ConeShape;
using engine::CylinderShape;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Shading;
using engine::SphereShape;
using engine::TorusShape;

namespace {

// The chili's body: a row of overlapping spheres along a gentle arc, fattest near the stalk
// and tapering to the tip, lighter at the top.
void AddChili(MeshBuilder& b, const glm::mat4& place, float length) {
    constexpr int kBeads = 9;
    for (int i = 0; i < kBeads; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kBeads - 1);  // 0 at the stalk, 1 at the tip
        const float y = length * (0.5f - t);
        const float x = 0.35f * length * t * t;  // the curl towards the tip
        const float r = 0.55f * (1.0f - 0.8f * t * t) + 0.08f;
        const glm::vec4 colour = Mix(Rgb(235, 45, 35), Rgb(170, 20, 25), t);
        b.Add(SphereShape{.radius = r, .segments = 10, .rings = 6}, place * At({x, y, 0.0f}), colour);
    }
    // A soft highlight on the shoulder.
    b.Add(SphereShape{.radius = 0.22f, .segments = 6, .rings = 3}, place * At({-0.25f, 0.45f * length, 0.38f}), Rgb(255, 150, 120));
    // The green calyx and stalk.
    const float top = 0.5f * length + 0.35f;
    b.Add(CylinderShape{.radius = 0.5f, .height = 0.22f, .segments = 7, .topScale = 0.6f}, place * At({0.0f, top, 0.0f}), Rgb(70, 150, 45));
    b.Add(CylinderShape{.radius = 0.12f, .height = 0.7f, .segments = 5, .topScale = 0.7f},
          place * At({0.1f, top + 0.4f, 0.0f}) * RotZ(-20.0f), Rgb(55, 125, 40));
}

}  // namespace

Mesh PepperBombModel() {
    MeshBuilder b(Shading::Flat);
    const float length = 2.6f;
    AddChili(b, glm::mat4(1.0f), length);
    // The fuse from the stalk's end and its spark.
    const float top = 0.5f * length + 0.35f;
    b.Add(CylinderShape{.radius = 0.05f, .height = 0.5f, .segments = 4}, At({0.35f, top + 0.9f, 0.0f}) * RotZ(-35.0f), Rgb(200, 170, 120));
    b.Add(SphereShape{.radius = 0.2f, .segments = 6, .rings = 3}, At({0.55f, top + 1.15f, 0.0f}), Rgb(255, 225, 70));
    b.Add(SphereShape{.radius = 0.11f, .segments = 4, .rings = 2}, At({0.55f, top + 1.15f, 0.0f}), Rgb(255, 255, 220));
    return b.Build();
}

Mesh PepperMarkerModel(float radius) {
    MeshBuilder b(Shading::Flat);
    const glm::vec4 red = Rgb(235, 40, 30);
    const glm::vec4 dark = Rgb(150, 20, 20);
    const float lift = 0.06f;
    b.Add(TorusShape{.radius = radius, .tube = 0.22f, .segments = 48, .sides = 4}, At({0, lift, 0}), red);
    b.Add(TorusShape{.radius = radius * 0.55f, .tube = 0.14f, .segments = 36, .sides = 4}, At({0, lift, 0}), dark);
    // The cross-hair: four bars pointing in, leaving the centre open for the dot.
    for (int i = 0; i < 4; ++i) {
        const float a = 90.0f * static_cast<float>(i);
        b.Add(BoxShape{.size = {0.35f, 0.08f, radius * 0.5f}}, RotY(a) * At({0, lift, radius * 0.55f}), red);
    }
    b.Add(CylinderShape{.radius = 0.6f, .height = 0.08f, .segments = 12}, At({0, lift, 0}), red);
    return b.Build();
}

Mesh PepperStandModel() {
    MeshBuilder b(Shading::Flat);
    // A little wooden crate with the chili standing on it.
    b.Add(BoxShape{.size = {1.8f, 0.9f, 1.8f}}, At({0, 0.45f, 0}), Rgb(160, 105, 55));
    b.Add(BoxShape{.size = {1.9f, 0.14f, 1.9f}}, At({0, 0.9f, 0}), Rgb(125, 80, 40));
    AddChili(b, At({0, 2.05f, 0}) * RotZ(12.0f) * Scale(glm::vec3(0.75f)), 2.2f);
    return b.Build();
}

Mesh AimMarkerModel() {
    MeshBuilder b(Shading::Flat);
    const glm::vec4 red = Rgb(240, 50, 40);
    const glm::vec4 white = Rgb(250, 250, 245);
    b.Add(TorusShape{.radius = 1.0f, .tube = 0.12f, .segments = 24, .sides = 4}, glm::mat4(1.0f), red);
    for (int i = 0; i < 4; ++i) {
        const float a = 90.0f * static_cast<float>(i) + 45.0f;
        b.Add(BoxShape{.size = {0.16f, 0.1f, 0.6f}}, RotY(a) * At({0, 0, 1.15f}), white);
    }
    b.Add(SphereShape{.radius = 0.18f, .segments = 6, .rings = 3}, glm::mat4(1.0f), red);
    b.Add(ConeShape{.radius = 0.3f, .height = 0.7f, .segments = 6}, At({0, -1.4f, 0}) * RotX(180.0f), red);
    return b.Build();
}

}  // namespace bulwark::art
