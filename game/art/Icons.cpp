/*
 * Draws the game's interface pictures in code and packs them into two texture atlases. A table
 * ties each icon name to a pixel size, a design size and a function that layers shapes through a
 * Painter. Fort pictures take another path: a snapshot of the fort's mesh is outlined for the
 * normal picture, and recoloured and stamped with a padlock for the locked one. Registration draws
 * both sets, packs them in shelves and adds one sprite per picture to the texture library. The
 * functions that draw a single picture share the same drawing code but leave the library alone.
 */
#include "game/art/Icons.h"

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"
#include "game/art/ArtColor.h"
#include "game/art/FortArt.h"
#include "game/art/MeshSnapshot.h"
#include "game/art/Painter.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace bulwark::art {

namespace {

using S = Shape2D;
using glm::vec2;
using glm::vec4;

// The house look: every icon has this outline width (design units of a 100-unit square,
// about 4 px at 96 px) and a soft white gloss on its upper part.
constexpr float kLine = 4.0f;
const vec4 kWhite(1.0f);
// White at 35 percent opacity, so the colour underneath still shows through the highlight.
const vec4 kGloss(1.0f, 1.0f, 1.0f, 0.35f);

// The y range is in design units of the whole picture, not of the shape being filled. Parts that
// share one Paint therefore show an unbroken gradient across their joints, while a small part
// needs its own y0 and y1 to run from the full top colour to the full bottom one.
Paint Grad(const vec4& top, const vec4& bottom, float y0 = 8.0f, float y1 = 92.0f) {
    return Paint::Vertical(top, bottom, y0, y1);
}

// The highlight is cut to the shape, so the ellipse may reach past its edge. On the coin it starts
// at x 14, y 28, about 42 units from the centre of a disc of radius 40, and the overhang is
// dropped. Call it after the fills it should brighten.
void Gloss(Painter& p, const S& shape, vec2 centre, vec2 radii) { p.Fill(shape.Intersect(S::Ellipse(centre, radii)), kGloss); }

// A wedge between two rays from `c`, angles in degrees clockwise from straight up (less than 180 apart).
S Sector(vec2 c, float fromDegrees, float toDegrees) {
    // Design space has y growing downwards, hence the minus before the cosine: 0 degrees gives (0,
    // -1), straight up, and 90 gives (1, 0), to the right.
    auto dir = [&](float deg) { return c + vec2(std::sin(glm::radians(deg)), -std::cos(glm::radians(deg))); };
    // HalfPlane keeps the side on the left, as seen on screen, when going from its first point to
    // its second. The first ray is walked towards c and the second away from it, so -30 and 30
    // leave a 60-degree wedge round the top. Swapping the two angles would give the wedge on the
    // opposite side of c.
    return S::HalfPlane(dir(fromDegrees), c).Intersect(S::HalfPlane(c, dir(toDegrees)));
}

// Alternating light and deep triangles from the centre to each rim edge: a cut gem.
void Facets(Painter& p, const std::vector<vec2>& rim, vec2 centre, const vec4& light, const vec4& deep) {
    // The modulo joins the last rim point back to the first. The rim needs an even number of
    // points for the colours to alternate all the way round; with an odd number the last and the
    // first triangle would both be light. An empty rim draws nothing.
    for (std::size_t k = 0; k < rim.size(); ++k) {
        // Growing the triangles a little makes neighbours overlap, so no hairline of the
        // background shows along their soft shared edges.
        const S tri = S::Polygon({centre, rim[k], rim[(k + 1) % rim.size()]}).Grow(0.35f);
        p.Fill(tri, k % 2 == 0 ? light : deep);
    }
}

S Pts(std::initializer_list<vec2> points) { return S::Polygon(std::vector<vec2>(points)); }

// ---- currencies and rewards ---------------------------------------------------------------

void Coin(Painter& p) {
    const S disc = S::Circle({50, 50}, 40);
    p.Sticker(disc, Grad(Rgb(255, 228, 95), Rgb(232, 148, 22)), kLine);
    p.Fill(S::Ring({50, 50}, 30, 2.5f), Rgb(208, 128, 20));
    // The darker star sits 2 units lower than the bright one drawn next, and what stays uncovered
    // reads as its shadow.
    p.Fill(S::Star({50, 52}, 19, 8, 5), Rgb(212, 130, 22));
    p.Fill(S::Star({50, 50}, 19, 8, 5), Rgb(255, 238, 140));
    Gloss(p, disc, {40, 28}, {26, 13});
}

void DiamondGem(Painter& p) {
    const auto rim = S::StarPoints({50, 53}, 45, 21, 5);
    // The outline goes down before the facets, because their slight growth reaches over the rim
    // and should cover the line, not be covered by it.
    p.Outline(S::Polygon(rim), kLine, p.outlineColor);
    Facets(p, rim, {50, 53}, Rgb(150, 235, 255), Rgb(60, 150, 255));
    p.Fill(S::Circle({44, 40}, 4), kGloss);
}

void StarBadge(Painter& p) {
    const auto rim = S::StarPoints({50, 53}, 45, 20, 5);
    p.Outline(S::Polygon(rim), kLine, p.outlineColor);
    Facets(p, rim, {50, 53}, Rgb(255, 232, 90), Rgb(250, 175, 30));
}

void Gift(Painter& p) {
    const S box = S::RoundRect({17, 46}, {83, 90}, 5);
    const S lid = S::RoundRect({11, 33}, {89, 49}, 5);
    const S bowL = S::Ellipse({37, 24}, {14, 9}).Turned(25, {37, 24});
    const S bowR = S::Ellipse({63, 24}, {14, 9}).Turned(-25, {63, 24});
    // One outline round the union gives the parts a common contour. Outlining them one by one
    // would draw lines across the places where they touch. The other icons made of several parts
    // follow the same order: outline the union, then fill from back to front.
    p.Outline(UnionOf({box, lid, bowL, bowR}), kLine, p.outlineColor);
    p.Fill(box, Grad(Rgb(240, 80, 80), Rgb(185, 35, 50), 46, 90));
    p.Fill(lid, Grad(Rgb(255, 110, 100), Rgb(220, 60, 65), 33, 49));
    const Paint gold = Grad(Rgb(255, 232, 110), Rgb(240, 165, 30), 10, 90);
    // The vertical ribbon is limited to box and lid together, so it crosses the step between them
    // without spilling over the lid's rounded corners.
    p.Fill(S::RoundRect({43, 33}, {57, 90}, 1).Intersect(box.Union(lid)), gold);
    p.Fill(bowL, gold);
    p.Fill(bowR, gold);
    p.Fill(S::Ellipse({37, 24}, {6, 3}).Turned(25, {37, 24}), Rgb(215, 140, 25));
    p.Fill(S::Ellipse({63, 24}, {6, 3}).Turned(-25, {63, 24}), Rgb(215, 140, 25));
    // The knot comes after both bow loops because it hides the place where they meet, and its own
    // thin outline parts it from gold of the same colour.
    p.Sticker(S::Circle({50, 30}, 6), gold, 2.0f);
    Gloss(p, lid, {40, 34}, {30, 6});
}

void Chest(Painter& p) {
    const S body = S::RoundRect({11, 47}, {89, 89}, 6);
    // The second, nearly square rectangle fills in the lower corners that the radius of 18 would
    // round off, so the lid is domed above and straight where it meets the body.
    const S lid = S::RoundRect({11, 18}, {89, 50}, 18).Union(S::RoundRect({11, 34}, {89, 50}, 2));
    p.Outline(body.Union(lid), kLine, p.outlineColor);
    p.Fill(body, Grad(Rgb(200, 128, 62), Rgb(135, 78, 36), 47, 89));
    p.Fill(lid, Grad(Rgb(220, 150, 80), Rgb(160, 95, 45), 18, 50));
    p.Fill(S::RoundRect({11, 48}, {89, 52}, 1), Rgb(90, 50, 25));
    const Paint gold = Grad(Rgb(255, 230, 110), Rgb(225, 150, 30), 18, 89);
    // The bands span 22 to 30 and 70 to 78, mirrored about the middle at x 50. Cutting them to the
    // chest's own shape makes their tops follow the curve of the lid.
    for (float x : {22.0f, 70.0f}) p.Fill(S::RoundRect({x, 18}, {x + 8, 89}, 1).Intersect(body.Union(lid)), gold);
    const S plate = S::RoundRect({41, 40}, {59, 62}, 3);
    p.Sticker(plate, gold, 2.0f);
    p.Fill(S::Circle({50, 48}, 3).Union(Pts({{48, 49}, {52, 49}, {53, 57}, {47, 57}})), Rgb(70, 40, 20));
    Gloss(p, lid, {42, 22}, {30, 7});
}

void Envelope(Painter& p) {
    const S body = S::RoundRect({18, 9}, {82, 91}, 8);
    p.Sticker(body, Grad(Rgb(245, 75, 62), Rgb(190, 30, 40), 9, 91), kLine);
    const S flap = Pts({{18, 9}, {82, 9}, {82, 36}, {50, 54}, {18, 36}}).Intersect(body);
    // A copy of the flap grown by 1.5 units is laid down first. The flap then covers all but a
    // thin dark edge, which reads as the fold's shadow; the second Intersect keeps that edge from
    // leaving the envelope.
    p.Fill(flap.Grow(1.5f).Intersect(body), Rgb(150, 20, 30));
    p.Fill(flap, Grad(Rgb(255, 100, 85), Rgb(215, 50, 55), 9, 54));
    const Paint gold = Grad(Rgb(255, 232, 110), Rgb(230, 150, 30), 42, 64);
    p.Sticker(S::Circle({50, 53}, 11), gold, 2.5f);
    p.Fill(S::RoundRect({46, 49}, {54, 57}, 1), Rgb(200, 120, 20));
    Gloss(p, body, {36, 16}, {16, 8});
}

void Trophy(Painter& p) {
    // The ellipse runs from y -20 to 60, and the half plane removes what lies above y 14, which
    // leaves a cup with a flat rim.
    const S bowl = S::Ellipse({50, 20}, {28, 40}).Intersect(S::HalfPlane({100, 14}, {0, 14}));
    // The rings are cut at x 30 and x 70, inside the bowl's outline. The bowl is filled after them
    // and hides the cut ends, so keep that order.
    const S handleL = S::Ring({24, 32}, 11, 4).Intersect(S::HalfPlane({30, 100}, {30, 0}));
    const S handleR = S::Ring({76, 32}, 11, 4).Intersect(S::HalfPlane({70, 0}, {70, 100}));
    const S stem = S::RoundRect({44, 56}, {56, 74}, 2);
    const S base = S::RoundRect({27, 74}, {73, 89}, 4);
    p.Outline(UnionOf({bowl, handleL, handleR, stem, base}), kLine, p.outlineColor);
    const Paint gold = Grad(Rgb(255, 235, 110), Rgb(225, 145, 25), 14, 89);
    for (const S& s : {handleL, handleR, stem}) p.Fill(s, gold);
    p.Fill(bowl, gold);
    p.Fill(base, Grad(Rgb(170, 110, 70), Rgb(110, 65, 40), 74, 89));
    p.Fill(S::RoundRect({36, 79}, {64, 84}, 1), Rgb(255, 215, 90));
    p.Fill(S::Star({50, 33}, 11, 5, 5), Rgb(255, 248, 190));
    Gloss(p, bowl, {38, 18}, {10, 16});
}

void PiggyBank(Painter& p) {
    const S body = S::Ellipse({48, 58}, {36, 27});
    const S ear = Pts({{29, 40}, {38, 22}, {48, 36}}).Grow(1.5f);
    const S snout = S::Ellipse({84, 60}, {8, 10});
    const S legA = S::RoundRect({25, 74}, {38, 92}, 4);
    const S legB = S::RoundRect({56, 74}, {69, 92}, 4);
    const S tail = S::Ring({11, 52}, 5, 2);
    // The coin is left out of the common outline and gets its own once the body is painted,
    // otherwise the body would cover the line. It spans y 14 to 33 after the cut, and the slot
    // drawn over y 32 to 36 hides the flat lower edge, so the coin seems to drop in.
    const S coin = S::Circle({48, 24}, 10).Intersect(S::HalfPlane({0, 33}, {100, 33}));
    p.Outline(UnionOf({body, ear, snout, legA, legB, tail}), kLine, p.outlineColor);
    const Paint pink = Grad(Rgb(255, 180, 200), Rgb(232, 112, 150), 30, 92);
    for (const S& s : {legA, legB, ear, tail}) p.Fill(s, pink);
    p.Fill(body, pink);
    p.Fill(snout, Rgb(240, 130, 165));
    p.Fill(S::Ellipse({82, 57}, {1.8f, 2.6f}), Rgb(150, 50, 80));
    p.Fill(S::Ellipse({86, 63}, {1.8f, 2.6f}), Rgb(150, 50, 80));
    p.Fill(S::Circle({66, 47}, 3.5f), Rgb(50, 30, 45));
    p.Sticker(coin, Grad(Rgb(255, 228, 95), Rgb(232, 148, 22), 14, 33), 3.0f);
    p.Fill(S::RoundRect({36, 32}, {60, 36}, 2), Rgb(120, 40, 70));
    Gloss(p, body, {40, 40}, {22, 9});
}

void Sunflower(Painter& p) {
    const vec2 c(50, 50);
    // One petal to the right of the centre is repeated 12 times about it, a turn of 30 degrees
    // apart. The petals begin 15 units from the centre, inside the disc of radius 19 drawn next,
    // so their inner ends stay hidden.
    const S petals = S::Ellipse({80, 50}, {15, 8}).Repeated(12, c);
    p.Sticker(petals, Grad(Rgb(255, 230, 70), Rgb(250, 170, 20), 5, 95), kLine);
    p.Sticker(S::Circle(c, 19), Grad(Rgb(150, 95, 45), Rgb(95, 55, 25), 31, 69), 2.0f);
    for (int k = 0; k < 7; ++k) {
        // Seven steps of 51.4 degrees make 359.8, close enough to a full turn for the seeds to
        // look evenly spaced round the middle one.
        const float a = glm::radians(51.4f * k);
        p.Fill(S::Circle(c + vec2(std::sin(a), std::cos(a)) * 10.0f, 2.2f), Rgb(70, 40, 15));
    }
    p.Fill(S::Circle(c, 2.2f), Rgb(70, 40, 15));
}

// ---- board, shop and skills ---------------------------------------------------------------

void FortSilhouette(Painter& p) {
    const S barrel = S::Segment({58, 54}, {90, 38}, 6.5f);
    const S tower = S::RoundRect({16, 44}, {72, 88}, 4);
    S merlons = S::RoundRect({16, 32}, {28, 48}, 2);
    // These three span 31 to 44, 45 to 58 and 59 to 72, so the last one ends flush with the
    // tower's right side. They reach down to y 48, below the tower's top at 44, which leaves no
    // gap at the joint.
    for (float x : {30.0f, 44.0f, 58.0f}) merlons = merlons.Union(S::RoundRect({x + 1.0f, 32}, {x + 14.0f, 48}, 2));
    const S pole = S::Segment({44, 34}, {44, 10}, 1.8f);
    const S flag = Pts({{45, 10}, {64, 16}, {45, 22}}).Grow(1.0f);
    p.Outline(UnionOf({barrel, tower, merlons, pole, flag}), kLine, p.outlineColor);
    p.Fill(barrel, Grad(Rgb(120, 125, 140), Rgb(70, 75, 90), 30, 62));
    p.Fill(S::Circle({90, 38}, 3.5f), Rgb(40, 40, 50));
    p.Fill(pole, Rgb(90, 80, 70));
    p.Fill(flag, Rgb(235, 65, 60));
    // Merlons and tower share this paint, so the shading runs on through the joint between them.
    const Paint stone = Grad(Rgb(175, 190, 215), Rgb(100, 112, 140), 32, 88);
    p.Fill(merlons, stone);
    p.Fill(tower, stone);
    p.Fill(S::RoundRect({16, 44}, {72, 49}, 1), Rgb(120, 132, 160));
    // The doorway is drawn down to y 96 and cut by the tower at 88. That removes its rounded lower
    // corners and leaves an arch standing flat on the ground.
    p.Fill(S::RoundRect({34, 66}, {54, 96}, 10).Intersect(tower), Rgb(80, 70, 95));
    p.Fill(S::RoundRect({24, 56}, {30, 64}, 2), Rgb(80, 70, 95));
    p.Fill(S::RoundRect({58, 56}, {64, 64}, 2), Rgb(80, 70, 95));
    Gloss(p, tower, {32, 46}, {16, 6});
}

void Lock(Painter& p) {
    // The upper half of a ring, with straight legs centred 17 units either side of x 50, which is
    // the ring's radius. The legs start above the cut at y 44 and end below the body's top edge,
    // so arc, legs and body overlap without a seam.
    const S shackle = S::Ring({50, 40}, 17, 5.5f).Intersect(S::HalfPlane({0, 44}, {100, 44}))
                          .Union(S::RoundRect({27.5f, 38}, {38.5f, 48}, 1))
                          .Union(S::RoundRect({61.5f, 38}, {72.5f, 48}, 1));
    const S body = S::RoundRect({22, 44}, {78, 88}, 9);
    p.Outline(shackle.Union(body), kLine, p.outlineColor);
    p.Fill(shackle, Grad(Rgb(215, 220, 230), Rgb(140, 145, 160), 18, 48));
    p.Fill(body, Grad(Rgb(255, 215, 80), Rgb(225, 140, 25), 44, 88));
    p.Fill(S::Circle({50, 61}, 6.5f).Union(Pts({{46, 62}, {54, 62}, {56, 77}, {44, 77}})), Rgb(95, 55, 20));
    Gloss(p, body, {40, 48}, {16, 7});
}

void Shop(Painter& p) {
    const S body = S::RoundRect({18, 42}, {82, 89}, 4);
    S awning = S::RoundRect({10, 22}, {90, 42}, 4);
    // Six scallops, 13.33 units apart, with the first centred at 16.67 and the last at about 83.3.
    // With their radius of 6.67 they fill the awning's width from 10 to 90.
    for (int k = 0; k < 6; ++k) awning = awning.Union(S::Circle({10 + 6.67f + 13.33f * k, 42}, 6.67f));
    p.Outline(body.Union(awning), kLine, p.outlineColor);
    p.Fill(body, Grad(Rgb(255, 246, 225), Rgb(230, 210, 175), 42, 89));
    p.Fill(S::RoundRect({40, 60}, {60, 89}, 3), Grad(Rgb(175, 110, 60), Rgb(120, 70, 35), 60, 89));
    p.Fill(S::Circle({55, 76}, 1.8f), Rgb(255, 220, 90));
    for (float x : {23.0f, 65.0f}) p.Sticker(S::RoundRect({x, 56}, {x + 12, 70}, 2), Rgb(150, 215, 255), 2.0f);
    p.Fill(awning, kWhite);
    // The awning is already white, so the red goes on alternate strips alone. Each strip is one
    // scallop wide: 10 to 23.3, 36.7 to 50 and 63.3 to 76.7. Changing the scallop spacing means
    // changing the strips with it.
    for (int k = 0; k < 6; k += 2) {
        const float x = 10 + 13.33f * k;
        p.Fill(awning.Intersect(S::RoundRect({x, 0}, {x + 13.33f, 100}, 0)), Rgb(235, 65, 60));
    }
    Gloss(p, awning, {40, 24}, {34, 6});
}

void UpgradeArrow(Painter& p) {
    const S arrow = Pts({{50, 10}, {88, 50}, {65, 50}, {65, 88}, {35, 88}, {35, 50}, {12, 50}}).Grow(1.0f);
    p.Sticker(arrow, Grad(Rgb(140, 240, 100), Rgb(40, 160, 55), 10, 88), kLine);
    Gloss(p, arrow, {44, 30}, {16, 16});
}

void BackArrow(Painter& p) {
    // The same points as the upgrade arrow, laid on their side. The gradient belongs to the
    // picture and not to the shape, so the light still falls from above after the turn.
    const S arrow = Pts({{50, 10}, {88, 50}, {65, 50}, {65, 88}, {35, 88}, {35, 50}, {12, 50}}).Grow(1.0f).Turned(-90, {50, 50});
    p.Sticker(arrow, Grad(Rgb(255, 215, 90), Rgb(245, 140, 30)), kLine);
    Gloss(p, arrow, {36, 36}, {20, 10});
}

void Trash(Painter& p) {
    // The inner rectangle is open at the bottom, level with the handle's lower edge, which leaves
    // a hoop; the lid filled later covers its feet.
    const S handle = S::RoundRect({38, 9}, {62, 22}, 4).Subtract(S::RoundRect({44, 14}, {56, 22}, 1));
    const S lid = S::RoundRect({15, 19}, {85, 31}, 4);
    const S body = Pts({{23, 33}, {77, 33}, {70, 90}, {30, 90}}).Grow(1.5f);
    p.Outline(UnionOf({handle, lid, body}), kLine, p.outlineColor);
    const Paint metal = Grad(Rgb(140, 185, 160), Rgb(70, 110, 90), 19, 90);
    p.Fill(handle, Rgb(90, 100, 100));
    p.Fill(body, metal);
    p.Fill(lid, Grad(Rgb(160, 200, 175), Rgb(95, 135, 112), 19, 31));
    // The ribs lean towards the middle as they go down, to follow the tapering sides. The left one
    // moves from x 38 to 39.44, the middle one stays at 50 and the right one goes from 62 to
    // 60.56.
    for (float x : {38.0f, 50.0f, 62.0f}) p.Fill(S::Segment({x, 42}, {x + (50 - x) * 0.12f, 80}, 2.5f), Rgb(60, 95, 78));
    Gloss(p, body, {34, 40}, {10, 20});
}

void Lightning(Painter& p) {
    const S bolt = Pts({{60, 5}, {20, 56}, {45, 56}, {36, 95}, {82, 40}, {56, 40}, {70, 5}});
    p.Sticker(bolt, Grad(Rgb(255, 245, 130), Rgb(255, 165, 20), 5, 95), kLine);
    p.Fill(Pts({{60, 12}, {32, 50}, {40, 50}, {63, 14}}), Rgb(255, 255, 230, 0.7f));
}

void PepperBomb(Painter& p) {
    S pepper = S::Circle({40, 34}, 17);
    // The pepper is a chain of overlapping circles along a slightly bowed line, from (40, 34) to
    // (72, 88), shrinking from radius 17 to 3.4. Halfway, t is 0.5, the centre is about (52, 61)
    // and the radius 10.2. Fewer steps would start to show bumps near the thin tip, where the
    // circles are smallest.
    constexpr int kSteps = 14;
    for (int k = 1; k <= kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        const vec2 c(40.0f + 32.0f * t - 4.0f * std::sin(t * 3.1416f), 34.0f + 54.0f * t);
        pepper = pepper.Union(S::Circle(c, 17.0f * (1.0f - 0.8f * t)));
    }
    const S cap = S::Ellipse({38, 22}, {17, 8}).Turned(-12, {38, 22});
    const S stem = S::Stroke({{36, 20}, {38, 12}, {46, 6}}, 3.5f);
    p.Outline(UnionOf({pepper, cap, stem}), kLine, p.outlineColor);
    p.Fill(pepper, Grad(Rgb(255, 95, 60), Rgb(185, 20, 25), 20, 90));
    p.Fill(stem, Rgb(70, 140, 50));
    p.Fill(cap, Grad(Rgb(130, 210, 80), Rgb(60, 140, 50), 14, 30));
    p.Fill(S::Ellipse({31, 44}, {4, 10}).Turned(-15, {31, 44}), kGloss);
    // The spark lies outside the outlined shapes on purpose: a glow has a soft edge, and a dark
    // contour would harden it.
    p.Glow({48, 5}, 9, Rgb(255, 220, 80));
    p.Fill(S::Star({48, 5}, 6, 2.2f, 4), Rgb(255, 250, 200));
}

void SpeedUp(Painter& p) {
    const S a = Pts({{16, 27}, {47, 50}, {16, 73}}).Grow(4.0f);
    const S b = Pts({{48, 27}, {79, 50}, {48, 73}}).Grow(4.0f);
    p.Sticker(a.Union(b), Grad(Rgb(255, 215, 90), Rgb(250, 120, 25), 20, 80), kLine);
    // The half plane is everything above y 100, and shrinking it by 60 moves its edge to y 40. The
    // highlight is therefore a straight band over the upper part of both arrows.
    p.Fill(S::HalfPlane({0, 100}, {100, 100}).Grow(-60).Intersect(a.Union(b)), kGloss);
}

void AutoMerge(Painter& p) {
    const vec2 c(50, 50);
    // A thick diagonal stroke cuts the ring in two places, at the lower left and the upper right,
    // and leaves room there for the arrowheads.
    const S gap = S::Segment({15, 85}, {85, 15}, 8.0f);
    const S ring = S::Ring(c, 28, 7).Subtract(gap);
    const S upper = ring.Intersect(S::HalfPlane({0, 100}, {100, 0}));
    // The arc's clockwise end sits in the gap on the diagonal; its head points on round.
    const vec2 end = c + glm::normalize(vec2(1, -1)) * 28.0f;
    // At the upper right of the ring, clockwise travel heads down and to the right, which is (1,
    // 1) here. The radial direction is square to it, so the head's tip lies 6 units ahead of the
    // arc's end and its base corners 8 units behind, 13 to either side.
    const vec2 tangent = glm::normalize(vec2(1, 1));
    const vec2 radial = glm::normalize(vec2(1, -1));
    const S headA = Pts({end + tangent * 6.0f, end + radial * 13.0f - tangent * 8.0f, end - radial * 13.0f - tangent * 8.0f}).Grow(1.0f);
    const S arcA = upper.Union(headA);
    // The second arrow is the first one given half a turn, so a change to the upper arc or its
    // head carries over. Both are outlined together before either is filled, which keeps one
    // arrow's line off the other.
    const S arcB = arcA.Turned(180, c);
    p.Outline(arcA.Union(arcB), kLine, p.outlineColor);
    p.Fill(arcA, Grad(Rgb(120, 235, 120), Rgb(40, 165, 70), 14, 86));
    p.Fill(arcB, Grad(Rgb(120, 200, 255), Rgb(45, 115, 225), 14, 86));
    p.Sticker(S::Circle(c, 9), Rgb(255, 220, 80), 2.5f);
}

void Accelerate(Painter& p) {
    const vec2 pivot(50, 50);
    // The rocket is laid out upright and tilted part by part about one shared pivot. Any new part
    // must go through this too, or it will sit askew from the rest.
    auto turn = [&](const S& s) { return s.Turned(40, pivot); };
    const S body = turn(S::Ellipse({50, 44}, {15, 34}));
    const S finL = turn(Pts({{36, 56}, {24, 80}, {38, 74}}).Grow(1.5f));
    const S finR = turn(Pts({{64, 56}, {76, 80}, {62, 74}}).Grow(1.5f));
    const S flame = turn(S::Ellipse({50, 86}, {8, 12}));
    p.Outline(UnionOf({body, finL, finR, flame}), kLine, p.outlineColor);
    // The flame starts at y 74, above the body's lower end at 78, so it has to be filled before
    // the body for the overlap to vanish.
    p.Fill(flame, Rgb(255, 170, 40));
    p.Fill(turn(S::Ellipse({50, 84}, {4, 7})), Rgb(255, 240, 150));
    p.Fill(finL, Rgb(230, 60, 60));
    p.Fill(finR, Rgb(230, 60, 60));
    p.Fill(body, Grad(Rgb(250, 250, 255), Rgb(180, 190, 210), 10, 80));
    // The nose is the part of the body above y 26. The half plane is turned with it, so the colour
    // edge stays square to the rocket's axis rather than level on screen.
    p.Fill(body.Intersect(turn(S::HalfPlane({0, 26}, {100, 26}))), Rgb(230, 60, 60));
    p.Sticker(turn(S::Circle({50, 42}, 7)), Rgb(110, 200, 255), 2.5f);
}

void AttackSword(Painter& p, float turnDegrees) {
    const vec2 pivot(50, 50);
    auto turn = [&](const S& s) { return s.Turned(turnDegrees, pivot); };
    const S blade = turn(Pts({{50, 5}, {58, 15}, {58, 64}, {42, 64}, {42, 15}}));
    const S guard = turn(S::RoundRect({28, 62}, {72, 70}, 3));
    const S grip = turn(S::RoundRect({45, 70}, {55, 86}, 2));
    const S pommel = turn(S::Circle({50, 90}, 5));
    p.Outline(UnionOf({blade, guard, grip, pommel}), kLine, p.outlineColor);
    p.Fill(blade, Grad(Rgb(245, 250, 255), Rgb(160, 175, 195), 5, 64));
    // A greyer strip on one side of the blade's middle line suggests a ridge. It stops a little
    // short of the blade's edge, so some of the brighter fill remains round it.
    p.Fill(turn(Pts({{50, 9}, {50, 62}, {42, 62}, {42, 16}})), Rgb(200, 210, 225));
    p.Fill(grip, Rgb(140, 80, 45));
    const Paint gold = Grad(Rgb(255, 230, 110), Rgb(225, 145, 25), 55, 95);
    p.Fill(guard, gold);
    p.Fill(pommel, gold);
}

void Attack(Painter& p) { AttackSword(p, 35); }

void Battle(Painter& p) {
    // The second sword draws its outline over the finished first one, and that line is what makes
    // the two look crossed, one in front of the other.
    AttackSword(p, -38);
    AttackSword(p, 38);
}

void Discount(Painter& p) {
    // The hole is taken out after the tag has grown. The other way round, growing the shape would
    // close the hole in by 3 units and leave a radius of 2.
    const S tag = Pts({{13, 50}, {37, 22}, {86, 22}, {86, 78}, {37, 78}}).Grow(3.0f).Subtract(S::Circle({33, 50}, 5));
    p.Sticker(tag, Grad(Rgb(255, 130, 80), Rgb(225, 55, 45), 19, 81), kLine);
    p.Fill(S::Ring({55, 39}, 6, 2.6f), kWhite);
    p.Fill(S::Ring({73, 61}, 6, 2.6f), kWhite);
    p.Fill(S::Segment({75, 33}, {53, 67}, 2.8f), kWhite);
    Gloss(p, tag, {55, 24}, {30, 8});
}

void Clock(Painter& p) {
    const S face = S::Circle({50, 52}, 38);
    const S bellL = S::Circle({25, 20}, 9);
    const S bellR = S::Circle({75, 20}, 9);
    p.Outline(UnionOf({face, bellL, bellR}), kLine, p.outlineColor);
    p.Fill(bellL, Rgb(240, 90, 80));
    p.Fill(bellR, Rgb(240, 90, 80));
    p.Fill(face, Grad(Rgb(255, 120, 100), Rgb(215, 55, 55), 14, 90));
    p.Fill(S::Circle({50, 52}, 30), Grad(kWhite, Rgb(230, 230, 240), 22, 82));
    for (int k = 0; k < 12; ++k) {
        const float a = glm::radians(30.0f * k);
        const vec2 dir(std::sin(a), -std::cos(a));
        // Marks at 0, 90, 180 and 270 degrees, where k divides by three, are drawn thicker. They
        // run from 24 to 27 units, just inside the white dial of radius 30.
        p.Fill(S::Segment(vec2(50, 52) + dir * 24.0f, vec2(50, 52) + dir * 27.0f, k % 3 == 0 ? 2.0f : 1.0f), Rgb(90, 80, 100));
    }
    p.Fill(S::Segment({50, 52}, {50, 32}, 3.0f), Rgb(50, 40, 60));
    // This hand is about 16 units long against 20 for the upright one, and it points some 120
    // degrees clockwise from the top, so the clock shows four.
    p.Fill(S::Segment({50, 52}, {64, 60}, 3.0f), Rgb(50, 40, 60));
    p.Fill(S::Circle({50, 52}, 4), Rgb(240, 90, 80));
}

void CheckMark(Painter& p) {
    const S mark = S::Stroke({{18, 52}, {41, 75}, {83, 27}}, 9.0f);
    p.Sticker(mark, Grad(Rgb(140, 240, 100), Rgb(40, 165, 55), 20, 85), kLine);
}

void Plus(Painter& p) {
    const S disc = S::Circle({50, 50}, 40);
    p.Sticker(disc, Grad(Rgb(140, 235, 100), Rgb(45, 165, 60), 10, 90), kLine);
    p.Sticker(S::RoundRect({43, 24}, {57, 76}, 4).Union(S::RoundRect({24, 43}, {76, 57}, 4)), kWhite, 2.0f);
    Gloss(p, disc, {40, 26}, {24, 11});
}

// ---- settings and system buttons ----------------------------------------------------------

void Gear(Painter& p) {
    const vec2 c(50, 50);
    // One tooth at the right is repeated 8 times, 45 degrees apart. It starts 20 units from the
    // centre, well inside the disc of radius 31, so the teeth grow out of it without a gap, yet
    // they stay clear of the hole of radius 12.
    const S gear = S::Circle(c, 31).Union(S::RoundRect({70, 42}, {94, 58}, 3).Repeated(8, c)).Subtract(S::Circle(c, 12));
    p.Sticker(gear, Grad(Rgb(185, 200, 220), Rgb(100, 115, 145), 6, 94), kLine);
    p.Fill(S::Ring(c, 19, 2.5f), Rgb(125, 140, 170));
    Gloss(p, gear, {38, 30}, {20, 12});
}

void Close(Painter& p) {
    const S disc = S::Circle({50, 50}, 40);
    p.Sticker(disc, Grad(Rgb(255, 115, 95), Rgb(210, 40, 45), 10, 90), kLine);
    // The cross is painted twice: first grown by 2 units in dark red, then white at its plain
    // size, which leaves a dark edge round it.
    p.Fill(S::Segment({34, 34}, {66, 66}, 7).Union(S::Segment({66, 34}, {34, 66}, 7)).Grow(2.0f), Rgb(150, 20, 30));
    p.Fill(S::Segment({34, 34}, {66, 66}, 7).Union(S::Segment({66, 34}, {34, 66}, 7)), kWhite);
    Gloss(p, disc, {40, 26}, {24, 11});
}

// A wedge opening to the right from c, up to halfDegrees above and below the horizontal. The
// function is negative inside, and taking the larger of two edge distances means a point must lie
// within both edges.
S RightWedge(vec2 c, float halfDegrees) {
    const float a = glm::radians(halfDegrees);
    const float s = std::sin(a), co = std::cos(a);
    // Inside means s * q.x is greater than co * |q.y|. With 42 degrees, a point 10 units to the
    // right of c is inside while it is less than about 9 units above or below. The wedge has no
    // end, so its bounds are just a very large square; intersect it with a finite shape before
    // filling.
    return S{[c, s, co](vec2 p) {
                 const vec2 q = p - c;
                 return std::max(-(co * q.y + s * q.x), -(q.x * s - q.y * co));
             },
             vec2(-1e4f), vec2(1e4f)};
}

S RoundButtonFace() { return S::RoundRect({8, 8}, {92, 92}, 22); }

// Draws four buttons from two flags. On or off picks the face and shadow colours and decides
// whether a red cross is added; music picks notes or a loudspeaker. Face, gloss, glyph shadow,
// glyph and cross are painted in that order, later ones on top.
void SoundButton(Painter& p, bool on, bool music) {
    const S face = RoundButtonFace();
    const Paint paint = on ? Grad(Rgb(110, 195, 255), Rgb(40, 120, 222)) : Grad(Rgb(195, 198, 208), Rgb(120, 125, 142));
    p.Sticker(face, paint, kLine);
    Gloss(p, face, {40, 14}, {38, 14});
    const vec4 glyphColor = kWhite;
    const vec4 glyphShadow = on ? Rgb(25, 80, 170) : Rgb(85, 90, 105);
    S glyph;
    if (music) {
        const S heads = S::Ellipse({35, 70}, {10, 7.5f}).Turned(-20, {35, 70}).Union(S::Ellipse({67, 62}, {10, 7.5f}).Turned(-20, {67, 62}));
        const S stems = S::Segment({43.5f, 68}, {43.5f, 28}, 3.2f).Union(S::Segment({75.5f, 60}, {75.5f, 20}, 3.2f));
        const S beam = Pts({{43.5f, 24}, {75.5f, 16}, {75.5f, 27}, {43.5f, 35}});
        glyph = UnionOf({heads, stems, beam});
        // Moves the notes to the left to give the cross in the lower right corner more room. The
        // loudspeaker makes room another way, by dropping its sound waves.
        if (!on) glyph = glyph.Moved({-6, 0});
    } else {
        glyph = Pts({{18, 40}, {32, 40}, {50, 24}, {50, 76}, {32, 60}, {18, 60}}).Grow(1.5f);
        if (on) {
            // Two full rings about a point in the loudspeaker are cut down by the wedge to arcs on
            // its right side.
            const S waves = S::Ring({46, 50}, 15, 3.5f).Union(S::Ring({46, 50}, 27, 3.5f)).Intersect(RightWedge({46, 50}, 42));
            glyph = glyph.Union(waves);
        }
    }
    p.Fill(glyph.Moved({0, 2.5f}), glyphShadow);
    p.Fill(glyph, glyphColor);
    if (!on) {
        const S cross = S::Segment({60, 60}, {82, 82}, 4.5f).Union(S::Segment({82, 60}, {60, 82}, 4.5f));
        p.Sticker(cross, Rgb(240, 60, 55), 2.5f);
    }
}

void SoundOn(Painter& p) { SoundButton(p, true, false); }
void SoundOff(Painter& p) { SoundButton(p, false, false); }
void MusicOn(Painter& p) { SoundButton(p, true, true); }
void MusicOff(Painter& p) { SoundButton(p, false, true); }

void Video(Painter& p) {
    const S screen = S::RoundRect({9, 20}, {91, 80}, 16);
    p.Sticker(screen, Grad(Rgb(255, 130, 90), Rgb(225, 45, 75), 20, 80), kLine);
    const S play = Pts({{42, 36}, {42, 64}, {64, 50}}).Grow(3.0f);
    p.Fill(play.Moved({0, 2}), Rgb(160, 25, 50));
    p.Fill(play, kWhite);
    Gloss(p, screen, {40, 22}, {36, 10});
}

void MenuBars(Painter& p) {
    const S face = RoundButtonFace();
    p.Sticker(face, Grad(Rgb(110, 195, 255), Rgb(40, 120, 222)), kLine);
    Gloss(p, face, {40, 14}, {38, 14});
    for (float y : {30.0f, 50.0f, 70.0f}) {
        const S bar = S::RoundRect({26, y - 5}, {74, y + 5}, 5);
        p.Fill(bar.Moved({0, 2.5f}), Rgb(25, 80, 170));
        p.Fill(bar, kWhite);
    }
}

void Player(Painter& p) {
    const S disc = S::Circle({50, 50}, 40);
    p.Sticker(disc, Grad(Rgb(120, 200, 255), Rgb(50, 125, 225), 10, 90), kLine);
    const S bust = S::Circle({50, 38}, 15).Union(S::Ellipse({50, 84}, {27, 22})).Intersect(S::Circle({50, 50}, 40));
    p.Fill(bust.Grow(2.0f), Rgb(25, 80, 170));
    p.Fill(bust, Grad(kWhite, Rgb(220, 230, 245), 22, 90));
}

void ExitDoor(Painter& p) {
    const S frame = S::RoundRect({14, 10}, {62, 90}, 5);
    const S arrow = Pts({{52, 42}, {72, 42}, {72, 30}, {92, 50}, {72, 70}, {72, 58}, {52, 58}}).Grow(1.5f);
    p.Outline(frame.Union(arrow), kLine, p.outlineColor);
    p.Fill(frame, Grad(Rgb(190, 125, 70), Rgb(125, 75, 40), 10, 90));
    p.Fill(S::RoundRect({22, 18}, {54, 82}, 3), Rgb(80, 50, 35));
    p.Fill(S::Circle({47, 52}, 3), Rgb(255, 215, 90));
    p.Fill(arrow, Grad(Rgb(255, 215, 90), Rgb(245, 140, 30), 30, 70));
}

// ---- pops, features and the tutorial ------------------------------------------------------

void CheckIn(Painter& p) {
    const S page = S::RoundRect({12, 18}, {88, 90}, 9);
    const S ringL = S::RoundRect({27, 9}, {36, 28}, 4.5f);
    const S ringR = S::RoundRect({64, 9}, {73, 28}, 4.5f);
    p.Outline(UnionOf({page, ringL, ringR}), kLine, p.outlineColor);
    p.Fill(page, Grad(kWhite, Rgb(228, 228, 238), 18, 90));
    // The header is the page cut at y 40, so it takes over the page's rounded top corners and ends
    // in a straight line.
    p.Fill(page.Intersect(S::HalfPlane({0, 40}, {100, 40})),
           Grad(Rgb(255, 110, 95), Rgb(215, 50, 55), 18, 40));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Day cells are centred at x 26, 42, 58 and 74 and y 52, 64 and 76. At 8 units a side
            // they leave gaps of 8 across and 4 down.
            const vec2 at(26 + col * 16.0f, 52 + row * 12.0f);
            p.Fill(S::RoundRect(at - 4.0f, at + 4.0f, 1.5f), Rgb(200, 200, 215));
        }
    p.Fill(ringL, Rgb(110, 115, 130));
    p.Fill(ringR, Rgb(110, 115, 130));
    const S tick = S::Stroke({{36, 64}, {48, 76}, {74, 46}}, 5.5f);
    p.Sticker(tick, Rgb(70, 200, 80), 3.0f);
}

void Turntable(Painter& p) {
    const vec2 c(50, 54);
    const S wheel = S::Circle(c, 38);
    const S pointer = Pts({{41, 5}, {59, 5}, {50, 25}}).Grow(1.5f);
    p.Outline(wheel.Union(pointer), kLine, p.outlineColor);
    const vec4 colours[] = {Rgb(240, 70, 70), Rgb(255, 205, 60), Rgb(70, 160, 245),
                            Rgb(90, 205, 90), Rgb(170, 100, 230), Rgb(255, 140, 40)};
    // Sector k is centred on 60 * k degrees, so the first one sits under the pointer at the top.
    // The small growth closes the seams between colours; the gold ring drawn next covers the outer
    // edge. The loop bound must match the number of colours.
    for (int k = 0; k < 6; ++k) p.Fill(wheel.Intersect(Sector(c, 60.0f * k - 30.0f, 60.0f * k + 30.0f)).Grow(0.3f), colours[k]);
    p.Fill(S::Ring(c, 36, 3.5f), Grad(Rgb(255, 230, 110), Rgb(220, 145, 25), 16, 92));
    for (int k = 0; k < 12; ++k) {
        // The offset of 15 degrees puts two lamps over each 60-degree sector, and none on a
        // boundary, since those lie at 30, 90 and so on.
        const float a = glm::radians(30.0f * k + 15.0f);
        p.Fill(S::Circle(c + vec2(std::sin(a), -std::cos(a)) * 36.0f, 1.8f), Rgb(255, 252, 225));
    }
    p.Sticker(S::Circle(c, 8), Grad(Rgb(255, 230, 110), Rgb(220, 145, 25), 46, 62), 2.5f);
    p.Fill(pointer, Grad(Rgb(255, 100, 90), Rgb(200, 30, 40), 5, 25));
}

// The prize wheel's face: six sectors whose edges lie where the wheel's stop angles part
// them (degrees clockwise from the top): reward forts, sunflower, peppers, speed-up, gold,
// diamonds, each with its own colour and a light rim between them.
void WheelFace(Painter& p) {
    const vec2 c(50, 50);
    const S disc = S::Circle(c, 48);
    // Seven edges for six sectors: the last is the first less a full turn, -25 - 360 = -385, which
    // closes the circle. The sectors are uneven, 60, 60, 68, 60, 58 and 54 degrees wide. If the
    // wheel's stop angles change, these must change too, or the pointer will rest on the wrong
    // picture.
    const float edges[] = {-25, -85, -145, -213, -273, -331, -385};
    const vec4 colours[] = {Rgb(255, 150, 60), Rgb(255, 214, 70), Rgb(240, 80, 80),
                            Rgb(100, 205, 95), Rgb(255, 190, 40), Rgb(90, 170, 250)};
    // The edges run downwards, while Sector wants the smaller angle first, hence k + 1 before k.
    // Sector 2, for instance, runs from -213 to -145.
    for (int k = 0; k < 6; ++k)
        p.Fill(disc.Intersect(Sector(c, edges[k + 1], edges[k])).Grow(0.3f), colours[k]);
    // The dividing lines come after the sectors, in a loop of their own, because a later sector's
    // growth would otherwise cover part of a line already drawn.
    for (int k = 0; k < 6; ++k) {
        const float a = glm::radians(edges[k]);
        p.Fill(S::Segment(c, c + vec2(std::sin(a), -std::cos(a)) * 47.0f, 0.8f), Rgb(255, 250, 230));
    }
    p.Sticker(S::Circle(c, 9), Grad(Rgb(255, 230, 110), Rgb(220, 145, 25), 41, 59), 2.0f);
}

// The wheel's rim with its bulbs (the four looks tint it).
void WheelRim(Painter& p) {
    const vec2 c(50, 50);
    // White shading to light grey has no hue of its own, so a tint multiplied over it comes out as
    // the tint's own colour.
    p.Fill(S::Ring(c, 46, 4.5f), Grad(Rgb(255, 255, 255), Rgb(200, 200, 200), 4, 96));
    for (int k = 0; k < 16; ++k) {
        const float a = glm::radians(22.5f * k);
        p.Fill(S::Circle(c + vec2(std::sin(a), -std::cos(a)) * 46.0f, 2.2f), Rgb(255, 252, 225));
    }
}

// The pointer over the wheel's top, pointing down.
void WheelPointer(Painter& p) {
    const S pointer = Pts({{30, 8}, {70, 8}, {50, 92}}).Grow(2.0f);
    p.Outline(pointer, kLine, p.outlineColor);
    p.Fill(pointer, Grad(Rgb(255, 100, 90), Rgb(200, 30, 40), 8, 92));
}

void Finger(Painter& p) {
    const vec2 pivot(50, 60);
    auto turn = [&](const S& s) { return s.Turned(-15, pivot); };
    const S finger = turn(S::Segment({50, 15}, {50, 52}, 8.5f));
    const S palm = turn(S::RoundRect({31, 44}, {75, 84}, 13));
    const S knuckles = turn(S::Circle({61, 50}, 7.5f).Union(S::Circle({71, 55}, 6.5f)));
    const S thumb = turn(S::Segment({34, 64}, {23, 50}, 7.0f));
    const S cuff = turn(S::RoundRect({33, 81}, {73, 94}, 3));
    p.Outline(UnionOf({finger, palm, knuckles, thumb, cuff}), kLine, p.outlineColor);
    // Thumb, palm, knuckles and finger share one paint, so they merge into a single hand. The
    // creases added below are what tells the fingers apart.
    const Paint skin = Grad(Rgb(255, 246, 236), Rgb(238, 212, 190), 10, 90);
    p.Fill(thumb, skin);
    p.Fill(palm, skin);
    p.Fill(knuckles, skin);
    p.Fill(finger, skin);
    p.Fill(turn(S::Segment({60, 50}, {60, 56}, 1.2f).Union(S::Segment({70, 55}, {70, 61}, 1.2f))), Rgb(205, 170, 150));
    p.Fill(turn(S::RoundRect({45, 17}, {55, 26}, 4)), Rgb(255, 225, 225));
    p.Fill(cuff, Grad(Rgb(110, 195, 255), Rgb(40, 120, 222), 81, 94));
}

void BossSkull(Painter& p) {
    const S hornL = Pts({{26, 30}, {7, 4}, {36, 20}}).Grow(2.0f);
    const S hornR = Pts({{74, 30}, {93, 4}, {64, 20}}).Grow(2.0f);
    const S skull = S::Circle({50, 44}, 32).Union(S::RoundRect({31, 56}, {69, 88}, 9));
    p.Outline(UnionOf({hornL, hornR, skull}), kLine, p.outlineColor);
    const Paint horn = Grad(Rgb(255, 110, 80), Rgb(190, 30, 30), 4, 30);
    // The horns go first, since their bases reach into the skull and its fill hides them.
    p.Fill(hornL, horn);
    p.Fill(hornR, horn);
    p.Fill(skull, Grad(Rgb(250, 246, 232), Rgb(200, 190, 172), 12, 88));
    const vec4 hole = Rgb(55, 20, 35);
    p.Fill(S::Ellipse({37, 47}, {9, 10}).Turned(15, {37, 47}), hole);
    p.Fill(S::Ellipse({63, 47}, {9, 10}).Turned(-15, {63, 47}), hole);
    // The glows must follow the eye sockets: they light up the dark holes and would be painted
    // over if they came earlier.
    p.Glow({38, 48}, 7, Rgb(255, 60, 40));
    p.Glow({62, 48}, 7, Rgb(255, 60, 40));
    p.Fill(Pts({{50, 57}, {45, 67}, {55, 67}}).Grow(1.0f), hole);
    p.Fill(S::RoundRect({36, 72}, {64, 75}, 1.5f), hole);
    for (float x : {42.0f, 50.0f, 58.0f}) p.Fill(S::Segment({x, 72}, {x, 86}, 1.4f), hole);
    Gloss(p, skull, {38, 20}, {18, 9});
}

void LeagueBadge(Painter& p) {
    const S shield = Pts({{50, 8}, {85, 20}, {81, 58}, {50, 91}, {19, 58}, {15, 20}}).Grow(2.0f);
    const S ribbon = S::RoundRect({8, 62}, {92, 77}, 3);
    p.Outline(shield.Union(ribbon), kLine, p.outlineColor);
    p.Fill(shield, Grad(Rgb(255, 230, 110), Rgb(220, 145, 25), 6, 92));
    // A negative growth pulls the outline in by 7 units on all sides, and the gold left showing
    // round the blue is the badge's border.
    const S inner = shield.Grow(-7.0f);
    p.Fill(inner, Grad(Rgb(110, 170, 255), Rgb(45, 75, 195), 14, 85));
    const auto star = S::StarPoints({50, 42}, 20, 9, 5);
    Facets(p, star, {50, 42}, Rgb(255, 240, 140), Rgb(250, 190, 50));
    p.Fill(ribbon, Grad(Rgb(255, 110, 95), Rgb(200, 40, 50), 62, 77));
    p.Fill(S::RoundRect({8, 62}, {16, 77}, 3), Rgb(165, 30, 40));
    p.Fill(S::RoundRect({84, 62}, {92, 77}, 3), Rgb(165, 30, 40));
    Gloss(p, inner, {40, 22}, {16, 8});
}

void Ufo(Painter& p) {
    // The dome is cut at y 54, which is below the saucer's upper edge across the dome's width, so
    // the saucer filled after it hides the flat cut.
    const S dome = S::Circle({50, 50}, 18).Intersect(S::HalfPlane({0, 54}, {100, 54}));
    const S saucer = S::Ellipse({50, 60}, {42, 13});
    p.Outline(dome.Union(saucer), kLine, p.outlineColor);
    p.Fill(dome, Grad(Rgb(190, 240, 255), Rgb(90, 180, 240), 32, 56));
    p.Fill(saucer, Grad(Rgb(210, 200, 235), Rgb(120, 100, 170), 47, 73));
    // The lights follow a shallow curve: the middle one sits at y 62 and the outer two, 26 units
    // away, at about 64.1.
    for (float x : {24.0f, 37.0f, 50.0f, 63.0f, 76.0f}) p.Fill(S::Circle({x, 62 + std::abs(x - 50) * 0.08f}, 3), Rgb(255, 225, 80));
    p.Fill(S::Ellipse({44, 40}, {5, 3}), kGloss);
}

void Sparkle(Painter& p) {
    p.Glow({50, 50}, 46, Rgb(255, 240, 170, 0.8f));
    p.Fill(S::Star({50, 50}, 44, 8, 4), Rgb(255, 252, 230));
    // A smaller four-pointed star, turned by 45 degrees, puts short rays between the long ones.
    p.Fill(S::Star({50, 50}, 22, 5, 4, 45), Rgb(255, 255, 255, 0.9f));
}

void Glow(Painter& p) {
    p.Glow({50, 50}, 47, Rgb(255, 226, 130));
    p.Glow({50, 50}, 30, Rgb(255, 248, 210));
}

// ---- backgrounds (stretched over controls) ------------------------------------------------

void Button(Painter& p, const vec4& top, const vec4& bottom) {
    // Lip and face are the same rounded rectangle, 8 units apart in height. With the face drawn on
    // top, those 8 units of darker colour along the bottom make the button look raised.
    const S lip = S::RoundRect({6, 14}, {194, 94}, 30);
    const S face = S::RoundRect({6, 6}, {194, 86}, 30);
    p.Outline(lip.Union(face), kLine, p.outlineColor);
    p.Fill(lip, Shade(bottom, 0.72f));
    p.Fill(face, Paint::Vertical(top, bottom, 6, 86));
    p.Fill(S::RoundRect({22, 12}, {178, 38}, 13), kGloss);
}

void Tab(Painter& p, bool selected) {
    const S face = S::RoundRect({5, 5}, {195, 75}, 18);
    p.Sticker(face, selected ? Paint::Vertical(Rgb(255, 220, 90), Rgb(250, 150, 30), 5, 75)
                             : Paint::Vertical(Rgb(160, 175, 200), Rgb(105, 115, 145), 5, 75),
              kLine);
    p.Fill(S::RoundRect({18, 10}, {182, 30}, 10), kGloss);
}

void BarFrame(Painter& p) {
    // A light rim round a dark trough reads on dark and light panels alike.
    p.Fill(S::RoundRect({1, 1}, {255, 39}, 18), p.outlineColor);
    // The three layers are inset by 1, 3 and 6 units, and their corner radii drop by the same
    // steps, 18, 16 and 13. That keeps the corners concentric and the rim evenly thick round the
    // bends.
    p.Fill(S::RoundRect({3, 3}, {253, 37}, 16), Paint::Vertical(Rgb(255, 244, 220), Rgb(210, 190, 160), 3, 37));
    p.Fill(S::RoundRect({6, 6}, {250, 34}, 13), Rgb(45, 34, 60, 0.95f));
}

void BarFill(Painter& p, const vec4& top, const vec4& bottom) {
    const S fill = S::RoundRect({1, 1}, {255, 31}, 15);
    p.Fill(fill, Paint::Vertical(top, bottom, 1, 31));
    p.Fill(S::RoundRect({10, 4}, {246, 12}, 4), kGloss);
}

void Panel(Painter& p) {
    const S face = S::RoundRect({4, 4}, {196, 196}, 24);
    p.Sticker(face, Paint::Vertical(Rgb(255, 249, 232), Rgb(245, 226, 192), 4, 196), kLine);
    p.Fill(S::RoundRect({13, 13}, {187, 187}, 17).Subtract(S::RoundRect({16, 16}, {184, 184}, 14)), Rgb(228, 198, 150));
}

void RowBackground(Painter& p, bool locked) {
    const S face = S::RoundRect({3, 3}, {253, 93}, 16);
    p.Sticker(face, locked ? Paint::Vertical(Rgb(175, 175, 188), Rgb(130, 130, 146), 3, 93)
                           : Paint::Vertical(Rgb(255, 251, 238), Rgb(238, 226, 198), 3, 93),
              3.0f);
}

// One table row. The draw function works in design units and leaves the scaling to the Painter, so
// an icon's resolution can be changed through pixels alone. Keep both sizes in the same
// proportions, as 192 by 96 is to 200 by 100, or the art will not fit its picture evenly.
struct IconDef {
    const char* name;
    glm::ivec2 pixels;
    vec2 design;
    std::function<void(Painter&)> draw;
};

const std::vector<IconDef>& IconTable() {
    // Built on first use and kept until the program ends, so references and pointers into it stay
    // good. The row order is also the order of the name list and of drawing; to add an icon, write
    // its function and add a row.
    static const std::vector<IconDef> table = [] {
        const glm::ivec2 sq(kIconSize);
        // The square icons share a 100-unit design space. The wheel's face and rim use it as well
        // but at twice the pixel size, without any change to their coordinates.
        const vec2 unit(100.0f);
        std::vector<IconDef> t = {
            {"coin", sq, unit, Coin},
            {"diamond", sq, unit, DiamondGem},
            {"star", sq, unit, StarBadge},
            {"fort", sq, unit, FortSilhouette},
            {"lock", sq, unit, Lock},
            {"shop", sq, unit, Shop},
            {"upgrade", sq, unit, UpgradeArrow},
            {"back", sq, unit, BackArrow},
            {"settings", sq, unit, Gear},
            {"close", sq, unit, Close},
            {"soundOn", sq, unit, SoundOn},
            {"soundOff", sq, unit, SoundOff},
            {"musicOn", sq, unit, MusicOn},
            {"musicOff", sq, unit, MusicOff},
            {"video", sq, unit, Video},
            {"menu", sq, unit, MenuBars},
            {"player", sq, unit, Player},
            {"exit", sq, unit, ExitDoor},
            {"plus", sq, unit, Plus},
            {"check", sq, unit, CheckMark},
            {"lightning", sq, unit, Lightning},
            {"pepperBomb", sq, unit, PepperBomb},
            {"speedUp", sq, unit, SpeedUp},
            {"autoMerge", sq, unit, AutoMerge},
            {"accelerate", sq, unit, Accelerate},
            {"trash", sq, unit, Trash},
            {"attack", sq, unit, Attack},
            {"discount", sq, unit, Discount},
            {"battle", sq, unit, Battle},
            {"clock", sq, unit, Clock},
            {"gift", sq, unit, Gift},
            {"chest", sq, unit, Chest},
            {"checkIn", sq, unit, CheckIn},
            {"turntable", sq, unit, Turntable},
            {"wheelFace", glm::ivec2(2 * kIconSize), unit, WheelFace},
            {"wheelRim", glm::ivec2(2 * kIconSize), unit, WheelRim},
            {"wheelPointer", sq, unit, WheelPointer},
            {"trophy", sq, unit, Trophy},
            {"piggyBank", sq, unit, PiggyBank},
            {"envelope", sq, unit, Envelope},
            {"sunflower", sq, unit, Sunflower},
            {"finger", sq, unit, Finger},
            {"bossSkull", sq, unit, BossSkull},
            {"league", sq, unit, LeagueBadge},
            {"ufo", sq, unit, Ufo},
            {"sparkle", sq, unit, Sparkle},
            {"glow", sq, unit, Glow},
        };
        const glm::ivec2 button(192, 96);
        const vec2 buttonDesign(200, 100);
        t.push_back({"btnGreen", button, buttonDesign, [](Painter& p) { Button(p, Rgb(140, 228, 95), Rgb(55, 165, 60)); }});
        t.push_back({"btnYellow", button, buttonDesign, [](Painter& p) { Button(p, Rgb(255, 218, 85), Rgb(245, 155, 30)); }});
        t.push_back({"btnBlue", button, buttonDesign, [](Painter& p) { Button(p, Rgb(115, 195, 255), Rgb(45, 118, 228)); }});
        t.push_back({"btnRed", button, buttonDesign, [](Painter& p) { Button(p, Rgb(255, 125, 105), Rgb(212, 48, 52)); }});
        t.push_back({"btnPurple", button, buttonDesign, [](Painter& p) { Button(p, Rgb(205, 150, 255), Rgb(128, 70, 220)); }});
        t.push_back({"btnGray", button, buttonDesign, [](Painter& p) { Button(p, Rgb(205, 205, 212), Rgb(138, 142, 155)); }});
        t.push_back({"tabSelected", {192, 77}, {200, 80}, [](Painter& p) { Tab(p, true); }});
        t.push_back({"tabUnselected", {192, 77}, {200, 80}, [](Painter& p) { Tab(p, false); }});
        // Here design size and pixel size are equal, so one unit is one pixel and the thin rims
        // land on whole pixels.
        t.push_back({"barFrame", {256, 40}, {256, 40}, BarFrame});
        t.push_back({"barFill", {256, 32}, {256, 32}, [](Painter& p) { BarFill(p, Rgb(140, 235, 100), Rgb(50, 165, 60)); }});
        t.push_back({"barFillGold", {256, 32}, {256, 32}, [](Painter& p) { BarFill(p, Rgb(255, 228, 100), Rgb(240, 150, 25)); }});
        t.push_back({"barFillRed", {256, 32}, {256, 32}, [](Painter& p) { BarFill(p, Rgb(255, 120, 100), Rgb(205, 35, 45)); }});
        t.push_back({"barFillBlue", {256, 32}, {256, 32}, [](Painter& p) { BarFill(p, Rgb(120, 205, 255), Rgb(45, 120, 228)); }});
        t.push_back({"panel", {256, 256}, {200, 200}, Panel});
        t.push_back({"rowBg", {256, 96}, {256, 96}, [](Painter& p) { RowBackground(p, false); }});
        t.push_back({"rowBgLocked", {256, 96}, {256, 96}, [](Painter& p) { RowBackground(p, true); }});
        return t;
    }();
    return table;
}

// A linear search that returns the first row with this exact name, case included, or null if there
// is none. Callers must test the result.
const IconDef* FindIcon(std::string_view name) {
    for (const IconDef& d : IconTable())
        if (name == d.name) return &d;
    return nullptr;
}

SnapshotView FortView() {
    SnapshotView view;
    view.yawDegrees = 35.0f;  // three quarters from the front, barrels to the left
    view.pitchDegrees = 24.0f;
    view.margin = 0.05f;
    // One snapshot serves two pictures with outlines of different colours, so the snapshot itself
    // must not carry one.
    view.outlinePixels = 0.0f;  // added per picture
    view.ambient = 0.62f;  // bright enough to read as the model's colour at icon size
    return view;
}

const vec4 kSilhouette = Rgb(52, 52, 72);

// Brings a level into the range that has pictures: 0 becomes 1 and 60 becomes 50. Drawing and
// naming both go through it, so a name and its picture agree even for a level out of range.
int ClampFortLevel(int level) { return std::clamp(level, 1, kFortLevels); }

struct FortPictures {
    engine::Bitmap icon;
    engine::Bitmap locked;
};

// Both pictures of a level from one drawing of its model. A locked fort is its dark
// silhouette under a padlock, so the shop hints at what is coming.
FortPictures DrawFortPictures(MeshSnapshot& snapshot, const engine::Bitmap& lockGlyph, int level) {
    // Drawing the mesh is done once here; both results start as copies of it.
    const engine::Bitmap raw = snapshot.Draw(FortModel(ClampFortLevel(level)).Combined(), kIconSize, kIconSize, FortView());
    FortPictures out{raw, raw};
    OutlineSilhouette(out.icon, 2.0f, Rgb(41, 31, 56));
    // Walks the pixels four bytes at a time and rewrites red, green and blue but not alpha, so the
    // silhouette keeps the model's soft edge. Brightness scales the dark colour by 0.75 to 1.25:
    // red, 52 at middle grey, runs from about 39 for black to 65 for white, which leaves a hint of
    // the model's form.
    for (std::size_t i = 0; i < out.locked.rgba.size(); i += 4) {
        std::uint8_t* px = &out.locked.rgba[i];
        const float luma = (0.3f * px[0] + 0.59f * px[1] + 0.11f * px[2]) / 255.0f;
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint8_t>(std::clamp(kSilhouette[c] * (0.75f + 0.5f * luma), 0.0f, 1.0f) * 255.0f);
    }
    // This has to follow the recolouring, which would otherwise darken the outline as well. The
    // padlock is stamped last, in the lower right corner, so that neither step alters it.
    OutlineSilhouette(out.locked, 2.0f, Rgb(125, 125, 150));
    Blit(out.locked, lockGlyph, {kIconSize - lockGlyph.width, kIconSize - lockGlyph.height});
    return out;
}

// The padlock icon at half the icon size, which makes it cover a quarter of the locked picture. It
// is the same for all levels, so a batch draws it once and passes it along.
engine::Bitmap LockGlyph() {
    engine::Bitmap glyph(kIconSize / 2, kIconSize / 2);
    Painter p(glyph);
    Lock(p);
    return glyph;
}

// Shelf packing, tallest first, `padding` transparent pixels around each picture.
struct Placed {
    std::string name;
    engine::Bitmap image;
    glm::ivec2 at{0};
};

// Writes each picture's position back into items and returns the atlas. No picture may be wider
// than the width less twice the padding, 1020 for a 1024 atlas, because the rows are copied
// without clipping.
engine::Bitmap PackAtlas(std::vector<Placed>& items, int width, int padding) {
    // Indices are sorted instead of the items, so the caller's order stays as it was. The stable
    // sort keeps pictures of equal height in that order too, which gives the same layout from run
    // to run.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].image.height > items[b].image.height; });
    int x = padding, y = padding, shelf = 0;
    for (std::size_t i : order) {
        Placed& it = items[i];
        // Starts a new shelf when the picture and its right padding no longer fit. With a width of
        // 1024 and padding 2, pictures 192 wide start at 2, 196, 390, 584 and 778; a sixth would
        // need 1166, so it moves down.
        if (x + it.image.width + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        it.at = {x, y};
        x += it.image.width + padding;
        shelf = std::max(shelf, it.image.height);
    }
    // Doubles up to a power of two that holds the last shelf and the padding below it. One shelf
    // of height 96 needs 2 + 96 + 2 = 100 and gets 128. An empty list still gives a valid atlas, 4
    // high with padding 2.
    int height = 1;
    while (height < y + shelf + padding) height *= 2;
    engine::Bitmap atlas(width, height);
    // Copies row by row, four bytes to a pixel, since picture and atlas have different row
    // lengths.
    for (const Placed& it : items)
        for (int row = 0; row < it.image.height; ++row)
            std::copy_n(it.image.At(0, row), static_cast<std::size_t>(it.image.width) * 4, atlas.At(it.at.x, it.at.y + row));
    return atlas;
}

// Packs the pictures, puts the atlas into the library under textureName and adds a sprite for each
// picture. It takes the items by value and uses them up, so callers move their list in.
void Register(engine::TextureLibrary& library, const char* textureName, std::vector<Placed> items) {
    engine::Bitmap atlas = PackAtlas(items, 1024, 2);
    // The size is read now because the atlas is moved into the library below, and the texture
    // coordinates still need it.
    const float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
    // An id of 0 means the name is not known yet. If it is known, the texture is replaced under
    // its old id, so whatever holds that id goes on working when the icons are registered again.
    engine::TextureId id = library.Find(textureName);
    if (id != 0)
        library.Update(id, std::move(atlas));
    else
        id = library.Add(textureName, std::move(atlas));
    for (Placed& it : items) {
        engine::Sprite sprite;
        sprite.texture = id;
        // Left, top, right and bottom as fractions of the atlas. A picture 192 wide at x 2 in a
        // 1024 atlas runs from 2/1024 to 194/1024. The padding is left out, so it does not show at
        // the sprite's edges.
        sprite.uv = {it.at.x / w, it.at.y / h, (it.at.x + it.image.width) / w, (it.at.y + it.image.height) / h};
        sprite.pixelSize = {static_cast<float>(it.image.width), static_cast<float>(it.image.height)};
        sprite.name = std::move(it.name);
        library.AddSprite(std::move(sprite));
    }
}

}  // namespace

// The names in table order, copied once on the first call; later calls return the same list.
const std::vector<std::string>& GameIconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const IconDef& d : IconTable()) out.emplace_back(d.name);
        return out;
    }();
    return names;
}

// Registration builds its sprite names with these same two functions, so a lookup by level matches
// what was registered. Level 0 gives fortIcon1.
std::string FortIconName(int level) { return "fortIcon" + std::to_string(ClampFortLevel(level)); }
std::string FortLockName(int level) { return "fortLock" + std::to_string(ClampFortLevel(level)); }

engine::Bitmap DrawGameIcon(std::string_view name) {
    const IconDef* def = FindIcon(name);
    if (!def) {
        // A misspelt name is not fatal: it is logged and the caller gets an empty bitmap, which it
        // should be ready for.
        engine::LogLine(engine::LogLevel::Warning) << "no icon named \"" << name << "\"";
        return {};
    }
    engine::Bitmap image(def->pixels.x, def->pixels.y);
    Painter painter(image, def->design);
    def->draw(painter);
    return image;
}

engine::Bitmap DrawFortIcon(int level) {
    MeshSnapshot snapshot;
    // Both pictures are made and the locked one is dropped. For many levels, registration is
    // cheaper, as it reuses one snapshot object and one padlock.
    return DrawFortPictures(snapshot, LockGlyph(), level).icon;
}

engine::Bitmap DrawFortLock(int level) {
    MeshSnapshot snapshot;
    return DrawFortPictures(snapshot, LockGlyph(), level).locked;
}

// Fills two atlases, first the table's icons and then the forts, with 50 levels of two pictures
// each. Calling it again redraws everything and updates both textures in place.
void RegisterGameIcons(engine::TextureLibrary& library) {
    std::vector<Placed> icons;
    for (const IconDef& d : IconTable()) icons.push_back({d.name, DrawGameIcon(d.name)});
    Register(library, kIconAtlasName, std::move(icons));

    std::vector<Placed> forts;
    // The snapshot object and the padlock are made once, outside the loop, and serve all the
    // levels.
    MeshSnapshot snapshot;
    const engine::Bitmap lockGlyph = LockGlyph();
    for (int level = 1; level <= kFortLevels; ++level) {
        FortPictures pictures = DrawFortPictures(snapshot, lockGlyph, level);
        forts.push_back({FortIconName(level), std::move(pictures.icon)});
        forts.push_back({FortLockName(level), std::move(pictures.locked)});
    }
    Register(library, kFortIconAtlasName, std::move(forts));
}

}  // namespace bulwark::art
