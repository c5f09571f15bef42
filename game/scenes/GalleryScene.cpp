/*
 * Lays out the game's models, effects, pictures, texts and badges on one long sheet that a camera
 * scrolls along. BuildGallery passes a single Sheet through the section functions; each draws a
 * header, reserves cells with Grid and fills them, and the shared cursor y moves down as they go,
 * so the order of the calls is the order on the sheet. Small behaviours keep the exhibits moving.
 * When all sections are placed, the final cursor gives the scroll limits, and the badges are
 * pinned from an overlay canvas to anchors left on the sheet.
 */
#include "game/scenes/GalleryScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "game/art/ArtColor.h"
#include "game/art/BrickArt.h"
#include "game/art/EffectArt.h"
#include "game/art/FortArt.h"
#include "game/art/Icons.h"
#include "game/art/LoadingTitles.h"
#include "game/art/PepperArt.h"
#include "game/foundation/CustomFontMeshGenerator.h"
#include "game/art/ProjectileArt.h"
#include "game/art/PropArt.h"
#include "game/art/SunflowerArt.h"
#include "game/art/ZombieRig.h"
#include "game/progression/LeagueBadges.h"
#include "game/scenes/GalleryScroller.h"
#include "game/scenes/GalleryUiPin.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace bulwark::scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using glm::vec3;
using glm::vec4;

// The sheet is the plane z = 0, x from -kHalfWidth to kHalfWidth, top at y = 0, growing down.
// The camera looks along +z from kCameraDistance in front of it.
constexpr float kHalfWidth = 4.8f;
// The camera sits at negative z, so a smaller z is nearer to the viewer; pictures and labels use
// negative offsets to stand in front of the sheet.
constexpr float kCameraDistance = 24.0f;
// From 24 units away, 40 degrees take in 2 * 24 * tan(20 degrees), about 17.5 units of the sheet.
constexpr float kFieldOfView = 40.0f;
constexpr float kLeanDegrees = -22.0f;  // models lean their tops towards the camera
constexpr float kLabelZ = -0.3f;       // labels float just in front of the sheet
constexpr float kLift = 0.25f;         // exhibits stand this far above their cell's middle, over the caption

const vec4 kBackground = art::Rgb(30, 34, 52);
const vec4 kHeaderColor = art::Rgb(255, 214, 90);
const vec4 kLabelColor = art::Rgb(225, 230, 245);

// ---- small behaviours that bring the exhibits to life --------------------------------------

// Turns its object about its own vertical axis, like a display turntable.
class Spin : public engine::Behaviour {
public:
    explicit Spin(float degreesPerSecond) : degreesPerSecond_(degreesPerSecond) {}
    // Scaling by the frame time keeps the speed the same at every frame rate. The object sits
    // under a leaning stand, so the axis it turns about leans too.
    void Update() override { GetTransform()->Rotate({0.0f, degreesPerSecond_ * engine::Time::DeltaTime(), 0.0f}); }

private:
    float degreesPerSecond_;
};

// Breathes the scale of its object between two sizes, for effect shapes that flash in play.
class Pulse : public engine::Behaviour {
public:
    Pulse(float periodSeconds, float low, float high) : period_(periodSeconds), low_(low), high_(high) {}
    void Update() override {
        // The remainder is taken before the cast to float, so the phase stays exact however long
        // the gallery has been open. The period must not be zero.
        const float t = static_cast<float>(std::fmod(engine::Time::GameTime(), period_) / period_);
        // A raised cosine: the scale is low at the start of the period, high in the middle and low
        // again at its end, with no jump between periods. For 0.6 s between 0.5 and 1.15 it is 0.5
        // at 0 s, 0.825 at 0.15 s and 1.15 at 0.3 s.
        const float s = low_ + (high_ - low_) * (0.5f - 0.5f * std::cos(t * 6.2831853f));
        GetTransform()->SetLocalScale(vec3(s));
    }

private:
    float period_, low_, high_;
};

// Swaps the bolt mesh for a fresh zigzag now and then, as a strike flickers.
class BoltFlicker : public engine::Behaviour {
public:
    // The timer starts at zero, so the first update already swaps the mesh. The seed is raised
    // before use: the exhibit is built with seed 1 and the first swap draws seed 2.
    void Update() override {
        left_ -= engine::Time::DeltaTime();
        if (left_ > 0.0f) return;
        // The timer is set anew and not topped up, so a long frame causes one swap and not several
        // in a row.
        left_ = 0.12f;
        if (auto* filter = GetGameObject()->GetComponent<engine::MeshFilter>())
            filter->mesh = std::make_shared<engine::Mesh>(art::LightningBoltModel(++seed_, 10.0f, 0.6f));
    }

private:
    float left_ = 0.0f;
    std::uint32_t seed_ = 1;
};

// Redraws a line renderer as a jagged bolt between two points, or pulses a straight beam.
class LineEffect : public engine::Behaviour {
public:
    // The seeds are fixed, so a bolt goes through the same series of shapes on every run.
    LineEffect(vec3 from, vec3 to, bool jagged) : from_(from), to_(to), jagged_(jagged), random_(jagged ? 7u : 11u) {}
    void Update() override {
        auto* line = GetGameObject()->GetComponent<engine::LineRenderer>();
        if (!line) return;
        if (!jagged_) {
            const float t = static_cast<float>(engine::Time::GameTime());
            // The beam's width swings between 0.14 and 0.30, a little under three times a second.
            // Its points are left as they were set.
            line->SetWidth(0.22f + 0.08f * std::sin(t * 18.0f));
            return;
        }
        left_ -= engine::Time::DeltaTime();
        if (left_ > 0.0f) return;
        left_ = 0.07f;
        constexpr int kPoints = 9;
        std::vector<vec3> points;
        // This is the direction square to the bolt within the plane of the sheet. It needs two
        // different end points that do not lie one behind the other along z, or the cross product
        // is zero and cannot be normalized.
        const vec3 across = glm::normalize(glm::cross(to_ - from_, vec3(0, 0, 1)));
        for (int i = 0; i < kPoints; ++i) {
            const float t = static_cast<float>(i) / (kPoints - 1);
            // The first and last point get no wobble, so the bolt stays attached to both ends
            // while the seven points between them jump sideways.
            const float wobble = (i == 0 || i == kPoints - 1) ? 0.0f : random_.Range(-0.35f, 0.35f);
            points.push_back(from_ + (to_ - from_) * t + across * wobble);
        }
        line->SetPositions(points);
    }

private:
    vec3 from_, to_;
    bool jagged_;
    engine::Random random_;
    float left_ = 0.0f;
};

// Runs its object round a rectangle in quick straight legs, as a gold streak runs to the
// field's border; its trail draws the path.
class StreakRun : public engine::Behaviour {
public:
    explicit StreakRun(std::vector<vec3> corners) : corners_(std::move(corners)) {}
    void Update() override {
        // A path needs two corners. This also keeps the remainder below from dividing by zero for
        // an empty list.
        if (corners_.size() < 2) return;
        // t_ counts legs, at a quarter of a second each. Every leg takes the same time, so the
        // object runs faster along the longer ones.
        t_ += engine::Time::DeltaTime() / 0.25f;
        const std::size_t n = corners_.size();
        // The whole part of t_ picks the leg and the fraction the place on it. With four corners,
        // t_ = 5.5 gives leg 1 and f = 0.5, halfway from corner 1 to corner 2; the last leg leads
        // back to corner 0.
        const std::size_t i = static_cast<std::size_t>(t_) % n;
        const float f = t_ - std::floor(t_);
        GetTransform()->SetLocalPosition(corners_[i] + (corners_[(i + 1) % n] - corners_[i]) * f);
    }

private:
    std::vector<vec3> corners_;
    float t_ = 0.0f;
};

// Pulses a sprite's alpha between 0 and `peak` once a second, as the field alarm does.
class AlarmPulse : public engine::Behaviour {
public:
    explicit AlarmPulse(float peak) : peak_(peak) {}
    void Update() override {
        auto* sprite = GetGameObject()->GetComponent<engine::SpriteRenderer>();
        if (!sprite) return;
        const float t = static_cast<float>(std::fmod(engine::Time::GameTime(), 1.0));
        // A straight rise and fall: half the peak at 0.25 s, the peak at 0.5 s, half again at 0.75
        // s. Only the alpha is written, so the sprite keeps the colour it was given.
        sprite->color.a = peak_ * (t < 0.5f ? t / 0.5f : 1.0f - (t - 0.5f) / 0.5f);
    }

private:
    float peak_;
};

// ---- laying out the sheet ----------------------------------------------------------------

struct Sheet {
    // The scene and the texture library are held by reference and must outlive the sheet, which
    // itself exists only while BuildGallery runs.
    engine::Scene& scene;
    Transform* root;
    engine::TextureLibrary& textures;
    // Local to the root and always moving down. Whatever draws without Grid or Header has to lower
    // it itself, or the next section lands on top.
    float y = -0.3f;  // top of what comes next

    // Without a parent the object goes directly under the sheet's root, so positions given to it
    // are sheet coordinates.
    GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent ? parent : root);
    }

    // The anchor is at the top of the text in both cases, so the text hangs down from the given
    // point. Every alignment except Left is anchored at the centre.
    void Label(const std::string& name, const std::string& text, vec3 at, int fontSize, const vec4& color,
               engine::TextMesh::Alignment alignment = engine::TextMesh::Alignment::Center) {
        GameObject* go = Create(name);
        go->GetTransform()->SetLocalPosition(at);
        auto* label = go->AddComponent<engine::TextMesh>();
        label->text = text;
        label->fontSize = fontSize;
        label->characterSize = 0.1f;  // 1 font pixel = 0.01 units
        label->color = color;
        label->alignment = alignment;
        label->anchor = alignment == engine::TextMesh::Alignment::Left ? engine::TextAnchor::UpperLeft : engine::TextAnchor::UpperCenter;
    }

    // A header takes 1.25 units in all. The first one starts from y = -0.3, is written at -0.65
    // and leaves the cursor at -1.55.
    void Header(const std::string& text) {
        y -= 0.35f;
        Label("Header " + text, text, {-kHalfWidth, y, kLabelZ}, 48, kHeaderColor, engine::TextMesh::Alignment::Left);
        y -= 0.9f;
    }

    // Cells of a grid that starts at the current row; returns each cell's centre and moves
    // the cursor past the grid.
    std::vector<vec3> Grid(int count, int columns, float cellHeight) {
        // Six cells in three columns at a height of 2.4 are 3.2 wide, with centres at x = -3.2, 0
        // and 3.2, and the cursor drops by two rows plus 0.2, so by 5.0. The number of columns
        // must be above zero.
        const float cellWidth = 2.0f * kHalfWidth / static_cast<float>(columns);
        std::vector<vec3> centres;
        for (int i = 0; i < count; ++i) {
            const int row = i / columns, col = i % columns;
            centres.push_back({-kHalfWidth + cellWidth * (static_cast<float>(col) + 0.5f),
                               y - cellHeight * (static_cast<float>(row) + 0.5f), 0.0f});
        }
        // Rounds up so that a partly filled last row still gets its space: seven cells in three
        // columns take three rows.
        const int rows = (count + columns - 1) / columns;
        y -= cellHeight * static_cast<float>(rows) + 0.2f;
        return centres;
    }

    // A stand in a cell: the root leans towards the camera, its child turns; returns the
    // object to scale the model on ("Fit"), already scaled and centred for `bounds`.
    GameObject* Stand(const std::string& name, vec3 centre, const engine::Bounds& bounds, float fitSize, float spin) {
        // Three nested objects keep the jobs apart: the stand holds place and lean, the turntable
        // the spin, and the fit object the scale and centring. Putting two of them on one object
        // would let the spin overwrite the lean or swing the model off its centre.
        GameObject* stand = Create(name);
        stand->GetTransform()->SetLocalPosition(centre);
        stand->GetTransform()->SetLocalEulerAngles({kLeanDegrees, 0.0f, 0.0f});
        GameObject* turn = Create("Turntable", stand->GetTransform());
        if (spin != 0.0f) turn->AddComponent<Spin>(spin);
        GameObject* fit = Create("Fit", turn->GetTransform());
        const vec3 size = bounds.Size();
        // The larger of the height and 0.85 of the floor diagonal sets the scale, since a turning
        // model shows its diagonal. A model 3 by 4 on the floor and 2 high counts as 4.25, so a
        // fit size of 2.2 scales it by about 0.52. The tiny minimum avoids a division by zero for
        // an empty mesh.
        const float reach = std::max({size.y, std::hypot(size.x, size.z) * 0.85f, 1e-3f});
        const float scale = fitSize / reach;
        fit->GetTransform()->SetLocalScale(vec3(scale));
        // The offset is multiplied by the scale because a local position is not affected by the
        // object's own scale. It puts the middle of the bounds on the turning axis.
        fit->GetTransform()->SetLocalPosition(-bounds.Center() * scale);
        return fit;
    }

    // The mesh is taken by value and moved into shared ownership, so a caller who still needs its
    // bounds has to read them first.
    GameObject* AddMesh(GameObject& parent, const std::string& name, engine::Mesh mesh,
                        const engine::Material& material = engine::Material::Lit(vec4(1.0f))) {
        GameObject* go = Create(name, parent.GetTransform());
        go->AddComponent<engine::MeshFilter>(std::make_shared<engine::Mesh>(std::move(mesh)));
        go->AddComponent<engine::MeshRenderer>(material);
        return go;
    }

    // One mesh on a turning stand, lifted above its caption at the foot of the cell.
    GameObject* Exhibit(const std::string& name, const std::string& caption, vec3 cell, float cellHeight, engine::Mesh mesh,
                        float fitSize, float spin = 30.0f, const engine::Material& material = engine::Material::Lit(vec4(1.0f))) {
        // Read before the mesh is moved into AddMesh below.
        const engine::Bounds bounds = mesh.GetBounds();
        GameObject* fit = Stand(name, cell + vec3(0.0f, kLift, 0.0f), bounds, fitSize, spin);
        // The model becomes the first child of the fit object, and AddEffects depends on that when
        // it fetches child 0.
        AddMesh(*fit, "Model", std::move(mesh), material);
        Caption(name, caption, cell, cellHeight);
        return fit;
    }

    void Caption(const std::string& name, const std::string& text, vec3 centre, float cellHeight) {
        // The caption's top edge is 0.42 above the foot of the cell, so it stays in the same place
        // whatever the size of the model above it.
        Label("Label " + name, text, {centre.x, centre.y - cellHeight * 0.5f + 0.42f, kLabelZ}, 28, kLabelColor);
    }

    void SmallCaption(const std::string& text, vec3 centre, float cellHeight) {
        Label("Label " + text, text, {centre.x, centre.y - cellHeight * 0.5f + 0.38f, kLabelZ}, 20, kLabelColor);
    }

    void Picture(const std::string& name, std::string_view sprite, vec3 centre, float maxWidth, float maxHeight) {
        GameObject* go = Create("Picture " + name);
        // Half a unit nearer to the camera than the sheet, which also puts pictures in front of
        // the labels.
        go->GetTransform()->SetLocalPosition(centre + vec3(0.0f, 0.0f, -0.5f));
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = textures.GetSprite(sprite);
        // A sprite without a size is treated as one pixel square, which avoids dividing by zero
        // below and shows it as a square that fits the space.
        const glm::vec2 px = r->sprite.pixelSize.x > 0.0f ? r->sprite.pixelSize : glm::vec2(1.0f);
        // The smaller ratio wins, so the picture keeps its proportions and exceeds neither limit.
        // At 200 by 100 pixels in a space of 2.9 by 1.35 the ratios are 0.0145 and 0.0135, which
        // gives 2.7 by 1.35.
        const float scale = std::min(maxWidth / px.x, maxHeight / px.y);
        r->size = px * scale;
    }
};

// ---- the sections --------------------------------------------------------------------------

void AddTitles(Sheet& sheet) {
    sheet.Header("Loading titles");
    // Each title is 8.4 wide on a sheet of 9.6, and its height follows from the proportions of the
    // artwork. Each gets a grid of one cell, so the titles stack with a little space between them.
    const float height = 8.4f / art::kTitleWidth * art::kTitleHeight;
    for (const art::LoadingTitle& title : art::loadingTitles) {
        const auto cells = sheet.Grid(1, 1, height + 0.25f);
        sheet.Picture(std::string(title.sprite), title.sprite, cells[0], 8.4f, height);
    }
}

void AddForts(Sheet& sheet) {
    sheet.Header("Forts - levels 1 to 50");
    constexpr int kColumns = 4;
    constexpr float kCell = 2.95f;
    const auto cells = sheet.Grid(art::kFortLevels, kColumns, kCell);
    for (int level = 1; level <= art::kFortLevels; ++level) {
        const art::FortParts fort = art::FortModel(level);
        engine::Mesh mesh = fort.Combined();
        // Taken while the mesh is still whole; it is moved away when it is added to the stand.
        const engine::Bounds bounds = mesh.GetBounds();
        // Levels count from 1 and cells from 0.
        const vec3 cell = cells[static_cast<std::size_t>(level - 1)];
        GameObject* fit = sheet.Stand(GalleryFortName(level), cell + vec3(0.0f, kLift + 0.1f, 0.0f), bounds, 2.2f, 24.0f);
        sheet.AddMesh(*fit, "Fort", std::move(mesh));
        sheet.Caption(GalleryFortName(level), "Lv." + std::to_string(level), cell, kCell);
    }
}

void AddZombies(Sheet& sheet) {
    sheet.Header("Zombies - walking");
    constexpr float kCell = 3.6f;
    const auto cells = sheet.Grid(art::kZombieKinds, 3, kCell);
    for (int k = 0; k < art::kZombieKinds; ++k) {
        const auto kind = static_cast<art::ZombieKind>(k);
        const art::ZombieParts parts = art::ZombieModel(kind);
        const vec3 centre = cells[static_cast<std::size_t>(k)] + vec3(0.0f, kLift, 0.0f);
        // The size is fitted to the standing model with all its parts combined. It is not measured
        // again during the walk, so swinging limbs may reach a little past it.
        GameObject* fit = sheet.Stand(GalleryZombieName(kind), centre, parts.Combined().GetBounds(), 2.9f, 20.0f);
        GameObject* rig = sheet.Create("Rig", fit->GetTransform());
        // The rig is built before the animator gets its clip, and both are made from the same
        // parts so that the clip matches the rig. Lying under the fit object, it is scaled and
        // turned like any other exhibit.
        art::BuildZombieRig(*rig, parts);
        auto* animator = rig->AddComponent<engine::Animator>();
        animator->AddState("Walk", art::ZombieWalkClip(parts));
        // Each kind starts 0.13 further into the clip than the one before, so the row does not
        // march in step.
        animator->Play("Walk", static_cast<float>(k) * 0.13f);
        sheet.Caption(GalleryZombieName(kind), ZombieKindName(kind), cells[static_cast<std::size_t>(k)], kCell);
    }
}

void AddProps(Sheet& sheet) {
    sheet.Header("Board and field");
    constexpr float kCell = 3.0f;
    // The meshes are stored by value and moved out in the loop below, so the list is used up once
    // it has been shown.
    struct Prop {
        const char* name;
        engine::Mesh mesh;
        float spin;
    };
    std::vector<Prop> props;
    props.push_back({"Slot", art::SlotModel(), 20.0f});
    props.push_back({"Locked base", art::LockedBaseModel(), 20.0f});
    props.push_back({"Barrier", art::BarrierModel(8.0f), 15.0f});
    props.push_back({"Trash can", art::TrashCanModel(), 25.0f});
    props.push_back({"Tombstone", art::TombstoneModel(), 25.0f});
    props.push_back({"Coin", art::CoinModel(), 90.0f});
    props.push_back({"Diamond", art::DiamondModel(), 70.0f});
    props.push_back({"Pepper crate", art::PepperStandModel(), 25.0f});
    props.push_back({"Pepper marker", art::PepperMarkerModel(), 15.0f});
    props.push_back({"Sunflower", art::SunflowerModel(), 20.0f});
    // The grid is sized from the finished list, so another prop needs no count changed. Ten props
    // fill four rows.
    const auto cells = sheet.Grid(static_cast<int>(props.size()), 3, kCell);
    for (std::size_t i = 0; i < props.size(); ++i)
        sheet.Exhibit(props[i].name, props[i].name, cells[i], kCell, std::move(props[i].mesh), 2.2f,
                      props[i].spin);
}

void AddProjectiles(Sheet& sheet) {
    sheet.Header("Projectiles");
    constexpr float kCell = 2.4f;
    // The count is written out and the cells are indexed by hand, so a further projectile needs
    // both a larger count and its own index. AddEffects and AddBricks work the same way.
    const auto cells = sheet.Grid(6, 3, kCell);
    sheet.Exhibit("Ball", "Ball", cells[0], kCell, art::BallModel(), 1.3f, 40.0f);
    sheet.Exhibit("Bomb", "Bomb", cells[1], kCell, art::BombModel(), 1.6f, 40.0f);
    sheet.Exhibit("Fire line", "Fire line", cells[2], kCell, art::FireLineModel(), 1.9f, 60.0f);
    engine::Mesh beam = art::LaserBeamModel();
    // The beam is stretched fourfold along z before Exhibit measures it, so the longer shape is
    // what gets fitted to the cell.
    beam.Transform(glm::scale(glm::mat4(1.0f), vec3(1.0f, 1.0f, 4.0f)));
    engine::Material glow = engine::Material::Unlit(vec4(1.0f));
    glow.transparent = true;
    glow.doubleSided = true;
    sheet.Exhibit("Laser beam", "Laser", cells[3], kCell, std::move(beam), 1.9f, 60.0f, glow);
    sheet.Exhibit("Pepper bomb", "Pepper bomb", cells[4], kCell, art::PepperBombModel(), 1.9f, 40.0f);
    sheet.Exhibit("Aim marker", "Aim marker", cells[5], kCell, art::AimMarkerModel(), 1.7f, 30.0f);
}

void AddEffects(Sheet& sheet) {
    sheet.Header("Effects");
    constexpr float kCell = 3.0f;
    // Three cells for the meshes, two for the particle systems and two for the lines.
    const auto cells = sheet.Grid(7, 3, kCell);
    engine::Material glow = engine::Material::Unlit(vec4(1.0f));
    glow.transparent = true;
    glow.doubleSided = true;

    GameObject* spark = sheet.Exhibit("Hit spark", "Hit spark", cells[0], kCell, art::HitSparkModel(), 2.0f, 120.0f, glow);
    // Pulse overwrites the scale of its object, so it goes on the model and not on the fit object
    // around it, whose scale holds the fitting to the cell.
    spark->GetTransform()->GetChild(0)->GetGameObject()->AddComponent<Pulse>(0.6f, 0.5f, 1.15f);
    GameObject* blast = sheet.Exhibit("Explosion", "Explosion", cells[1], kCell, art::ExplosionModel(), 1.8f, 45.0f, glow);
    blast->GetTransform()->GetChild(0)->GetGameObject()->AddComponent<Pulse>(1.2f, 0.5f, 1.1f);
    GameObject* bolt = sheet.Exhibit("Bolt model", "Lightning model", cells[2], kCell, art::LightningBoltModel(1, 10.0f, 0.6f),
                                     2.2f, 0.0f, glow);
    // The flicker looks for a MeshFilter on its own object, and that is on the model child. New
    // bolts keep the scale worked out for the first one.
    bolt->GetTransform()->GetChild(0)->GetGameObject()->AddComponent<BoltFlicker>();

    // Makes a system that loops and starts by itself, and returns it so that the caller can shape
    // it. It stands in front of the sheet, like the pictures.
    auto particles = [&](const std::string& name, vec3 at) {
        GameObject* go = sheet.Create(name);
        go->GetTransform()->SetLocalPosition(at);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->looping = true;
        ps->playOnAwake = true;
        return ps;
    };
    engine::ParticleSystem* burst = particles("Particles burst", cells[3] + vec3(0.0f, 0.4f, -0.5f));
    burst->duration = 1.4f;
    // With no steady rate, all particles come from the burst of 45 at the start of each loop. The
    // longest lives 1.1 s and the loop takes 1.4 s, so the cell is empty for a moment before the
    // next burst.
    burst->rateOverTime = 0.0f;
    burst->bursts = {{0.0f, 45}};
    burst->shape = engine::ParticleShape::Sphere;
    burst->shapeRadius = 0.1f;
    burst->startSpeed = {1.6f, 3.0f};
    burst->startLifetime = {0.6f, 1.1f};
    burst->startSize = {0.18f, 0.36f};
    burst->startColor = art::Rgb(255, 200, 70);
    burst->colorOverLifetimeEnd = {1.0f, 0.35f, 0.1f, 0.0f};
    burst->sizeOverLifetimeEnd = 0.4f;
    burst->gravity = {0.0f, -2.5f, 0.0f};
    sheet.Caption("Particles burst", "Burst", cells[3], kCell);

    engine::ParticleSystem* fountain = particles("Particles fountain", cells[4] + vec3(0.0f, -0.6f, -0.5f));
    fountain->duration = 2.0f;
    // At 45 particles a second, living 0.7 to 1.0 s, roughly 32 to 45 are in the air at a time,
    // enough for a stream without gaps.
    fountain->rateOverTime = 45.0f;
    fountain->shape = engine::ParticleShape::Cone;
    fountain->coneAngle = 18.0f;
    fountain->startSpeed = {2.2f, 3.0f};
    fountain->startLifetime = {0.7f, 1.0f};
    fountain->startSize = {0.16f, 0.3f};
    fountain->startColor = art::Rgb(120, 220, 255);
    fountain->colorOverLifetimeEnd = {0.6f, 0.4f, 1.0f, 0.0f};
    fountain->gravity = {0.0f, -3.0f, 0.0f};
    sheet.Caption("Particles fountain", "Fountain", cells[4], kCell);

    auto line = [&](const std::string& name, const std::string& caption, vec3 cell, vec3 from, vec3 to, bool jagged, const vec4& color) {
        GameObject* go = sheet.Create(name);
        go->GetTransform()->SetLocalPosition(cell + vec3(0.0f, 0.25f, -0.5f));
        auto* r = go->AddComponent<engine::LineRenderer>();
        // The points are offsets from the object, so the line stays in its cell and the effect can
        // work with the same small coordinates.
        r->useWorldSpace = false;
        r->SetWidth(jagged ? 0.12f : 0.25f);
        r->SetColor(color);
        r->GetMaterial().blend = engine::BlendMode::Additive;
        r->SetPositions(std::vector<vec3>{from, to});
        // LineEffect draws through the LineRenderer on its own object. The jagged kind replaces
        // the two points set above, the straight kind keeps them and changes only the width.
        go->AddComponent<LineEffect>(from, to, jagged);
        sheet.Caption(name, caption, cell, kCell);
    };
    line("Lightning line", "Lightning", cells[5], {-0.3f, 1.1f, 0.0f}, {0.3f, -1.0f, 0.0f}, true, art::Rgb(190, 230, 255));
    line("Laser line", "Laser beam", cells[6], {-1.2f, -0.4f, 0.0f}, {1.2f, 0.5f, 0.0f}, false, art::Rgb(90, 230, 255));
}

void AddBricks(Sheet& sheet) {
    sheet.Header("Bricks, streak and alarm");
    constexpr float kCell = 2.6f;
    // Five cells for the bricks, then one each for the streak, the glow and the alarm.
    const auto cells = sheet.Grid(8, 4, kCell);
    struct Kind {
        const char* name;
        art::BrickLook look;
    };
    const std::array<Kind, 5> kinds{Kind{"Brick normal", art::BrickLook::Normal}, Kind{"Brick star", art::BrickLook::Star},
                                    Kind{"Brick big", art::BrickLook::Big}, Kind{"Brick tall", art::BrickLook::High},
                                    Kind{"Holiday brick", art::BrickLook::Holiday}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        GameObject* fit = sheet.Exhibit(kinds[i].name, kinds[i].name, cells[i], kCell, art::BrickModel(kinds[i].look), 1.4f, 25.0f);
        // The tall brick uses a stretched fit: the factors 1.4 and 0.7 make it twice as tall for
        // its width as the fitted model. The existing scale is multiplied, not replaced, so the
        // fitting to the cell still counts.
        if (kinds[i].look == art::BrickLook::High) fit->GetTransform()->SetLocalScale(fit->GetTransform()->GetLocalScale() * vec3(0.7f, 1.4f, 0.7f));
    }
    // The streak: its head running round, the trail behind it, the glow where it ends.
    GameObject* streak = sheet.Create("Gold streak");
    streak->GetTransform()->SetLocalPosition(cells[5] + vec3(0.0f, 0.3f, -0.5f));
    GameObject* head = sheet.Create("head", streak->GetTransform());
    // Four legs at a quarter of a second each make one round a second. The corners are relative to
    // the streak object, not to the sheet.
    head->AddComponent<StreakRun>(std::vector<vec3>{{-0.9f, 0.6f, 0.0f}, {0.9f, 0.6f, 0.0f}, {0.9f, -0.5f, 0.0f}, {-0.2f, -0.5f, 0.0f}});
    sheet.AddMesh(*head, "bead", art::StreakHeadModel(), engine::Material::Unlit(vec4(1.0f)));
    auto* trail = head->AddComponent<engine::TrailRenderer>();
    // A trail of 0.4 s covers a little more than one and a half legs, so it shows the head turning
    // a corner without closing the loop.
    trail->time = 0.4f;
    trail->startWidth = 0.25f;
    trail->startColor = art::Rgb(255, 222, 90, 0.95f);
    trail->endColor = art::Rgb(255, 222, 90, 0.0f);
    trail->minVertexDistance = 0.05f;
    sheet.Caption("Gold streak", "Gold streak", cells[5], kCell);
    engine::Material glowMaterial = engine::Material::Effect(vec4(1.0f));
    GameObject* glow = sheet.Exhibit("Streak glow", "Streak glow", cells[6], kCell, art::GoldGlowModel(), 1.6f, 0.0f, glowMaterial);
    // Two parents up from the fit object is the stand. Its usual lean of -22 degrees is replaced
    // by -70, which tips this exhibit much further over than the others.
    glow->GetTransform()->GetParent()->GetParent()->SetLocalEulerAngles({-70.0f, 0.0f, 0.0f});
    // The alarm: the red area and the red line over a strip of field, pulsing.
    const vec3 alarmAt = cells[7] + vec3(0.0f, 0.25f, -0.5f);
    GameObject* ground = sheet.Create("Alarm ground");
    // The strip lies 0.05 further from the camera than the two alarm sprites, so they are drawn
    // over it.
    ground->GetTransform()->SetLocalPosition(alarmAt + vec3(0.0f, 0.0f, 0.05f));
    auto* field = ground->AddComponent<engine::SpriteRenderer>();
    field->size = {2.2f, 1.4f};
    field->color = art::Rgb(92, 110, 70);
    // Around the cell's point the area covers -0.40 to 0.70 in height and the line -0.51 to -0.39,
    // so the line runs along the area's lower edge. Both fit within the strip, which reaches from
    // -0.70 to 0.70.
    for (auto [name, size, color, dy] : {std::tuple{"Alarm area", glm::vec2(2.2f, 1.1f), vec4(0.41568628f, 0.078431375f, 0.078431375f, 1.0f), 0.15f},
                                         std::tuple{"Alarm line", glm::vec2(2.2f, 0.12f), vec4(0.77254903f, 0.105882354f, 0.105882354f, 1.0f), -0.45f}}) {
        GameObject* go = sheet.Create(name);
        go->GetTransform()->SetLocalPosition(alarmAt + vec3(0.0f, dy, 0.0f));
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->size = size;
        sprite->color = color;
        // Brighter than in play (30 / 255), so the pulse reads on the sheet.
        go->AddComponent<AlarmPulse>(0.75f);
    }
    sheet.Caption("Alarm", "Alarm", cells[7], kCell);
}

void AddIcons(Sheet& sheet) {
    sheet.Header("Icons");
    // Both lists are filled before anything is placed, because each grid needs its final count.
    std::vector<std::string> square, wide;
    for (const std::string& name : art::GameIconNames()) {
        // A picture counts as wide when its width is over 1.2 times its height, or over the normal
        // icon size whatever its shape. At 110 by 100 pixels the proportions alone leave it among
        // the square ones, at 130 by 100 they do not.
        const engine::Sprite s = sheet.textures.GetSprite(name);
        (s.pixelSize.x > s.pixelSize.y * 1.2f || s.pixelSize.x > art::kIconSize ? wide : square).push_back(name);
    }
    // Pictures near the size they are drawn at, each over its sprite name.
    constexpr float kCell = 2.0f;
    const auto cells = sheet.Grid(static_cast<int>(square.size()), 6, kCell);
    for (std::size_t i = 0; i < square.size(); ++i) {
        sheet.Picture(square[i], square[i], cells[i] + vec3(0.0f, 0.2f, 0.0f), 1.45f, 1.45f);
        sheet.SmallCaption(square[i], cells[i], kCell);
    }

    sheet.Header("Buttons, bars and panels");
    constexpr float kWideCell = 2.0f;
    const auto wideCells = sheet.Grid(static_cast<int>(wide.size()), 3, kWideCell);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        sheet.Picture(wide[i], wide[i], wideCells[i] + vec3(0.0f, 0.2f, 0.0f), 2.9f, 1.35f);
        sheet.SmallCaption(wide[i], wideCells[i], kWideCell);
    }

    sheet.Header("Fort pictures and locked rows");
    // Two cells for each level in rows of eight, so four levels share a row. Level 5 takes cells 8
    // and 9 and starts the second row, the fort first and its locked picture beside it.
    const auto fortCells = sheet.Grid(2 * art::kFortLevels, 8, 1.2f);
    for (int level = 1; level <= art::kFortLevels; ++level) {
        const std::size_t i = static_cast<std::size_t>(level - 1) * 2;
        sheet.Picture(art::FortIconName(level), art::FortIconName(level), fortCells[i], 1.12f, 1.12f);
        sheet.Picture(art::FortLockName(level), art::FortLockName(level), fortCells[i + 1], 1.12f, 1.12f);
    }
}

// The 46 league badges, one cell each over its rank name. The sheet holds only an anchor a
// cell; the badges themselves are interface art and stand on the overlay canvas, pinned over
// their anchors (`PinBadges`).
constexpr float kBadgeCell = 1.9f;
// The width a badge should appear to have on the sheet, in sheet units; it leaves room for the
// caption in a cell 1.9 high.
constexpr float kBadgeWorldSize = 1.25f;

std::vector<GameObject*> AddBadges(Sheet& sheet) {
    sheet.Header("League badges - ranks 0 to 45");
    const auto cells = sheet.Grid(kRankCount, 4, kBadgeCell);
    // The anchors are collected in rank order, and PinBadges takes the index in this list as the
    // rank.
    std::vector<GameObject*> anchors;
    for (int league = 0; league < kRankCount; ++league) {
        const vec3 cell = cells[static_cast<std::size_t>(league)];
        GameObject* anchor = sheet.Create(GalleryBadgeName(league));
        anchor->GetTransform()->SetLocalPosition(cell + vec3(0.0f, 0.2f, 0.0f));
        anchors.push_back(anchor);
        // Smaller than the other captions: "Lieutenant Colonel1" fits its cell.
        sheet.Label("Label " + RankName(league), std::to_string(league) + " " + RankName(league),
                    {cell.x, cell.y - kBadgeCell * 0.5f + 0.38f, kLabelZ}, 16, kLabelColor);
    }
    return anchors;
}

// Needs the badge templates to be registered already, which BuildGallery does as its first step.
void PinBadges(engine::Scene& scene, const std::vector<GameObject*>& anchors) {
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {750.0f, 1334.0f};
    auto* parent = canvasObject->GetTransform();
    auto& templates = engine::Engine::Current()->GetTemplates();
    for (int league = 0; league < static_cast<int>(anchors.size()); ++league) {
        GameObject* badge = templates.Instantiate(BadgeTemplate(league), parent);
        // A badge that could not be made leaves its cell empty. The loop index still counts it, so
        // the badges after it keep their own anchors.
        if (!badge) continue;
        auto* pin = badge->AddComponent<GalleryUiPin>();
        pin->anchor = anchors[static_cast<std::size_t>(league)];
        // The pin gets the badge's size both in sheet units and in canvas units, which is what
        // relates one space to the other.
        pin->worldSize = kBadgeWorldSize;
        pin->canvasSize = kBadgeSize;
    }
}

}  // namespace

// Texts drawn as flat meshes from a dynamic font: one line each, glyphs packed on request.
void AddMeshTexts(Sheet& sheet) {
    // This section has no grid: every line is placed by the cursor and lowers it by 0.75, so three
    // lines and the closing gap take 2.65 units.
    sheet.Header("Mesh text");
    constexpr float kScale = 0.025f;  // font pixels to sheet units
    const char* lines[] = {"拖动相同的炮塔合成更高级的炮塔", "Drag two equal forts to merge them", "首领来袭！The boss is coming! 金币 1,234K"};
    for (const char* line : lines) {
        GameObject* go = sheet.Create(std::string("Mesh text ") + line);
        go->GetTransform()->SetLocalPosition({-kHalfWidth, sheet.y - 0.5f, kLabelZ});
        // The text is laid out in font pixels, so the object's scale brings it down to sheet
        // units: 40 pixels become 1 unit.
        go->GetTransform()->SetLocalScale(vec3(kScale));
        // The filter and the renderer go on before the generator, so they are already on the
        // object when it wakes.
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        go->AddComponent<CustomFontMeshGenerator>()->str = line;  // wakes when the scene is built
        sheet.y -= 0.75f;
    }
    sheet.y -= 0.4f;
}

const char* ZombieKindName(art::ZombieKind kind) {
    // The names stand in the order of the enum's values. A new kind needs its name added here: the
    // array grows with kZombieKinds, and an entry left out would be a null pointer, not the
    // fallback below.
    static constexpr std::array<const char*, art::kZombieKinds> names{"Walker",     "Runner", "Brute",   "Conehead", "Buckethead",
                                                                      "Miner",      "Armored", "Elite",  "Boss"};
    const auto i = static_cast<std::size_t>(kind);
    return i < names.size() ? names[i] : "Zombie";
}

// These three build the object names used on the sheet, so an exhibit can be found by level, kind
// or rank without repeating the wording.
std::string GalleryFortName(int level) { return "Fort " + std::to_string(level); }
std::string GalleryZombieName(art::ZombieKind kind) { return std::string("Zombie ") + ZombieKindName(kind); }
std::string GalleryBadgeName(int league) { return "Badge " + RankName(league); }

void BuildGallery(engine::Scene& scene) {
    // Registered before anything is built, because PinBadges instantiates these templates at the
    // end.
    RegisterLeagueBadges(engine::Engine::Current()->GetTemplates());
    auto& textures = engine::Engine::Current()->Get<engine::TextureLibrary>();

    GameObject* sun = scene.CreateGameObject("Directional Light");
    sun->AddComponent<engine::Light>()->intensity = 1.05f;
    sun->GetTransform()->SetEulerAngles({40.0f, 25.0f, 0.0f});

    GameObject* sheetRoot = scene.CreateGameObject("Gallery");
    Sheet sheet{scene, sheetRoot->GetTransform(), textures};
    AddTitles(sheet);
    AddForts(sheet);
    AddZombies(sheet);
    AddProps(sheet);
    AddProjectiles(sheet);
    AddEffects(sheet);
    AddBricks(sheet);
    AddIcons(sheet);
    AddMeshTexts(sheet);
    // Kept in a list because the badges themselves can only be pinned once the camera is set up.
    // This is the last section, so sheet.y now marks the foot of the sheet.
    const std::vector<GameObject*> badges = AddBadges(sheet);

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->backgroundColor = kBackground;
    camera->farClip = 200.0f;
    auto* scroller = cameraObject->AddComponent<GalleryScroller>();
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -kCameraDistance});
    // Read only after the field of view and the distance are set, since the visible height depends
    // on them.
    const float halfView = scroller->ViewHeight() * 0.5f;
    // With the camera half a view below y = 0, the top edge of the screen meets the top of the
    // sheet.
    scroller->topY = -halfView;
    // The lowest position puts the foot of the sheet at the bottom of the screen. With half a view
    // of 8.7 and a sheet ending at -100 that is -91.3. A sheet ending at -5 would give 3.7, above
    // the top position, so the smaller value is used and there is nothing to scroll.
    scroller->bottomY = std::min(sheet.y + halfView, scroller->topY);
    scroller->JumpTo(scroller->topY);
    PinBadges(scene, badges);
}

void RegisterGalleryScene(engine::Engine& engine) { engine.GetScenes().Register(kGalleryScene, BuildGallery); }

}  // namespace bulwark::scenes
