/*
 * Builds small projectile meshes from coloured primitives, each function filling its own
 * MeshBuilder and returning the built mesh. The ball and bomb sit around the origin, the fire line
 * trails along -z behind its head, and the beam runs along +z.
 */
#include "game/art/ProjectileArt.h"

#include "engine/render/MeshBuilder.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

#include <glm/vec3.hpp>

namespace bulwark::art {

using engine::CylinderShape;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Shading;
using engine::SphereShape;

Mesh BallModel(const glm::vec4& color) {
    MeshBuilder b(Shading::Flat);
    b.Add(SphereShape{.radius = 0.3f, .segments = 10, .rings = 6}, glm::mat4(1.0f), color);
    return b.Build();
}

Mesh BombModel() {
    MeshBuilder b(Shading::Flat);
    b.Add(SphereShape{.radius = 0.45f, .segments = 10, .rings = 6}, glm::mat4(1.0f), Rgb(35, 35, 45));
    b.Add(CylinderShape{.radius = 0.15f, .height = 0.16f, .segments = 8}, At({0, 0.46f, 0}), Rgb(120, 120, 130));
    // The fuse leans towards +x, and the spark below is placed at its tilted upper end, so move
    // the two together.
    b.Add(CylinderShape{.radius = 0.035f, .height = 0.25f, .segments = 4}, At({0.04f, 0.62f, 0}) * RotZ(-15.0f), Rgb(200, 170, 120));
    b.Add(SphereShape{.radius = 0.08f, .segments = 4, .rings = 2}, At({0.08f, 0.76f, 0}), Rgb(255, 220, 60));
    return b.Build();
}

Mesh FireLineModel(float length, const glm::vec4& color) {
    MeshBuilder b(Shading::Flat);
    // Cylinders grow along Y; turned so that +Y points to -z, the bolt trails behind its head.
    const glm::mat4 back = RotX(-90.0f);
    // Shifting by half the length puts the wide end at the head: length 2 spans z 0 to -2, with
    // the radius narrowing from 0.2 to 0.03.
    b.Add(CylinderShape{.radius = 0.2f, .height = length, .segments = 6, .topScale = 0.15f}, At({0, 0, -length * 0.5f}) * back, color);
    b.Add(CylinderShape{.radius = 0.1f, .height = length * 0.7f, .segments = 6, .topScale = 0.2f},
          At({0, 0, -length * 0.35f + 0.02f}) * back, Mix(color, glm::vec4(1.0f), 0.7f));
    b.Add(SphereShape{.radius = 0.2f, .segments = 6, .rings = 3}, glm::mat4(1.0f), Mix(color, glm::vec4(1.0f), 0.5f));
    return b.Build();
}

Mesh LaserBeamModel(float width, const glm::vec4& color) {
    MeshBuilder b(Shading::Smooth);
    // The beam is one unit long and starts at the origin, so scaling z stretches it without moving
    // its start.
    const glm::mat4 forward = At({0, 0, 0.5f}) * RotX(90.0f);  // cylinder's Y onto +z, spanning z 0..1
    b.Add(CylinderShape{.radius = width * 0.5f, .height = 1.0f, .segments = 6, .caps = false}, forward, color);
    // The pale core gets alpha 1 whatever alpha `color` carries.
    b.Add(CylinderShape{.radius = width * 0.2f, .height = 1.0f, .segments = 6, .caps = false}, forward,
          glm::vec4(glm::vec3(Mix(color, glm::vec4(1.0f), 0.8f)), 1.0f));
    return b.Build();
}

}  // namespace bulwark::art
