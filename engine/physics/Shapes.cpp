/*
 * Resolves colliders into world-space shapes and runs the ray, nearest-point, bounds and overlap
 * tests on them. A shape is either a box, handled by moving the query into a unit cube through
 * boxInverse, or a segment with a radius, where a sphere is the case of equal ends. WorldShape::Of
 * takes a snapshot, so it has to be called again after the transform or collider changes. Ray
 * directions are expected to have unit length.
 */
#include "engine/physics/Shapes.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace engine::shapes {

WorldShape WorldShape::Of(const Collider& c) {
    WorldShape s;
    const Transform* t = c.GetTransform();
    const glm::mat4& m = t->GetLocalToWorldMatrix();
    switch (c.GetShape()) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            s.isBox = true;
            // Read from the right: size the unit cube, shift it by the local center, then apply
            // the object's transform. Size and scale must be non-zero on each axis for the inverse
            // to exist.
            s.box = m * glm::translate(glm::mat4(1.0f), c.center) * glm::scale(glm::mat4(1.0f), box.size);
            s.boxInverse = glm::inverse(s.box);
            break;
        }
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            const glm::vec3 sc = glm::abs(t->GetLossyScale());
            s.a = s.b = glm::vec3(m * glm::vec4(c.center, 1.0f));
            // A sphere stays round under uneven scale by taking the largest axis: scale (1, 2, -3)
            // with radius 0.5 gives 1.5.
            s.radius = sphere.radius * std::max({sc.x, sc.y, sc.z});
            break;
        }
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            const glm::vec3 sc = glm::abs(t->GetLossyScale());
            const int axis = std::clamp(cap.direction, 0, 2);
            float radiusScale = 0.0f;
            // The radius follows the larger of the two scales across the capsule; the scale along
            // it affects the length alone.
            for (int i = 0; i < 3; ++i)
                if (i != axis) radiusScale = std::max(radiusScale, sc[i]);
            s.radius = cap.radius * radiusScale;
            glm::vec3 dir(0.0f);
            dir[axis] = 1.0f;
            // The height includes both round ends, so they are taken off: height 2 and radius 0.5
            // at scale 1 leave a half segment of 0.5. A capsule shorter than its ends shrinks to a
            // sphere.
            const float half = std::max(0.0f, cap.height * 0.5f * sc[axis] - s.radius);
            const glm::vec3 centre = glm::vec3(m * glm::vec4(c.center, 1.0f));
            const glm::vec3 worldDir = glm::normalize(glm::vec3(m * glm::vec4(dir, 0.0f)));
            s.a = centre - worldDir * half;
            s.b = centre + worldDir * half;
            break;
        }
    }
    return s;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Coinciding ends, as in a sphere, would divide by zero below.
    if (len2 < 1e-12f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

namespace {

// Solves the quadratic for a unit direction, which is why no squared-length term appears. From 5
// units away, straight at radius 1: b = -5, cc = 24, disc = 1, so t = 4.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.0f) {  // starts inside
        t = 0.0f;
        return true;
    }
    const float disc = b * b - cc;
    // A positive b means the ray heads away from the centre, and the start is known to be outside
    // here.
    if (disc < 0.0f || b > 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

// Takes the nearest hit among the two end spheres and the side of the cylinder between them. With
// equal ends the side is skipped and the result is that of a sphere.
bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r, float& t) {
    float best = std::numeric_limits<float>::max();
    float ts;
    if (RaySphere(o, d, a, r, ts)) best = std::min(best, ts);
    if (RaySphere(o, d, b, r, ts)) best = std::min(best, ts);
    const glm::vec3 axis = b - a;
    const float len = glm::length(axis);
    if (len > 1e-6f) {
        const glm::vec3 u = axis / len;
        const glm::vec3 oa = o - a;
        // Removing the part along the axis turns the side test into a ray against a circle.
        const glm::vec3 dp = d - u * glm::dot(d, u);
        const glm::vec3 op = oa - u * glm::dot(oa, u);
        const float A = glm::dot(dp, dp), B = 2.0f * glm::dot(dp, op), C = glm::dot(op, op) - r * r;
        const float disc = B * B - 4 * A * C;
        // A near zero means the ray runs parallel to the axis, where only the end spheres can be
        // hit first.
        if (A > 1e-12f && disc >= 0.0f) {
            const float tc = (-B - std::sqrt(disc)) / (2 * A);
            const float h = glm::dot(oa + d * tc, u);
            if (tc >= 0.0f && h >= 0.0f && h <= len) best = std::min(best, tc);
        }
    }
    if (best == std::numeric_limits<float>::max()) return false;
    t = best;
    return true;
}

}  // namespace

bool Raycast(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
             glm::vec3& normal) {
    if (s.isBox) {
        const glm::vec3 lo = glm::vec3(s.boxInverse * glm::vec4(origin, 1.0f));
        // A w of 0 leaves out the translation. The result is not normalised, so t means the same
        // along the local and the world ray.
        const glm::vec3 ld = glm::vec3(s.boxInverse * glm::vec4(dir, 0.0f));
        float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
        int axisHit = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(ld[i]) < 1e-12f) {
                if (lo[i] < -0.5f || lo[i] > 0.5f) return false;
                continue;
            }
            float t1 = (-0.5f - lo[i]) / ld[i], t2 = (0.5f - lo[i]) / ld[i];
            float sgn = -1.0f;
            if (t1 > t2) {
                std::swap(t1, t2);
                sgn = 1.0f;
            }
            // Keeps the latest entry among the three slabs. For a start inside the cube no entry
            // exceeds 0, so axisHit stays -1, the distance is 0 and the normal becomes -dir.
            if (t1 > tmin) {
                tmin = t1;
                axisHit = i;
                sign = sgn;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        const glm::vec3 worldHit = glm::vec3(s.box * glm::vec4(lo + ld * tmin, 1.0f));
        distance = glm::length(worldHit - origin);
        if (distance > maxDistance) return false;
        glm::vec3 ln(0.0f);
        if (axisHit >= 0) ln[axisHit] = sign;
        // Normals need the inverse transpose to stay perpendicular to the faces under uneven
        // scale.
        normal = axisHit >= 0 ? glm::normalize(glm::vec3(glm::transpose(s.boxInverse) * glm::vec4(ln, 0.0f))) : -dir;
        return true;
    }
    float t;
    if (!RayCapsule(origin, dir, s.a, s.b, s.radius, t) || t > maxDistance) return false;
    distance = t;
    const glm::vec3 p = origin + dir * t;
    const glm::vec3 n = p - ClosestOnSegment(s.a, s.b, p);
    normal = glm::length(n) > 1e-6f ? glm::normalize(n) : -dir;
    return true;
}

glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& p) {
    if (s.isBox) {
        const glm::vec3 local = glm::clamp(glm::vec3(s.boxInverse * glm::vec4(p, 1.0f)), glm::vec3(-0.5f), glm::vec3(0.5f));
        return glm::vec3(s.box * glm::vec4(local, 1.0f));
    }
    const glm::vec3 core = ClosestOnSegment(s.a, s.b, p);
    const glm::vec3 d = p - core;
    const float len = glm::length(d);
    // Testing the inside case first also keeps a zero len out of the division.
    return len <= s.radius ? p : core + d * (s.radius / len);
}

void Bounds(const WorldShape& s, glm::vec3& min, glm::vec3& max) {
    if (s.isBox) {
        min = glm::vec3(std::numeric_limits<float>::max());
        max = -min;
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the corner signs: i = 5 gives (0.5, -0.5, 0.5).
            const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            const glm::vec3 w = glm::vec3(s.box * glm::vec4(corner, 1.0f));
            min = glm::min(min, w);
            max = glm::max(max, w);
        }
        return;
    }
    min = glm::min(s.a, s.b) - glm::vec3(s.radius);
    max = glm::max(s.a, s.b) + glm::vec3(s.radius);
}

namespace {

// Nearest points of two segments (a small iteration is plenty for game shapes).
float SegmentDistance(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0, const glm::vec3& b1) {
    // Starts at the middle of the first segment and projects back and forth, each pass bringing
    // the two points no further apart.
    glm::vec3 p = (a0 + a1) * 0.5f, q = ClosestOnSegment(b0, b1, p);
    for (int i = 0; i < 4; ++i) {
        p = ClosestOnSegment(a0, a1, q);
        q = ClosestOnSegment(b0, b1, p);
    }
    return glm::length(p - q);
}

}  // namespace

// Two boxes are compared by their world bounds, so a turned box counts with its enlarged extent.
// Other pairs compare a core distance with the radii, and touching counts as overlap.
bool Overlap(const WorldShape& x, const WorldShape& y) {
    if (x.isBox && y.isBox) {
        glm::vec3 xmin, xmax, ymin, ymax;
        Bounds(x, xmin, xmax);
        Bounds(y, ymin, ymax);
        return glm::all(glm::lessThanEqual(xmin, ymax)) && glm::all(glm::lessThanEqual(ymin, xmax));
    }
    if (x.isBox || y.isBox) {
        const WorldShape& box = x.isBox ? x : y;
        const WorldShape& round = x.isBox ? y : x;
        glm::vec3 p = (round.a + round.b) * 0.5f;
        glm::vec3 q = ClosestPoint(box, p);
        // Alternates between the nearest point on the core and on the box, so a long capsule is
        // also tested away from its middle.
        for (int i = 0; i < 3; ++i) {
            p = ClosestOnSegment(round.a, round.b, q);
            q = ClosestPoint(box, p);
        }
        return glm::length(p - q) <= round.radius;
    }
    return SegmentDistance(x.a, x.b, y.a, y.b) <= x.radius + y.radius;
}

}  // namespace engine::shapes
