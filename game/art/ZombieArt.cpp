/*
 * Turns a zombie kind into jointed meshes plus the pivots that put them together. A kind first
 * selects a table entry of fractions, colours and options, which is then scaled once into
 * world-unit sizes, and the part builders read both. ZombieModel runs them in turn through one
 * mesh builder, then derives the pivots from the same sizes, so a changed proportion moves the
 * joints with it. Limbs are modelled hanging from their origin and the head standing on it; only
 * the torso carries the forward lean in its mesh. ZombieParts::Combined places the finished parts
 * for a single draw.
 */
#include "game/art/ZombieArt.h"

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "game/art/ArtColor.h"
#include "game/art/ArtTransform.h"

#include <algorithm>

namespace bulwark::art {

using engine::BoxShape;
using engine::CylinderShape;
using engine::DomeShape;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Shading;
using engine::TorusShape;

namespace {

// Besides choosing the hat, the value decides whether the eyes have pupils and how large the fists
// are.
enum class Headgear { Hair, Cone, Bucket, Helmet, IronHelm, Horns, Crown };

// Proportions and palette of one kind; lengths are fractions of the height unless noted.
struct Figure {
    float height;
    float build;      // width factor (1 = an ordinary figure)
    float headSize;   // fraction of the height
    float armLength;  // fraction of the height
    float armWidth;   // fraction of the height
    // Positive angles tip the torso towards +z, the walking direction.
    float leanDegrees;
    // Zero lets the arm hang, -90 holds it straight out in front, and the Runner's -95 lifts it
    // slightly above level.
    float armPitchDegrees;
    glm::vec4 skin, shirt, pants, shoes, eyes;
    Headgear headgear;
    bool belly = false;
    bool shoulderPads = false;
    bool backSpikes = false;
    bool straps = false;
};

// The initialisers are positional, so their order must match the fields of Figure; a field
// inserted in the middle would shift every value after it. Options that differ from their defaults
// are set by name afterwards.
Figure FigureOf(ZombieKind kind) {
    const glm::vec4 white = Rgb(235, 235, 220);
    switch (kind) {
        case ZombieKind::Walker:
            return {6.0f, 1.0f, 0.22f, 0.38f, 0.075f, 8, -80, Rgb(110, 160, 90), Rgb(70, 110, 170), Rgb(110, 80, 55),
                    Rgb(60, 50, 45), white, Headgear::Hair};
        case ZombieKind::Runner:
            return {6.4f, 0.85f, 0.21f, 0.4f, 0.065f, 18, -95, Rgb(150, 170, 140), Rgb(230, 130, 40), Rgb(90, 95, 100),
                    Rgb(40, 40, 40), Rgb(255, 240, 120), Headgear::Hair};
        case ZombieKind::Brute: {
            Figure f{5.8f, 1.45f, 0.2f, 0.37f, 0.095f, 5, -55, Rgb(120, 140, 70), Rgb(120, 70, 150), Rgb(60, 60, 70),
                     Rgb(45, 35, 30), white, Headgear::Hair};
            f.belly = true;
            return f;
        }
        case ZombieKind::Conehead:
            return {6.0f, 1.0f, 0.22f, 0.38f, 0.075f, 10, -75, Rgb(100, 150, 100), Rgb(150, 110, 70), Rgb(70, 80, 110),
                    Rgb(50, 40, 35), white, Headgear::Cone};
        case ZombieKind::Buckethead:
            return {6.1f, 1.05f, 0.22f, 0.38f, 0.078f, 6, -85, Rgb(90, 150, 130), Rgb(170, 50, 50), Rgb(60, 70, 60),
                    Rgb(35, 35, 35), white, Headgear::Bucket};
        case ZombieKind::Miner: {
            Figure f{6.0f, 1.1f, 0.22f, 0.38f, 0.08f, 10, -70, Rgb(150, 160, 80), Rgb(200, 60, 50), Rgb(50, 80, 150),
                     Rgb(90, 60, 30), white, Headgear::Helmet};
            f.straps = true;
            return f;
        }
        case ZombieKind::Armored: {
            Figure f{6.3f, 1.15f, 0.21f, 0.38f, 0.082f, 4, -70, Rgb(130, 130, 140), Rgb(95, 100, 110), Rgb(50, 50, 60),
                     Rgb(30, 30, 35), Rgb(255, 50, 40), Headgear::IronHelm};
            f.shoulderPads = true;
            return f;
        }
        case ZombieKind::Elite: {
            Figure f{13.0f, 1.35f, 0.18f, 0.42f, 0.085f, 12, -65, Rgb(170, 80, 60), Rgb(45, 40, 45), Rgb(70, 45, 30),
                     Rgb(30, 25, 20), Rgb(255, 220, 40), Headgear::Horns};
            f.backSpikes = true;
            return f;
        }
        case ZombieKind::Boss:
        default: {
            Figure f{16.0f, 1.6f, 0.2f, 0.44f, 0.095f, 10, -60, Rgb(120, 80, 160), Rgb(55, 35, 65), Rgb(40, 30, 50),
                     Rgb(25, 20, 30), Rgb(120, 255, 90), Headgear::Crown};
            f.shoulderPads = true;
            f.backSpikes = true;
            f.belly = true;
            return f;
        }
    }
}

// Part sizes in world units, worked out once from the figure.
struct Frame {
    float legLength, legWidth, legDepth;
    float hipHeight, torsoHeight, torsoWidth, torsoDepth;
    float neck, head, armLength, armWidth;
};

Frame FrameOf(const Figure& f) {
    const float h = f.height;
    Frame fr{};
    fr.head = f.headSize * h;
    fr.legLength = 0.4f * h;
    fr.hipHeight = 0.06f * h;
    fr.neck = 0.02f * h;
    // Uses the four sizes set above, so it has to come after them. Larger head or leg shares
    // shorten the torso.
    fr.torsoHeight = h - fr.legLength - fr.hipHeight - fr.neck - fr.head;
    fr.torsoWidth = 0.3f * h * f.build;
    // Depth stops growing at a build of 1.2 and leg width at 1.3, so heavy figures spread mostly
    // sideways. The Boss, with build 1.6, gets a torso 7.68 wide but about 3.69 deep, belly factor
    // included.
    fr.torsoDepth = 0.16f * h * (f.belly ? 1.2f : 1.0f) * std::min(f.build, 1.2f);
    fr.legWidth = 0.11f * h * std::min(f.build, 1.3f);
    fr.legDepth = 0.12f * h;
    fr.armLength = f.armLength * h;
    // Arms thicken only once the build passes about 1.18 and never become thinner than their own
    // fraction: the Runner's 0.85 gives a factor of 1, the Brute's 1.45 about 1.23.
    fr.armWidth = f.armWidth * h * std::max(1.0f, f.build * 0.85f);
    return fr;
}

// Hips and belt stay upright while everything attached to the torso goes through lean. Heights are
// measured from the ground, as the body mesh has its origin between the feet.
void BuildBody(MeshBuilder& b, const Figure& f, const Frame& fr, const glm::mat4& lean) {
    const float hipY = fr.legLength;
    b.Add(BoxShape{{fr.torsoWidth * 0.9f, fr.hipHeight, fr.torsoDepth * 0.9f}}, At({0, hipY + fr.hipHeight * 0.5f, 0}), f.pants);
    const float torsoY = hipY + fr.hipHeight + fr.torsoHeight * 0.5f;
    b.Add(BoxShape{{fr.torsoWidth, fr.torsoHeight, fr.torsoDepth}}, lean * At({0, torsoY, 0}), f.shirt);
    if (f.belly) {
        // The belly's front lies at 0.6 of the torso depth against the shirt's 0.5, so it bulges
        // out by a tenth.
        b.Add(BoxShape{{fr.torsoWidth * 0.8f, fr.torsoHeight * 0.55f, fr.torsoDepth * 0.5f}},
              lean * At({0, hipY + fr.hipHeight + fr.torsoHeight * 0.3f, fr.torsoDepth * 0.35f}), f.skin);
    }
    // Torn hem, a wound and a belt break the shirt's silhouette.
    for (int k = 0; k < 3; ++k) {
        const float x = (static_cast<float>(k) - 1.0f) * fr.torsoWidth * 0.33f;
        const float drop = (k == 1 ? 0.6f : 0.35f) * fr.hipHeight;
        // Each strip is centred on the shirt's lower edge, so half of it hangs down by drop and
        // the other half is sunk in the torso. The extra 2% of depth keeps its faces in front of
        // the shirt's and the belt's.
        b.Add(BoxShape{{fr.torsoWidth * 0.2f, drop * 2.0f, fr.torsoDepth * 1.02f}},
              lean * At({x, hipY + fr.hipHeight, 0}), Shade(f.shirt, 0.8f));
    }
    b.Add(BoxShape{{fr.torsoWidth * 0.22f, fr.torsoHeight * 0.18f, 0.04f * f.height}},
          lean * At({-fr.torsoWidth * 0.2f, torsoY + fr.torsoHeight * 0.15f, fr.torsoDepth * 0.5f}), Rgb(150, 40, 40));
    b.Add(BoxShape{{fr.torsoWidth * 0.92f, fr.hipHeight * 0.35f, fr.torsoDepth * 0.95f}},
          At({0, hipY + fr.hipHeight * 0.8f, 0}), Rgb(60, 40, 25));
    if (f.straps) {
        for (float side : {-1.0f, 1.0f}) {
            // Slightly taller and deeper than the torso, so the straps show on the front, back and
            // top instead of sharing its surfaces.
            b.Add(BoxShape{{fr.torsoWidth * 0.12f, fr.torsoHeight * 1.01f, fr.torsoDepth * 1.04f}},
                  lean * At({side * fr.torsoWidth * 0.25f, torsoY, 0}), f.pants);
        }
    }
    if (f.backSpikes) {
        for (int k = 0; k < 3; ++k) {
            const float y = torsoY + (static_cast<float>(k) - 1.0f) * fr.torsoHeight * 0.28f;
            // A top scale of zero makes a pyramid, and the turn points its tip backwards. It
            // reaches from 0.4 to 1.1 of the torso depth behind the centre, so the base is buried
            // in the back, which ends at 0.5.
            b.Add(CylinderShape{.radius = fr.torsoDepth * 0.18f, .height = fr.torsoDepth * 0.7f, .segments = 4, .topScale = 0.0f},
                  lean * At({0, y, -fr.torsoDepth * 0.75f}) * RotX(-90.0f), Rgb(230, 220, 200));
        }
    }
    const float neckY = hipY + fr.hipHeight + fr.torsoHeight + fr.neck * 0.5f;
    // At 1.6 times the gap it fills, the neck sinks 0.3 of that gap into both torso and head,
    // which hides the joint when the head rocks.
    b.Add(BoxShape{{fr.head * 0.4f, fr.neck * 1.6f, fr.head * 0.4f}}, lean * At({0, neckY, 0}), Shade(f.skin, 0.85f));
}

// The origin is the bottom of the head, where it meets the neck, and the face looks along +z. No
// lean is applied here: ZombieModel moves only the pivot, so the head stays level on a stooping
// body.
void BuildHead(MeshBuilder& b, const Figure& f, const Frame& fr) {
    const float s = fr.head;
    const float w = s * 0.95f, d = s * 0.9f;
    b.Add(BoxShape{{w, s, d}}, At({0, s * 0.5f, 0}), f.skin);
    const float front = d * 0.5f;
    // These kinds get plain coloured eyes without pupils.
    const bool glowing = f.headgear == Headgear::IronHelm || f.headgear == Headgear::Horns || f.headgear == Headgear::Crown;
    // One eye a little larger than the other: the lopsided stare reads as "zombie" from afar.
    const float eyeY = f.headgear == Headgear::Bucket ? s * 0.45f : s * 0.58f;
    for (float side : {-1.0f, 1.0f}) {
        const float e = s * (side > 0 ? 0.2f : 0.16f);
        b.Add(BoxShape{{e, e * 0.8f, 0.04f * s}}, At({side * s * 0.22f, eyeY, front + 0.01f * s}), f.eyes);
        // The face is layered by depth: the eye's surface stands 0.03 s out from the head and the
        // pupil's 0.05 s, so the pupil is never swallowed. The mouth and teeth below use the same
        // two steps.
        if (!glowing) b.Add(BoxShape{{e * 0.4f, e * 0.4f, 0.04f * s}}, At({side * s * 0.2f, eyeY - e * 0.1f, front + 0.03f * s}), Rgb(20, 20, 20));
    }
    b.Add(BoxShape{{s * 0.46f, s * 0.11f, 0.04f * s}}, At({0, s * 0.24f, front + 0.01f * s}), Rgb(50, 20, 25));
    for (float x : {-0.12f, 0.1f}) b.Add(BoxShape{{s * 0.08f, s * 0.07f, 0.04f * s}}, At({x * s, s * 0.28f, front + 0.03f * s}), Rgb(240, 235, 210));

    switch (f.headgear) {
        case Headgear::Hair:
            b.Add(BoxShape{{w * 1.04f, s * 0.16f, d * 1.04f}}, At({0, s * 0.97f, -0.02f * s}), Shade(f.skin, 0.35f));
            b.Add(BoxShape{{w * 0.3f, s * 0.2f, d * 0.3f}}, At({w * 0.2f, s * 1.1f, 0}), Shade(f.skin, 0.35f));
            break;
        case Headgear::Cone:
            // The cone runs from 0.9 to 2.0 head sizes, so it adds a whole head to the figure;
            // ZombieModel picks this up from the mesh bounds.
            b.Add(CylinderShape{.radius = s * 0.5f, .height = s * 1.1f, .segments = 8, .topScale = 0.0f}, At({0, s * 1.45f, 0}),
                  Rgb(255, 120, 20));
            b.Add(CylinderShape{.radius = s * 0.36f, .height = s * 0.16f, .segments = 8, .topScale = 0.85f}, At({0, s * 1.4f, 0}),
                  Rgb(245, 245, 245));
            b.Add(CylinderShape{.radius = s * 0.62f, .height = s * 0.08f, .segments = 8}, At({0, s * 0.92f, 0}), Rgb(230, 100, 15));
            break;
        case Headgear::Bucket:
            // The bucket's lower edge is at about 0.6 of the head and it is wider than the face,
            // which is why this headgear lowers the eyes to 0.45.
            b.Add(CylinderShape{.radius = s * 0.62f, .height = s * 0.75f, .segments = 10, .topScale = 0.85f}, At({0, s * 0.98f, 0}),
                  Rgb(150, 155, 165));
            b.Add(TorusShape{.radius = s * 0.62f, .tube = s * 0.04f, .segments = 10, .sides = 4}, At({0, s * 0.62f, 0}), Rgb(110, 115, 125));
            break;
        case Headgear::Helmet:
            b.Add(DomeShape{.radius = s * 0.6f, .segments = 10, .rings = 3}, At({0, s * 0.88f, 0}), Rgb(250, 200, 30));
            b.Add(CylinderShape{.radius = s * 0.7f, .height = s * 0.06f, .segments = 10}, At({0, s * 0.88f, 0.05f * s}), Rgb(230, 180, 20));
            b.Add(CylinderShape{.radius = s * 0.13f, .height = s * 0.14f, .segments = 8}, At({0, s * 1.1f, s * 0.55f}) * RotX(90.0f),
                  Rgb(255, 255, 190));
            break;
        case Headgear::IronHelm:
            b.Add(BoxShape{{w * 1.1f, s * 0.55f, d * 1.1f}}, At({0, s * 0.86f, 0}), Rgb(80, 85, 95));
            b.Add(BoxShape{{w * 0.16f, s * 0.3f, d * 1.2f}}, At({0, s * 1.2f, 0}), Rgb(170, 40, 40));
            break;
        case Headgear::Horns:
            for (float side : {-1.0f, 1.0f}) {
                // The angle changes sign with the side, so both tips lean outwards.
                b.Add(CylinderShape{.radius = s * 0.14f, .height = s * 0.6f, .segments = 6, .topScale = 0.0f},
                      At({side * w * 0.45f, s * 1.1f, 0}) * RotZ(-side * 35.0f), Rgb(235, 225, 200));
            }
            break;
        case Headgear::Crown: {
            const glm::vec4 gold = Rgb(255, 200, 40);
            b.Add(CylinderShape{.radius = s * 0.55f, .height = s * 0.22f, .segments = 10}, At({0, s * 1.05f, 0}), gold);
            for (int k = 0; k < 5; ++k) {
                // Five spikes 72 degrees apart close the circle, the first one facing forwards.
                const float a = glm::radians(72.0f * static_cast<float>(k));
                b.Add(CylinderShape{.radius = s * 0.1f, .height = s * 0.32f, .segments = 4, .topScale = 0.0f},
                      At({std::sin(a) * s * 0.45f, s * 1.32f, std::cos(a) * s * 0.45f}), gold);
            }
            b.Add(BoxShape{{s * 0.14f, s * 0.14f, s * 0.06f}}, At({0, s * 1.05f, s * 0.55f}), Rgb(220, 30, 60));
            break;
        }
    }
}

// The origin is the shoulder and the arm hangs down -y. Sleeve and forearm overlap by 5% of the
// length so that no gap shows, and the wider sleeve covers the skin there. The shape is symmetric,
// so the same call serves both arms.
void BuildArm(MeshBuilder& b, const Figure& f, const Frame& fr) {
    const float l = fr.armLength, w = fr.armWidth;
    b.Add(BoxShape{{w * 1.12f, l * 0.45f, w * 1.12f}}, At({0, -l * 0.22f, 0}), f.shirt);
    b.Add(BoxShape{{w, l * 0.45f, w}}, At({0, -l * 0.62f, 0}), f.skin);
    const float fist = f.headgear == Headgear::Crown || f.headgear == Headgear::Horns ? 1.5f : 1.15f;
    b.Add(BoxShape{{w * fist, l * 0.14f * fist, w * fist}}, At({0, -l * 0.9f, 0}), Shade(f.skin, 0.9f));
    if (f.shoulderPads) {
        // Pads belong to the arm mesh and turn with it: at the Boss's rest pitch of -60 degrees,
        // the spike on top tips backwards.
        b.Add(BoxShape{{w * 1.6f, w * 0.5f, w * 1.6f}}, At({0, 0, 0}), Rgb(85, 90, 100));
        b.Add(BoxShape{{w * 1.2f, w * 0.2f, w * 1.2f}}, At({0, w * 0.3f, 0}), Rgb(105, 110, 120));
        if (f.backSpikes) {
            b.Add(CylinderShape{.radius = w * 0.3f, .height = w * 0.6f, .segments = 4, .topScale = 0.0f}, At({0, w * 0.6f, 0}),
                  Rgb(230, 220, 200));
        }
    }
}

// The origin is the hip joint and the sole lies exactly one leg length below it, so a hip pivot at
// that height puts the foot on the ground.
void BuildLeg(MeshBuilder& b, const Figure& f, const Frame& fr) {
    const float l = fr.legLength;
    b.Add(BoxShape{{fr.legWidth, l * 0.86f, fr.legDepth}}, At({0, -l * 0.43f, 0}), f.pants);
    // The shoe is half as deep again as the leg, and the shift by a quarter puts all of the extra
    // in front, leaving the heel flush.
    b.Add(BoxShape{{fr.legWidth * 1.1f, l * 0.14f, fr.legDepth * 1.5f}}, At({0, -l * 0.93f, fr.legDepth * 0.25f}), f.shoes);
    // A torn trouser leg shows the shin.
    b.Add(BoxShape{{fr.legWidth * 0.9f, l * 0.1f, fr.legDepth * 0.9f}}, At({0, -l * 0.8f, 0.0f}), f.skin);
}

glm::vec3 Moved(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

}  // namespace

ZombieKind NormalZombieKind(int index) {
    if (index < 0 || index >= kNormalZombieKinds) {
        // A bad index still yields a usable kind: -1 becomes 0 (Walker) and 9 becomes 6 (Armored).
        const int fixed = std::clamp(index, 0, kNormalZombieKinds - 1);
        engine::LogLine(engine::LogLevel::Warning) << "NormalZombieKind: index " << index << " out of 0.."
                                                   << kNormalZombieKinds - 1 << "; using " << fixed;
        index = fixed;
    }
    // The cast relies on the normal kinds being the first enumerators, in wave order, without
    // gaps.
    return static_cast<ZombieKind>(index);
}

Mesh ZombieParts::Combined() const {
    MeshBuilder b;
    // Doubling one arm and one leg is enough because ZombieModel builds both of a pair from the
    // same call.
    b.Reserve(body.VertexCount() + head.VertexCount() + 2 * armL.VertexCount() + 2 * legL.VertexCount(),
              body.IndexCount() + head.IndexCount() + 2 * armL.IndexCount() + 2 * legL.IndexCount());
    // The pitch is stored in radians but RotX takes degrees. Below, the pose stands to the right
    // of the shoulder offset, so the arm turns about its joint before it is moved there.
    const glm::mat4 pose = RotX(glm::degrees(armPitch));
    b.Add(body);
    b.Add(head, At(headPivot));
    b.Add(armL, At(shoulderL) * pose);
    b.Add(armR, At(shoulderR) * pose);
    b.Add(legL, At(hipL));
    b.Add(legR, At(hipR));
    return b.Build();
}

ZombieParts ZombieModel(ZombieKind kind) {
    // Checked before the table lookup, whose default branch would otherwise turn an unknown value
    // into a Boss.
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) >= kZombieKinds) {
        engine::LogLine(engine::LogLevel::Warning) << "ZombieModel: unknown kind " << static_cast<int>(kind) << "; using Walker";
        kind = ZombieKind::Walker;
    }
    const Figure f = FigureOf(kind);
    const Frame fr = FrameOf(f);
    ZombieParts parts;
    parts.kind = kind;
    parts.skinColor = f.skin;
    parts.armPitch = glm::radians(f.armPitchDegrees);

    const glm::vec3 hipCentre(0.0f, fr.legLength + fr.hipHeight, 0.0f);
    // Moving the hip centre to the origin, turning and moving back keeps the torso seated on the
    // hips. For a Walker the centre is at 2.76, and the 8 degree lean carries the head pivot from
    // (0, 4.68, 0) to about (0, 4.66, 0.27).
    const glm::mat4 lean = At(hipCentre) * RotX(f.leanDegrees) * At(-hipCentre);

    // One builder serves all the parts, so each Build() must leave it empty for the next one.
    MeshBuilder b(Shading::Flat);
    BuildBody(b, f, fr, lean);
    parts.body = b.Build();
    BuildHead(b, f, fr);
    parts.head = b.Build();
    BuildArm(b, f, fr);
    parts.armL = b.Build();
    BuildArm(b, f, fr);
    parts.armR = b.Build();
    BuildLeg(b, f, fr);
    parts.legL = b.Build();
    BuildLeg(b, f, fr);
    parts.legR = b.Build();

    const float shoulderY = fr.legLength + fr.hipHeight + fr.torsoHeight - fr.armWidth * 0.55f;
    // The sleeve is 1.12 arm widths wide, so an offset of 0.56 rests its inner face against the
    // torso: 0.9 + 0.252 = 1.152 for a Walker.
    const float shoulderX = fr.torsoWidth * 0.5f + fr.armWidth * 0.56f;
    // The scene is left-handed: facing +z with +y up, the zombie's right hand is on +x.
    parts.shoulderL = Moved(lean, {-shoulderX, shoulderY, 0.0f});
    parts.shoulderR = Moved(lean, {shoulderX, shoulderY, 0.0f});
    parts.headPivot = Moved(lean, {0.0f, fr.legLength + fr.hipHeight + fr.torsoHeight + fr.neck, 0.0f});
    // Hips are not passed through lean, so the legs stay vertical with their soles at y = 0.
    parts.hipL = {-fr.torsoWidth * 0.24f, fr.legLength, 0.0f};
    parts.hipR = {fr.torsoWidth * 0.24f, fr.legLength, 0.0f};
    // Measured from the head mesh so that hats count: a Conehead of nominal height 6 comes out at
    // about 7.3. The aim point keeps to the nominal height, so a tall hat does not raise it.
    parts.height = parts.headPivot.y + parts.head.GetBounds().max.y;
    parts.aimPoint = {0.0f, f.height * 0.5f, 0.0f};
    return parts;
}

}  // namespace bulwark::art
