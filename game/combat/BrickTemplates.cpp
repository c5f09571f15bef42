/*
 * Builds the field's bricks, balls, hit effects and holiday formations as object trees in code,
 * instead of loading them. Register is the entry point: it makes the meshes up front and stores,
 * under a path or pool name, a lambda that holds a shared pointer to its mesh. When a template is
 * instantiated, that lambda passes its mesh to one of the builders above it, so copies of a
 * template share geometry but get their own objects and components. The last step defines pools
 * under names that were registered as templates just before.
 */
#include "game/combat/BrickTemplates.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/TextMesh.h"
#include "game/art/ArtColor.h"
#include "game/art/BrickArt.h"
#include "game/art/ProjectileArt.h"
#include "game/board/BoardLayout.h"
#include "game/combat/Ball3D.h"
#include "game/combat/BallAtk.h"
#include "game/combat/Brick.h"
#include "game/combat/CombatArt.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/LineGold.h"
#include "game/combat/Pool.h"
#include "game/combat/PooledEffect.h"
#include "game/modes/BrickGuoQing.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>
#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;
using MeshPtr = std::shared_ptr<engine::Mesh>;

// Bounds both the template loop and the pool loop in Register, so every ball pool has a template
// of the same name.
constexpr int kBallLevels = 50;
// Outlasts the burst it is set on: the particles leave at time 0 and live 0.8 s at most.
constexpr float kEffectSeconds = 2.0f;
constexpr float kBallScale = 1.3f;

MeshPtr Share(engine::Mesh mesh) { return std::make_shared<engine::Mesh>(std::move(mesh)); }

// Numbers read towards the camera, which looks down the field from behind the board.
glm::quat FacingCamera() {
    // The matrix columns are right, up and forward, with right = up x forward, which makes it a
    // proper rotation that quat_cast can convert. A camera looking straight down or up would make
    // the first cross product zero and the normalize meaningless.
    const glm::vec3 dir = glm::normalize(BoardLayout::kCameraTarget - BoardLayout::kCameraPosition);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), dir));
    return glm::quat_cast(glm::mat3(right, glm::cross(dir, right), dir));
}

// Positions are in the brick's own scaled space. The brick is a unit cube there, with its face at
// z = 0.5, so 0.56 holds the number just in front of that face at any brick size. The rotation is
// set in world space, after parenting.
engine::TextMesh* AddNumber(Scene& scene, GameObject& brick, int fontSize = 40) {
    GameObject* label = scene.CreateGameObject("healthText", brick.GetTransform());
    label->GetTransform()->SetLocalPosition({0.0f, 0.05f, 0.56f});
    label->GetTransform()->SetRotation(FacingCamera());
    auto* text = label->AddComponent<engine::TextMesh>();
    text->fontSize = fontSize;
    text->characterSize = 0.1f;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    return text;
}

// Shared by the normal, star, big and high bricks, which differ here only in name and mesh. The
// collider is a unit cube, so the root's scale alone sets its real size: one side is kCellHeight.
GameObject* BuildBrick(Scene& scene, const char* name, const MeshPtr& mesh) {
    GameObject* go = scene.CreateGameObject(name);
    go->SetTag("Brick");
    go->SetLayer(FieldLayout::kCourtLayer);
    go->GetTransform()->SetLocalScale(glm::vec3(Brick::kCellHeight));
    go->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    CombatArt::AttachMesh(*go, mesh);
    engine::TextMesh* text = AddNumber(scene, *go);
    auto* brick = go->AddComponent<Brick>();
    brick->healthText = text;
    // A template path, not an object: Register files the flash under the same constant.
    brick->brickShadow = BrickTemplates::kShadow;
    return go;
}

// Only a mesh and an effect material: no collider, no tag, and no component that ends its life, so
// whoever spawns one also has to remove it.
GameObject* BuildFlash(Scene& scene, const char* name, const MeshPtr& mesh, const glm::vec4& color) {
    GameObject* go = scene.CreateGameObject(name);
    go->AddComponent<engine::MeshFilter>(mesh);
    go->AddComponent<engine::MeshRenderer>(engine::Material::Effect(color));
    return go;
}

// A single puff: the steady rate is zero and all `count` particles leave at once. `speed` and
// `size` are upper limits, so speed 9 and size 0.7 give particles of 4.5 to 9 and 0.42 to 0.7.
// `gravity` is given as a positive pull and negated below.
GameObject* BuildBurst(Scene& scene, const char* name, int count, const glm::vec4& color, float speed, float size,
                       float gravity) {
    GameObject* go = scene.CreateGameObject(name);
    go->AddComponent<PooledEffect>()->lifeSeconds = kEffectSeconds;
    auto* burst = go->AddComponent<engine::ParticleSystem>();
    burst->duration = 0.5f;
    burst->rateOverTime = 0.0f;
    burst->bursts = {{0.0f, count}};
    burst->startLifetime = {0.35f, 0.8f};
    burst->startSpeed = {speed * 0.5f, speed};
    burst->startSize = {size * 0.6f, size};
    burst->startColor = color;
    burst->gravity = {0.0f, -gravity, 0.0f};
    burst->shape = engine::ParticleShape::Hemisphere;
    return go;
}

glm::vec4 BallColor(int level) {
    // The ball takes its fort tier's colour: every ten levels a new one.
    static const std::array<glm::vec4, 5> tiers{art::Rgb(255, 214, 72), art::Rgb(120, 220, 255), art::Rgb(140, 255, 140),
                                                 art::Rgb(255, 130, 220), art::Rgb(255, 120, 80)};
    // Levels count from 1: 1 to 10 give index 0, 11 to 20 index 1, 41 to 50 index 4, and 51 would
    // wrap to 0.
    return tiers[static_cast<std::size_t>((level - 1) / 10 % 5)];
}

// The tail narrows to nothing and keeps its colour while only the alpha falls to 0, so it fades
// without shifting hue.
engine::TrailRenderer* AddTrail(GameObject& go, float width, float seconds, const glm::vec4& color) {
    auto* trail = go.AddComponent<engine::TrailRenderer>();
    trail->time = seconds;
    trail->startWidth = width;
    trail->endWidth = 0.0f;
    trail->startColor = color;
    trail->endColor = {color.r, color.g, color.b, 0.0f};
    trail->minVertexDistance = 0.3f;
    return trail;
}

GameObject* BuildBall(Scene& scene, int level, const MeshPtr& mesh) {
    const std::string name = "ball" + std::to_string(level);
    GameObject* go = scene.CreateGameObject(name);
    go->SetLayer(FieldLayout::kBallLayer);
    go->GetTransform()->SetLocalScale(glm::vec3(kBallScale));
    CombatArt::AttachMesh(*go, mesh, true);
    go->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->freezeY = true;
    // A mask with one bit per layer. Bricks are built on the court layer, so moving them to
    // another layer means changing this mask too.
    body->collisionMask = 1u << FieldLayout::kCourtLayer;
    go->AddComponent<BallAtk>();
    const glm::vec4 color = BallColor(level);
    AddTrail(*go, 0.35f, 0.18f, {color.r, color.g, color.b, 0.7f});
    // The second, wider trail sits on a child of its own so it can be switched apart from the
    // ball's normal one. It starts inactive, and Ball3D gets the pointer to it.
    GameObject* speed = scene.CreateGameObject("speed", go->GetTransform());
    AddTrail(*speed, 0.8f, 0.3f, Ball3D::kTrailColor);
    speed->SetActive(false);
    auto* ball = go->AddComponent<Ball3D>();
    ball->speed = speed;
    return go;
}

GameObject* BuildStreak(Scene& scene, const MeshPtr& head) {
    GameObject* go = scene.CreateGameObject(LineGold::kPool);
    AddTrail(*go, 0.7f, 0.4f, art::Rgb(255, 222, 90, 0.95f));
    GameObject* bead = scene.CreateGameObject("head", go->GetTransform());
    CombatArt::AttachMesh(*bead, head, true);
    return go;
}

// The root has only a transform; code that needs the renderer has to go through the child "look".
GameObject* BuildGlow(Scene& scene, const MeshPtr& mesh) {
    GameObject* go = scene.CreateGameObject("GoldShadow");
    GameObject* look = scene.CreateGameObject("look", go->GetTransform());
    look->AddComponent<engine::MeshFilter>(mesh);
    look->AddComponent<engine::MeshRenderer>(engine::Material::Effect(glm::vec4(1.0f, 1.0f, 1.0f, 0.95f)));
    return go;
}

// The holiday formations, each drawn as rows of marks (the first row the farthest from the
// board, "X" a one-hit brick): the template path, the root's name, the rows. Each holds 20 to
// 30 bricks, a handful of seconds for a front row of middling forts.
using Pattern = std::array<const char*, 7>;
// Rows are seven marks wide as well as seven deep, because BuildFormation centres the drawing on
// row 3 and column 3.
struct Formation {
    const char* path;
    const char* name;
    Pattern rows;
};
// The first drawing has 27 bricks, the second 25. The array must keep static lifetime, since
// Register's lambdas hold references into it.
constexpr std::array<Formation, 2> kFormations{{
    {BrickTemplates::kQingzhu, "qingzhu", {"...X...", "..XXX..", "XXXXXXX", ".XXXXX.", "..XXX..", ".XX.XX.", "XX...XX"}},
    {BrickTemplates::kKuaile, "kuaile", {".XXXXX.", "X.....X", "X.X.X.X", "X.....X", "X.XXX.X", "X.....X", ".XXXXX."}},
}};

// Puts the root at the centre of the drawing: row 0 lands at z = -3 s and row 6 at +3 s, column 0
// at x = +3 s and column 6 at -3 s. Raising each brick by half its size rests its underside on the
// root's plane.
GameObject* BuildFormation(Scene& scene, const char* name, const Pattern& rows, const MeshPtr& mesh) {
    GameObject* root = scene.CreateGameObject(name);
    const float s = BrickTemplates::kHolidaySpacing;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; rows[r][c] != '\0'; ++c) {
            // Any mark other than "X" leaves a gap.
            if (rows[r][c] != 'X') continue;
            GameObject* go = scene.CreateGameObject("BrickGuoQing", root->GetTransform());
            go->SetTag("Brick");
            go->SetLayer(FieldLayout::kCourtLayer);
            // World +x is the screen's left: the first column stands on the right.
            go->GetTransform()->SetLocalPosition({(3.0f - static_cast<float>(c)) * s, BrickTemplates::kHolidayBrickSize * 0.5f,
                                                  (static_cast<float>(r) - 3.0f) * s});
            go->GetTransform()->SetLocalScale(glm::vec3(BrickTemplates::kHolidayBrickSize));
            go->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
            CombatArt::AttachMesh(*go, mesh);
            // A holiday brick only ever shows "1": a bigger number reads from the far field.
            engine::TextMesh* text = AddNumber(scene, *go, 60);
            auto* brick = go->AddComponent<BrickGuoQing>();
            brick->healthText = text;
            brick->brickShadow = BrickTemplates::kHolidayShadow;
        }
    return root;
}

}  // namespace

// Covers only the kinds made straight from templates; the normal brick is missing because it comes
// from its pool. The keys equal the root names given in Register.
std::map<std::string, std::string> BrickTemplates::BrickDic() {
    return {{"Brick_star", kStar}, {"Brick_big", kBig}, {"Brick_high", kHigh}};
}

void BrickTemplates::Register(engine::Templates& templates) {
    using art::BrickLook;
    // The capture is evaluated once, at registration, so the model is built here and not on every
    // spawn.
    templates.Register(Brick::kPool, [mesh = Share(art::BrickModel(BrickLook::Normal))](Scene& scene) {
        return BuildBrick(scene, "Brick_normal", mesh);
    });
    templates.Register(kStar, [mesh = Share(art::BrickModel(BrickLook::Star))](Scene& scene) {
        return BuildBrick(scene, "Brick_star", mesh);
    });
    templates.Register(kBig, [mesh = Share(art::BrickModel(BrickLook::Big))](Scene& scene) {
        return BuildBrick(scene, "Brick_big", mesh);
    });
    templates.Register(kHigh, [mesh = Share(art::BrickModel(BrickLook::High))](Scene& scene) {
        return BuildBrick(scene, "Brick_high", mesh);
    });
    // One flash mesh serves both brick flashes, which differ only in name and tint.
    const MeshPtr flash = Share(art::BrickFlashModel());
    templates.Register(kShadow, [flash](Scene& scene) { return BuildFlash(scene, "BrickShadow", flash, {1.0f, 1.0f, 0.85f, 0.6f}); });
    templates.Register(kHolidayShadow, [flash](Scene& scene) {
        return BuildFlash(scene, "HolidayShadow", flash, {1.0f, 0.85f, 0.3f, 0.6f});
    });

    templates.Register("AtkPS", [](Scene& scene) { return BuildBurst(scene, "AtkPS", 8, art::Rgb(255, 236, 170), 5.0f, 0.35f, 4.0f); });
    templates.Register("DestroyPS", [](Scene& scene) {
        return BuildBurst(scene, "DestroyPS", 26, art::BrickColor(BrickLook::Normal), 9.0f, 0.7f, 18.0f);
    });
    templates.Register("Effects/AtkPS_Star", [](Scene& scene) {
        GameObject* go = BuildBurst(scene, "AtkPS_Star", 10, art::Rgb(150, 200, 255), 5.0f, 0.4f, 4.0f);
        go->GetComponent<PooledEffect>()->SetEnabled(false);  // created and destroyed, never pooled
        return go;
    });
    templates.Register("Effects/DestroyPS_Star", [](Scene& scene) {
        GameObject* go = BuildBurst(scene, "DestroyPS_Star", 30, art::Rgb(255, 220, 80), 10.0f, 0.8f, 12.0f);
        // As with the star hit effect, BuildBurst returns the component enabled, so it has to be
        // turned off here.
        go->GetComponent<PooledEffect>()->SetEnabled(false);
        return go;
    });

    for (int level = 1; level <= kBallLevels; ++level) {
        // `level` is captured by value, since the lambda runs long after the loop variable is
        // gone.
        templates.Register("ball" + std::to_string(level), [level, mesh = Share(art::BallModel(BallColor(level)))](Scene& scene) {
            return BuildBall(scene, level, mesh);
        });
    }
    templates.Register(LineGold::kPool, [head = Share(art::StreakHeadModel())](Scene& scene) { return BuildStreak(scene, head); });
    templates.Register(kGoldShadow, [mesh = Share(art::GoldGlowModel())](Scene& scene) { return BuildGlow(scene, mesh); });

    const MeshPtr holiday = Share(art::BrickModel(BrickLook::Holiday));
    for (const Formation& formation : kFormations)
        templates.Register(formation.path, [&formation, holiday](Scene& scene) {
            return BuildFormation(scene, formation.name, formation.rows, holiday);
        });

    // These names repeat templates registered above, so renaming one means changing both places.
    for (const char* pool : {Brick::kPool, "AtkPS", "DestroyPS", LineGold::kPool}) Pool::Define(pool);
    for (int level = 1; level <= kBallLevels; ++level) Pool::Define("ball" + std::to_string(level));
}

}  // namespace bulwark
