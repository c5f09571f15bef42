/*
 * Builds the potted sunflower as low-poly, flat-shaded meshes from cylinders, spheres and rings.
 * The pot and stem are modelled standing on the ground, while the head is modelled around its own
 * origin so that it can turn there. Both sides share kSunflowerHeadHeight: the stem grows exactly
 * to it, and the one-piece plant lifts the head by it.
 */
#include "game/art/SunflowerArt.h"

#include "engine/render/MeshBuilder.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

namespace bulwark::art {

using engine::CylinderShape;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Shading;
using engine::SphereShape;
using engine::TorusShape;

Mesh SunflowerStemModel() {
    MeshBuilder b(Shading::Flat);
    const glm::vec4 clay = Rgb(200, 105, 60), rim = Rgb(170, 85, 50), soil = Rgb(90, 60, 40);
    b.Add(CylinderShape{.radius = 0.55f, .height = 0.8f, .segments = 12, .topScale = 1.3f}, At({0, 0.4f, 0}), clay);
    b.Add(TorusShape{.radius = 0.72f, .tube = 0.1f, .segments = 12, .sides = 4}, At({0, 0.8f, 0}), rim);
    b.Add(CylinderShape{.radius = 0.66f, .height = 0.05f, .segments = 12}, At({0, 0.76f, 0}), soil);
    const glm::vec4 stem = Rgb(70, 150, 55), leaf = Rgb(95, 185, 70);
    // The stem runs from 0.75, just under the soil's top, to the head height: 3.0 gives a length
    // of 2.25 centred on 1.875.
    b.Add(CylinderShape{.radius = 0.09f, .height = kSunflowerHeadHeight - 0.75f, .segments = 6, .topScale = 0.8f},
          At({0, 0.75f + (kSunflowerHeadHeight - 0.75f) * 0.5f, 0}), stem);
    // Two leaves, one each side, on their way up.
    b.Add(SphereShape{.radius = 0.5f, .segments = 8, .rings = 4}, At({0.42f, 1.6f, 0.05f}) * RotZ(-35.0f) * Scale({1.0f, 0.22f, 0.5f}), leaf);
    b.Add(SphereShape{.radius = 0.45f, .segments = 8, .rings = 4}, At({-0.38f, 2.1f, 0.05f}) * RotZ(35.0f) * Scale({1.0f, 0.22f, 0.5f}),
          Shade(leaf, 0.9f));
    return b.Build();
}

Mesh SunflowerHeadModel() {
    MeshBuilder b(Shading::Flat);
    const glm::mat4 face = RotX(-15.0f);  // looks a little up, towards the camera above
    const glm::vec4 petal = Rgb(255, 205, 40), petalDark = Rgb(245, 170, 25);
    // Keep this even: petals alternate front and back, so an odd count would put two front petals
    // side by side where the ring closes.
    constexpr int kPetals = 14;
    for (int k = 0; k < kPetals; ++k) {
        const float angle = 360.0f * static_cast<float>(k) / static_cast<float>(kPetals);
        // Each petal an ellipsoid pointing out from the centre; every other one sits behind.
        const float z = k % 2 == 0 ? 0.0f : -0.06f;
        // Read the matrices from right to left: flatten, push outwards, spin into place, then tilt
        // the head. A petal spans 0.22 to 1.22 from the centre, so the 0.55 disc hides its inner
        // end.
        b.Add(SphereShape{.radius = 0.5f, .segments = 8, .rings = 4},
              face * RotZ(angle) * At({0.0f, 0.72f, z}) * Scale({0.5f, 1.0f, 0.16f}), k % 2 == 0 ? petal : petalDark);
    }
    b.Add(CylinderShape{.radius = 0.55f, .height = 0.2f, .segments = 14}, face * At({0, 0, 0.06f}) * RotX(90.0f), Rgb(110, 70, 35));
    b.Add(CylinderShape{.radius = 0.36f, .height = 0.22f, .segments = 12}, face * At({0, 0, 0.08f}) * RotX(90.0f), Rgb(80, 50, 25));
    // Two eyes and a smile make it friendly from the board.
    const glm::vec4 ink = Rgb(40, 25, 15);
    for (float x : {-0.16f, 0.16f})
        b.Add(SphereShape{.radius = 0.06f, .segments = 6, .rings = 3}, face * At({x, 0.1f, 0.2f}), ink);
    // The squash comes before the turn upright, so it halves the ring's height and leaves its
    // width.
    b.Add(TorusShape{.radius = 0.16f, .tube = 0.03f, .segments = 10, .sides = 3}, face * At({0, -0.08f, 0.19f}) * RotX(90.0f) * Scale({1.0f, 1.0f, 0.5f}),
          ink);
    return b.Build();
}

Mesh SunflowerModel() {
    MeshBuilder b(Shading::Flat);
    b.Add(SunflowerStemModel());
    b.Add(SunflowerHeadModel(), At({0.0f, kSunflowerHeadHeight, 0.0f}));
    return b.Build();
}

}  // namespace bulwark::art
