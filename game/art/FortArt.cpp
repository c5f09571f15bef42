/*
 * Builds a fort of a given level out of simple shapes, as a base mesh and a separate turret mesh
 * with its muzzle points. MakeStyle turns the level into a tier, a size and colours, and BuildBase
 * returns the height at which the turret stands. BuildTurretBody then returns a TurretFrame that
 * BuildBarrels and BuildExtras need to place their parts, so the calls must keep this order.
 * Turret parts and muzzles are in turret space, with y = 0 at the pivot on top of the base.
 */
#include "game/art/FortArt.h"

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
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
using engine::SphereShape;
using engine::TorusShape;

namespace {

// Forces the level into 1..kFortLevels and logs a warning when it had to, so a bad level still
// yields a fort. The one-argument FortModel passes on a level that is already clamped, so the
// second check does not warn again.
int ClampLevel(int level) {
    if (level < 1 || level > kFortLevels) {
        const int fixed = std::clamp(level, 1, kFortLevels);
        engine::LogLine(engine::LogLevel::Warning) << "FortModel: level " << level << " out of 1.." << kFortLevels
                                                   << "; using " << fixed;
        return fixed;
    }
    return level;
}

// Everything about a level's look that the parts share.
struct Style {
    int tier;
    int index;  // 0..9 within the tier
    float r;    // footprint radius
    glm::vec4 body, dark, accent, stone, glow;
};

Style MakeStyle(int level) {
    Style s{};
    // Subtracting 1 first keeps level 10 in tier 0 with index 9, while level 11 starts tier 1 at
    // index 0. The tables below have five entries, so the tier must stay within 0..4.
    s.tier = (level - 1) / 10;
    s.index = (level - 1) % 10;
    // Slow, steady growth: the top fort is about 1.8 times the first, and still fits its slot.
    s.r = 1.0f + 0.016f * static_cast<float>(level - 1);
    // Ten steps of 36 degrees go once round the colour wheel, and the tier adds 8 so that equal
    // indices in different tiers still differ. Level 23 has tier 2 and index 2, which gives 72 +
    // 16 = 88 degrees.
    const float hue = static_cast<float>(s.index) * 36.0f + static_cast<float>(s.tier) * 8.0f;
    // Higher tiers are more vivid: saturation runs from 0.55 to 0.83 and value from 0.82 to 0.98.
    s.body = Hsv(hue, 0.55f + 0.07f * s.tier, std::min(1.0f, 0.82f + 0.04f * s.tier));
    s.dark = Shade(s.body, 0.45f);
    static const std::array<glm::vec4, 5> metal{Rgb(140, 145, 150), Rgb(85, 90, 100), Rgb(190, 130, 70),
                                                Rgb(220, 225, 235), Rgb(255, 205, 70)};
    static const std::array<glm::vec4, 5> stone{Rgb(165, 160, 150), Rgb(130, 135, 140), Rgb(150, 140, 125),
                                                Rgb(235, 232, 225), Rgb(60, 55, 75)};
    s.accent = metal[static_cast<std::size_t>(s.tier)];
    s.stone = Mix(stone[static_cast<std::size_t>(s.tier)], s.body, 0.2f);
    // The glow takes the hue opposite the body so that it stands out. The sum may pass 360, which
    // Hsv wraps.
    s.glow = Mix(Hsv(hue + 180.0f, 0.7f, 1.0f), glm::vec4(1.0f), 0.35f);
    return s;
}

// Where the barrels and the extras attach, in turret space.
struct TurretFrame {
    // Negative in every tier; BuildBarrels adds it to kMaxReach to find the room left for a
    // barrel.
    float frontZ;     // front face (barrels leave here towards -z)
    float backZ;      // back face (seen by the camera)
    float barrelY;    // height of the barrel axis
    // In the top tier this is the height of the halo, which floats above the dome.
    float topY;       // top of the body
    float halfWidth;  // half the body's width
};

// Lays a shape that stands along y down along z, with its +y end pointing to -z, away from the
// turret.
glm::mat4 AlongMinusZ(const glm::vec3& centre) { return At(centre) * RotX(-90.0f); }

// Barrels may overhang the slot a little but must stop short of the next slot's fort.
constexpr float kMaxReach = 2.05f;

// Adds the tier's base, standing on y = 0, and returns the height of the surface that carries the
// turret. Trim such as the battlements may rise above that height. Widths mostly scale with r,
// while the height grows with the index, so forts also get taller step by step within a tier.
float BuildBase(MeshBuilder& b, const Style& s) {
    const float r = s.r;
    const float i = static_cast<float>(s.index);
    switch (s.tier) {
        case 0: {  // Outpost: a square slab on four feet
            const float h = 0.45f + 0.03f * i;
            b.Add(RoundedBoxShape{.size = {1.9f * r, h, 1.9f * r}, .radius = 0.12f, .segments = 1}, At({0, h * 0.5f, 0}),
                  s.stone);
            b.Add(BoxShape{{1.94f * r, 0.14f, 1.94f * r}}, At({0, h * 0.5f, 0}), s.dark);
            for (float x : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f})
                    b.Add(BoxShape{{0.35f * r, 0.2f, 0.35f * r}}, At({x * 0.8f * r, 0.1f, z * 0.8f * r}), s.dark);
            return h;
        }
        case 1: {  // Bunker: a hexagonal frustum with a skirt and corner rivets
            const float h = 0.6f + 0.03f * i;
            b.Add(CylinderShape{.radius = r, .height = h, .segments = 6, .topScale = 0.85f, .angle = glm::radians(30.0f)},
                  At({0, h * 0.5f, 0}), s.stone);
            b.Add(CylinderShape{.radius = 1.03f * r, .height = 0.18f, .segments = 6, .angle = glm::radians(30.0f)},
                  At({0, 0.09f, 0}), s.dark);
            for (int k = 0; k < 6; ++k) {
                // The angle is measured from +z, so sin gives x and cos gives z: k = 0 lands at x
                // = 0.4 r, z = 0.69 r. The top of the frustum has radius 0.85 r, which keeps the
                // rivets just inside its corners.
                const float a = glm::radians(30.0f + 60.0f * k);
                b.Add(BoxShape{glm::vec3(0.12f * r)}, At({std::sin(a) * 0.8f * r, h, std::cos(a) * 0.8f * r}), s.accent);
            }
            return h;
        }
        case 2: {  // Tower: a tall octagon with battlements and a door at the back
            const float h = 0.9f + 0.04f * i;
            b.Add(CylinderShape{.radius = 0.95f * r, .height = h, .segments = 8, .topScale = 0.88f,
                                .angle = glm::radians(22.5f)},
                  At({0, h * 0.5f, 0}), s.stone);
            b.Add(CylinderShape{.radius = 0.98f * r, .height = 0.16f, .segments = 8, .angle = glm::radians(22.5f)},
                  At({0, 0.08f, 0}), s.dark);
            for (int k = 0; k < 8; ++k) {
                const float a = 22.5f + 45.0f * k;
                const float rad = glm::radians(a);
                // RotY(a) takes +z to (sin a, 0, cos a), the direction in which the block is moved
                // out, so its thin side faces outwards all the way round.
                b.Add(BoxShape{{0.26f * r, 0.3f, 0.16f * r}},
                      At({std::sin(rad) * 0.78f * r, h + 0.12f, std::cos(rad) * 0.78f * r}) * RotY(a), s.stone);
            }
            b.Add(BoxShape{{0.36f * r, 0.55f * h, 0.1f}}, At({0, 0.3f * h, 0.86f * r}), s.dark);
            return h;
        }
        case 3: {  // Citadel: two stepped octagons held by four buttresses
            const float h1 = 0.5f;
            const float h2 = 0.55f + 0.03f * i;
            b.Add(CylinderShape{.radius = r, .height = h1, .segments = 8, .topScale = 0.9f, .angle = glm::radians(22.5f)},
                  At({0, h1 * 0.5f, 0}), s.dark);
            b.Add(CylinderShape{.radius = 0.82f * r, .height = h2, .segments = 8, .topScale = 0.92f,
                                .angle = glm::radians(22.5f)},
                  At({0, h1 + h2 * 0.5f, 0}), s.stone);
            for (int k = 0; k < 4; ++k) {
                const float a = 45.0f + 90.0f * k;
                const float rad = glm::radians(a);
                // The buttress starts on the ground and covers 60% of the upper step, so it spans
                // the joint between the two octagons.
                const float bh = h1 + h2 * 0.6f;
                b.Add(BoxShape{{0.22f * r, bh, 0.45f * r}},
                      At({std::sin(rad) * 0.78f * r, bh * 0.5f, std::cos(rad) * 0.78f * r}) * RotY(a), s.accent);
                // Going 45 degrees on from each buttress puts the glowing plates at 90, 180, 270
                // and 360 degrees, midway between the buttresses.
                b.Add(BoxShape{{0.16f * r, 0.12f, 0.04f}},
                      At({std::sin(glm::radians(a + 45.0f)) * 0.93f * r, h1 * 0.55f,
                          std::cos(glm::radians(a + 45.0f)) * 0.93f * r}) *
                          RotY(a + 45.0f),
                      s.glow);
            }
            return h1 + h2;
        }
        // Using default for the last tier means every path through the switch returns a height.
        default: {  // Dreadnought: a round keep with a gold ring and glowing orbs
            const float h1 = 0.45f;
            const float h2 = 0.6f + 0.03f * i;
            b.Add(CylinderShape{.radius = r, .height = h1, .segments = 12, .topScale = 0.9f}, At({0, h1 * 0.5f, 0}), s.dark);
            b.Add(CylinderShape{.radius = 0.84f * r, .height = h2, .segments = 12, .topScale = 0.9f},
                  At({0, h1 + h2 * 0.5f, 0}), s.stone);
            b.Add(TorusShape{.radius = 0.88f * r, .tube = 0.07f * r, .segments = 12, .sides = 4}, At({0, h1, 0}), s.accent);
            for (int k = 0; k < 4; ++k) {
                const float rad = glm::radians(45.0f + 90.0f * k);
                b.Add(SphereShape{.radius = 0.12f * r, .segments = 6, .rings = 4},
                      At({std::sin(rad) * 0.95f * r, h1 + 0.12f * r, std::cos(rad) * 0.95f * r}), s.glow);
            }
            return h1 + h2;
        }
    }
}

// Adds the turret's body and returns the places where other parts attach. These numbers are worked
// out by hand from the shapes, so change both together, or barrels and pips will float in the air
// or sink into the body.
TurretFrame BuildTurretBody(MeshBuilder& b, const Style& s) {
    const float r = s.r;
    const float i = static_cast<float>(s.index);
    switch (s.tier) {
        case 0: {
            const float w = 1.15f * r, h = 0.65f + 0.02f * i;
            b.Add(RoundedBoxShape{.size = {w, h, w}, .radius = 0.1f, .segments = 1}, At({0, h * 0.5f, 0}), s.body);
            b.Add(CylinderShape{.radius = 0.22f * r, .height = 0.1f, .segments = 8}, At({0, h + 0.03f, 0.1f * r}), s.dark);
            // The cap is 0.1 high and centred at h + 0.03, so its top is at h + 0.08.
            return {-w * 0.5f, w * 0.5f, h * 0.5f, h + 0.08f, w * 0.5f};
        }
        case 1: {
            const float rad = 0.68f * r, h = 0.75f + 0.02f * i;
            b.Add(CylinderShape{.radius = rad, .height = h, .segments = 6, .topScale = 0.78f, .angle = glm::radians(30.0f)},
                  At({0, h * 0.5f, 0}), s.body);
            b.Add(DomeShape{.radius = 0.28f * r, .segments = 8, .rings = 2}, At({0, h, 0.05f * r}), s.accent);
            // A hexagon's flat side is nearer than its corners, at rad * cos 30, about 0.87 rad.
            // The factor 0.9 below follows the slope of the wall: it shrinks to 0.78 at the top,
            // so at 0.45 of the height it is 1 - 0.22 * 0.45, or about 0.9.
            const float apothem = rad * std::cos(glm::radians(30.0f));
            return {-apothem * 0.9f, apothem * 0.9f, h * 0.45f, h + 0.28f * r, apothem};
        }
        case 2: {
            const float rad = 0.62f * r, h = 0.85f + 0.02f * i;
            b.Add(CylinderShape{.radius = rad, .height = h, .segments = 12}, At({0, h * 0.5f, 0}), s.body);
            b.Add(TorusShape{.radius = rad, .tube = 0.05f * r, .segments = 12, .sides = 4}, At({0, h * 0.55f, 0}), s.accent);
            b.Add(DomeShape{.radius = rad * 0.95f, .segments = 12, .rings = 3}, At({0, h, 0}) * Scale({1, 0.45f, 1}), Shade(s.body, 0.7f));
            // The dome adds its radius of 0.95 rad flattened by 0.45, about 0.43 rad, to the
            // height of the drum.
            return {-rad, rad, h * 0.55f, h + rad * 0.43f, rad};
        }
        case 3: {
            const float w = 1.3f * r, h = 0.9f + 0.02f * i, d = 1.15f * r;
            b.Add(RoundedBoxShape{.size = {w, h, d}, .radius = 0.15f, .segments = 1}, At({0, h * 0.5f, 0}), s.body);
            b.Add(DomeShape{.radius = 0.35f * r, .segments = 10, .rings = 3}, At({0, h, 0.15f * r}), s.glow);
            for (float side : {-1.0f, 1.0f}) {
                b.Add(BoxShape{{0.12f * r, h * 0.9f, 0.55f * r}},
                      At({side * (w * 0.5f + 0.06f * r), h * 0.5f, -0.35f * r}) * RotY(side * 15.0f), s.accent);
            }
            return {-d * 0.5f, d * 0.5f, h * 0.5f, h + 0.35f * r, w * 0.5f};
        }
        default: {
            const float rad = 0.7f * r, h1 = 0.45f;
            b.Add(CylinderShape{.radius = rad, .height = h1, .segments = 12}, At({0, h1 * 0.5f, 0}), s.dark);
            b.Add(DomeShape{.radius = rad, .segments = 12, .rings = 4}, At({0, h1, 0}), s.body);
            for (int k = 0; k < 8; ++k) {
                const float a = glm::radians(22.5f + 45.0f * k);
                // At 0.6 of its radius a half sphere is 0.8 of its radius high (0.36 + 0.64 = 1),
                // so each spike is centred on the dome's surface with its lower half buried.
                b.Add(CylinderShape{.radius = 0.07f * r, .height = 0.35f, .segments = 4, .topScale = 0.0f},
                      At({std::sin(a) * 0.6f * rad, h1 + 0.8f * rad, std::cos(a) * 0.6f * rad}), s.accent);
            }
            const float haloY = h1 + rad + 0.3f;
            b.Add(TorusShape{.radius = 0.5f * r, .tube = 0.04f * r, .segments = 12, .sides = 4},
                  At({0, haloY, 0}) * RotX(15.0f), s.glow);
            // The front lies well inside the dome, which at barrel height still reaches about 0.98
            // rad, so the barrel roots are hidden in it.
            return {-0.66f * rad, rad, h1 + 0.2f * rad, haloY, rad};
        }
    }
}

// Adds `count` barrels side by side and appends one muzzle point for each, from -x to +x. Each
// weapon limits its length so that its tip stays within kMaxReach of the turret's axis, measured
// along z.
void BuildBarrels(MeshBuilder& b, const Style& s, const TurretFrame& f, FortWeapon weapon, int count,
                  std::vector<glm::vec3>& muzzles) {
    const float r = s.r;
    const float i = static_cast<float>(s.index);
    const float t = static_cast<float>(s.tier);
    const glm::vec4 mouth = Rgb(20, 20, 25);
    // Centres the row on x = 0: four barrels stand at -1.5, -0.5, 0.5 and 1.5 times the spacing, a
    // single one at 0.
    auto xOf = [&](int k, float spacing) { return (static_cast<float>(k) - 0.5f * static_cast<float>(count - 1)) * spacing; };
    switch (weapon) {
        case FortWeapon::FireLine: {  // long straight guns
            const float rb = 0.085f * r * (1.0f + 0.08f * t);
            // Since frontZ is negative, the sum is the room in front of the body. At level 1 the
            // wanted 0.75 fits into 2.05 - 0.575 = 1.475; at level 50 the wanted 2.55 is cut to
            // about 1.23.
            const float len = std::min((0.75f + 0.04f * i + 0.08f * t) * r, kMaxReach + f.frontZ);
            // Barrels thicken with the tier, and from tier 3 on 2.8 rb exceeds 0.28 r and widens
            // the row.
            const float spacing = std::max(0.28f * r, 2.8f * rb);
            for (int k = 0; k < count; ++k) {
                const float x = xOf(k, spacing);
                b.Add(BoxShape{{3.0f * rb, 3.0f * rb, 0.25f * r}}, At({x, f.barrelY, f.frontZ - 0.08f * r}), s.dark);
                b.Add(CylinderShape{.radius = rb, .height = len, .segments = 8}, AlongMinusZ({x, f.barrelY, f.frontZ - len * 0.5f}),
                      s.accent);
                if (s.tier >= 1) {
                    b.Add(CylinderShape{.radius = 1.45f * rb, .height = 0.18f * r, .segments = 8},
                          AlongMinusZ({x, f.barrelY, f.frontZ - len + 0.09f * r}), s.dark);
                }
                // The disc runs from 0.001 inside the barrel's end to 0.009 beyond it, so the dark
                // mouth covers the end cap.
                b.Add(CylinderShape{.radius = 0.8f * rb, .height = 0.01f, .segments = 8},
                      AlongMinusZ({x, f.barrelY, f.frontZ - len - 0.004f}), mouth);
                muzzles.push_back({x, f.barrelY, f.frontZ - len});
            }
            break;
        }
        case FortWeapon::Bezier: {  // stubby mortars with flared mouths, raised 40 degrees
            const float rm = 0.15f * r * (1.0f + 0.06f * t);
            const float spacing = 2.5f * rm;
            // The room is counted from the root, 0.15 r behind the front face, less 1.4 rm for the
            // flared mouth. Only cos 40 of the length runs forwards, so dividing by it turns that
            // room into a length along the barrel.
            const float len = std::min((0.55f + 0.03f * i + 0.05f * t) * r,
                                       (kMaxReach + f.frontZ + 0.15f * r - 1.4f * rm) / std::cos(glm::radians(40.0f)));
            const glm::vec3 dir(0.0f, std::sin(glm::radians(40.0f)), -std::cos(glm::radians(40.0f)));
            // Tipping +y by 50 degrees towards -z leaves it 40 degrees above the horizontal, the
            // same direction as dir. Change both together, or the muzzles leave the barrels' axes.
            const glm::mat4 tilt = RotX(-50.0f);
            for (int k = 0; k < count; ++k) {
                const glm::vec3 root(xOf(k, spacing), f.barrelY, f.frontZ + 0.15f * r);
                b.Add(SphereShape{.radius = 1.3f * rm, .segments = 8, .rings = 4}, At(root), s.dark);
                b.Add(CylinderShape{.radius = rm, .height = len, .segments = 10, .topScale = 1.25f},
                      At(root + dir * (len * 0.5f)) * tilt, s.accent);
                b.Add(CylinderShape{.radius = 1.2f * rm, .height = 0.1f * r, .segments = 10},
                      At(root + dir * (len * 0.5f)) * tilt, s.dark);
                b.Add(CylinderShape{.radius = 1.1f * rm, .height = 0.01f, .segments = 10},
                      At(root + dir * (len + 0.006f)) * tilt, mouth);
                muzzles.push_back(root + dir * len);
            }
            break;
        }
        case FortWeapon::Laser: {  // thin emitters with glowing coils and a crystal tip
            const float rr = 0.05f * r * (1.0f + 0.05f * t);
            const float crystal = 0.12f * r;
            // The stretched crystal ends 1.2 + 1.6 = 2.8 of its radii past the barrel, so
            // reserving 3.2 leaves a small margin.
            const float len = std::min((0.7f + 0.04f * i + 0.06f * t) * r, kMaxReach + f.frontZ - 3.2f * crystal);
            const float spacing = 0.3f * r;
            for (int k = 0; k < count; ++k) {
                const float x = xOf(k, spacing);
                b.Add(BoxShape{{0.22f * r, 0.22f * r, 0.3f * r}}, At({x, f.barrelY, f.frontZ - 0.1f * r}), s.dark);
                b.Add(CylinderShape{.radius = rr, .height = len, .segments = 6}, AlongMinusZ({x, f.barrelY, f.frontZ - len * 0.5f}),
                      s.accent);
                for (float at : {0.4f, 0.7f}) {
                    b.Add(CylinderShape{.radius = 2.2f * rr, .height = 0.08f * r, .segments = 8},
                          AlongMinusZ({x, f.barrelY, f.frontZ - len * at}), s.glow);
                }
                const glm::vec3 tip(x, f.barrelY, f.frontZ - len - crystal * 1.2f);
                b.Add(SphereShape{.radius = crystal, .segments = 4, .rings = 2}, At(tip) * Scale({1, 1, 1.6f}), s.glow);
                // The muzzle is the crystal's centre, not its outer end.
                muzzles.push_back(tip);
            }
            break;
        }
    }
}

void BuildExtras(MeshBuilder& b, const Style& s, const TurretFrame& f) {
    const float r = s.r;
    // Rank pips on the back, the side the player sees: 1 to 5, white in the first half of a
    // tier and gold in the second, so two levels of one tier never look alike from behind.
    const int pips = s.index % 5 + 1;
    // Level 18 has index 7, so it shows 7 % 5 + 1 = 3 pips, in gold.
    const glm::vec4 pipColor = s.index < 5 ? Rgb(245, 245, 245) : Rgb(255, 200, 40);
    for (int k = 0; k < pips; ++k) {
        const float x = (static_cast<float>(k) - 0.5f * static_cast<float>(pips - 1)) * 0.16f * r;
        b.Add(BoxShape{{0.1f * r, 0.1f * r, 0.06f}}, At({x, f.barrelY, f.backZ + 0.01f}), pipColor);
    }
    // Tier 0 has no antenna, tier 1 gets one from its sixth level, tier 2 has one and higher tiers
    // have two.
    int antennas = 0;
    if (s.tier == 1 && s.index >= 5) antennas = 1;
    if (s.tier == 2) antennas = 1;
    if (s.tier >= 3) antennas = 2;
    const float mastHeight = 0.6f + 0.1f * static_cast<float>(s.tier);
    for (int k = 0; k < antennas; ++k) {
        // A single antenna stands on the +x side; a pair takes -x first, then +x.
        const float x = (antennas == 1 ? 1.0f : (k == 0 ? -1.0f : 1.0f)) * f.halfWidth * 0.6f;
        const glm::vec3 foot(x, f.topY * 0.8f, f.backZ * 0.5f);
        b.Add(CylinderShape{.radius = 0.025f * r, .height = mastHeight, .segments = 4}, At(foot + glm::vec3(0, mastHeight * 0.5f, 0)),
              s.dark);
        b.Add(SphereShape{.radius = 0.06f * r, .segments = 6, .rings = 3}, At(foot + glm::vec3(0, mastHeight, 0)), s.glow);
        if (s.tier == 2 && s.index >= 5) {
            // The shift of 0.22 is just over half the flag's length of 0.42, so it trails from the
            // mast towards the back.
            b.Add(BoxShape{{0.02f, 0.26f, 0.42f}}, At(foot + glm::vec3(0, mastHeight - 0.18f, 0.22f)), s.body);
        }
    }
}

}  // namespace

// Picks the weapon by looking the level up in two lists; a level in neither gets FireLine, so 20
// gives Bezier, 30 Laser and 21 FireLine. Keep the lists disjoint, because the first one wins.
// Out-of-range levels are clamped without a warning.
FortWeapon DefaultFortWeapon(int level) {
    level = std::clamp(level, 1, kFortLevels);
    static constexpr int kBombs[] = {9, 12, 15, 20, 32, 35, 40, 42, 46, 48};
    static constexpr int kLasers[] = {6, 13, 17, 23, 27, 30, 37, 43, 47, 50};
    if (std::find(std::begin(kBombs), std::end(kBombs), level) != std::end(kBombs)) return FortWeapon::Bezier;
    if (std::find(std::begin(kLasers), std::end(kLasers), level) != std::end(kLasers)) return FortWeapon::Laser;
    return FortWeapon::FireLine;
}

// The steps do not all fall on tier edges: level 25 still has two barrels and level 26 has three,
// both in tier 2.
int FortBarrelCount(int level) {
    level = std::clamp(level, 1, kFortLevels);
    if (level <= 10) return 1;
    if (level <= 25) return 2;
    if (level <= 40) return 3;
    return 4;
}

// Repeats the tier rule of MakeStyle, so the two must change together.
int FortTier(int level) { return (std::clamp(level, 1, kFortLevels) - 1) / 10; }

Mesh FortParts::Combined() const {
    MeshBuilder builder;
    builder.Reserve(base.VertexCount() + turret.VertexCount(), base.IndexCount() + turret.IndexCount());
    builder.Add(base);
    // The turret mesh is stored around its own pivot; without this shift it would sit inside the
    // base.
    builder.Add(turret, At(turretPivot));
    return builder.Build();
}

FortParts FortModel(int level) {
    level = ClampLevel(level);
    return FortModel(level, DefaultFortWeapon(level));
}

FortParts FortModel(int level, FortWeapon weapon) {
    level = ClampLevel(level);
    const Style style = MakeStyle(level);
    FortParts parts;
    parts.level = level;
    parts.weapon = weapon;
    parts.color = style.body;

    MeshBuilder builder(Shading::Flat);
    const float baseHeight = BuildBase(builder, style);
    // The same builder goes on to make the turret, which counts on Build leaving it empty;
    // otherwise the base would appear in the turret mesh as well.
    parts.base = builder.Build();
    parts.turretPivot = {0.0f, baseHeight, 0.0f};

    const TurretFrame frame = BuildTurretBody(builder, style);
    BuildBarrels(builder, style, frame, weapon, FortBarrelCount(level), parts.muzzles);
    BuildExtras(builder, style, frame);
    parts.turret = builder.Build();

    // Averages the muzzles in turret space. FortBarrelCount gives at least 1 and each weapon's
    // branch adds one muzzle per barrel, so the divisor is not zero for the three weapons.
    glm::vec3 sum(0.0f);
    for (const auto& m : parts.muzzles) sum += m;
    parts.muzzleOffset = sum / static_cast<float>(parts.muzzles.size());

    // Finds the greatest horizontal distance of any vertex from the y axis. The pivot lifts the
    // turret only along y, so its vertices need no shift here, and turning the turret about that
    // axis does not change the result.
    float reach = 0.0f;
    for (const auto& p : parts.base.Positions()) reach = std::max(reach, std::hypot(p.x, p.z));
    for (const auto& p : parts.turret.Positions()) reach = std::max(reach, std::hypot(p.x, p.z));
    parts.radius = reach;
    // The turret's bounds start from its pivot, so the base height is added before comparing.
    parts.height = std::max(parts.base.GetBounds().max.y, baseHeight + parts.turret.GetBounds().max.y);
    // On the ground at the edge of the footprint, on the +z side, opposite the barrels.
    parts.labelAnchor = {0.0f, 0.0f, style.r};
    return parts;
}

}  // namespace bulwark::art
