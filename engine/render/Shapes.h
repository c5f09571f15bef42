#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Parameters of the primitive shapes that MeshBuilder and the Mesh factories generate.
// Every shape is centred on the origin (the dome stands on it), +Y up, unit-sized by default,
// with outward normals and outward winding ((b - a) x (c - a) points out, see MeshData).
// Round shapes have their axis on Y.
// Segment counts below the minimum are raised to it with a warning.

namespace engine {

/// Box with hard edges; 24 vertices.
struct BoxShape {
    glm::vec3 size{1.0f};
};

/// Box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
/// `segments` steps per quarter round.
struct RoundedBoxShape {
    glm::vec3 size{1.0f};
    float radius = 0.1f;
    int segments = 2;
};

/// Latitude-longitude sphere; `segments` around Y (min 3), `rings` from pole to pole (min 2).
struct SphereShape {
    float radius = 0.5f;
    int segments = 16;
    int rings = 8;
};

/// Upper half sphere standing on y = 0, closed by a flat disc unless `cap` is false.
struct DomeShape {
    float radius = 0.5f;
    int segments = 16;
    int rings = 4;
    bool cap = true;
};

/// Cylinder or frustum along Y from -height/2 to +height/2. `topScale` scales the top radius
/// (1 = cylinder, 0.5 = tapered); `angle` turns the first corner about Y (radians), so
/// 4 segments with angle pi/4 give an axis-aligned square prism.
struct CylinderShape {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 16;
    float topScale = 1.0f;
    float angle = 0.0f;
    bool caps = true;
};

/// Cone with its base disc at y = -height/2 and its apex at +height/2.
struct ConeShape {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 16;
    float angle = 0.0f;
    bool cap = true;
};

/// Capsule along Y; `height` is the full length including both half-sphere ends (at least
/// 2 x radius); `rings` per half sphere (min 1).
struct CapsuleShape {
    float radius = 0.25f;
    float height = 1.0f;
    int segments = 16;
    int rings = 4;
};

/// Flat grid in the XZ plane facing +Y, `subdivisionsX` x `subdivisionsZ` cells (min 1).
struct PlaneShape {
    glm::vec2 size{1.0f};
    int subdivisionsX = 1;
    int subdivisionsZ = 1;
};

/// Single rectangle in the XY plane facing +Z (towards a camera looking down -Z).
struct QuadShape {
    glm::vec2 size{1.0f};
};

/// Ring around Y in the XZ plane; `radius` to the tube's centre line, `tube` the tube's
/// radius; `segments` around the ring, `sides` around the tube (min 3 each).
struct TorusShape {
    float radius = 0.375f;
    float tube = 0.125f;
    int segments = 16;
    int sides = 8;
};

}  // namespace engine
