/*
 * Turns code-built models into named templates from which the field's zombies, bars, effects and
 * projectiles are made. Meshes are built once at registration and kept inside the builder
 * functions as shared pointers, so the objects of a template draw the same mesh, and the three
 * zombie clips are shared across all kinds. The clips find their parts by child names, which ties
 * the clip functions to the hierarchy laid out by BuildZombie. Register comes last in the chain:
 * it binds each name to its builder, then defines pools under the same names.
 */
#include "game/combat/CombatTemplates.h"

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Templates.h"
#include "game/art/EffectArt.h"
#include "game/art/ProjectileArt.h"
#include "game/art/PropArt.h"
#include "game/art/ZombieArt.h"
#include "game/combat/BezierBullet.h"
#include "game/combat/CombatArt.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/FireLine.h"
#include "game/combat/HpSlider.h"
#include "game/combat/KillShowTemplates.h"
#include "game/combat/LaserBullet.h"
#include "game/combat/Pool.h"
#include "game/combat/PooledEffect.h"
#include "game/combat/Zombie.h"

#include <memory>
#include <tuple>

namespace bulwark {

namespace {

using Clip = engine::AnimationClip;
using engine::GameObject;
using engine::Scene;

using MeshPtr = std::shared_ptr<engine::Mesh>;

MeshPtr Share(engine::Mesh mesh) { return std::make_shared<engine::Mesh>(std::move(mesh)); }

// A zombie kind's parts, placed at their joints so that its clips can swing them; every
// zombie of a kind draws the same meshes.
struct ZombieShape {
    float height;
    glm::vec3 aim;
    glm::vec3 shoulderL, shoulderR, hipL, hipR, head;
    // In radians, since it goes straight into glm::angleAxis; the clips below give their angles in
    // degrees.
    float armPitch;
    MeshPtr body, headMesh, armLMesh, armRMesh, legLMesh, legRMesh;
};

// Fills the struct by position, so the order here must follow the field order of ZombieShape: the
// joints are all vec3, and swapping two of them would still compile. The part meshes are moved out
// of the model, which is a local copy and is dropped afterwards.
ZombieShape ShapeOf(art::ZombieKind kind) {
    art::ZombieParts p = art::ZombieModel(kind);
    return {p.height,     p.aimPoint,           p.shoulderL,          p.shoulderR,          p.hipL,
            p.hipR,       p.headPivot,          p.armPitch,           Share(std::move(p.body)), Share(std::move(p.head)),
            Share(std::move(p.armL)), Share(std::move(p.armR)), Share(std::move(p.legL)), Share(std::move(p.legR))};
}

// One 0.8 s cycle holds two steps: the legs swing 25 degrees each way in opposite phase, and the
// body rises by 0.15 at 0.2 s and 0.6 s, when the legs pass each other. First and last keys are
// equal, so the loop closes without a jump.
engine::ClipPtr WalkClip() {
    auto c = std::make_shared<Clip>();
    c->name = "walk";
    c->length = 0.8f;
    c->wrapMode = engine::WrapMode::Loop;
    c->AddTrack("Body", Clip::Property::LocalPosition,
                {{0.0f, glm::vec3(0.0f)}, {0.2f, glm::vec3(0.0f, 0.15f, 0.0f)}, {0.4f, glm::vec3(0.0f)},
                 {0.6f, glm::vec3(0.0f, 0.15f, 0.0f)}, {0.8f, glm::vec3(0.0f)}});
    c->AddTrack("Body/legL", Clip::Property::LocalEuler,
                {{0.0f, glm::vec3(25.0f, 0, 0)}, {0.4f, glm::vec3(-25.0f, 0, 0)}, {0.8f, glm::vec3(25.0f, 0, 0)}});
    c->AddTrack("Body/legR", Clip::Property::LocalEuler,
                {{0.0f, glm::vec3(-25.0f, 0, 0)}, {0.4f, glm::vec3(25.0f, 0, 0)}, {0.8f, glm::vec3(-25.0f, 0, 0)}});
    // A single key holds the body upright, so a reused zombie does not walk with the backward tilt
    // that "dead" left on it.
    c->AddTrack("Body", Clip::Property::LocalEuler, {{0.0f, glm::vec3(0.0f)}});
    return c;
}

// The arms strike in turn, half a cycle apart: at 0.3 s armL has reached -20 degrees while armR is
// at -80, and by 0.6 s both are back at their first keys.
engine::ClipPtr AttackClip() {
    auto c = std::make_shared<Clip>();
    c->name = "attack";
    c->length = 0.6f;
    c->wrapMode = engine::WrapMode::Loop;
    c->AddTrack("Body/armL", Clip::Property::LocalEuler,
                {{0.0f, glm::vec3(-80.0f, 0, 0)}, {0.3f, glm::vec3(-20.0f, 0, 0)}, {0.6f, glm::vec3(-80.0f, 0, 0)}});
    c->AddTrack("Body/armR", Clip::Property::LocalEuler,
                {{0.0f, glm::vec3(-20.0f, 0, 0)}, {0.3f, glm::vec3(-80.0f, 0, 0)}, {0.6f, glm::vec3(-20.0f, 0, 0)}});
    c->AddTrack("Body", Clip::Property::LocalEuler, {{0.0f, glm::vec3(0.0f)}});
    return c;
}

// The fall takes the first 60 percent of the clip: with kDeadSeconds at 1.0 the body is flat at
// 0.6 s and lies there for the remaining 0.4 s. It plays once, so the zombie does not get up
// again.
engine::ClipPtr DeadClip() {
    auto c = std::make_shared<Clip>();
    c->name = "dead";
    c->length = FieldLayout::kDeadSeconds;
    c->wrapMode = engine::WrapMode::Once;
    // Falls backwards onto the ground.
    c->AddTrack("Body", Clip::Property::LocalEuler,
                {{0.0f, glm::vec3(0.0f)}, {0.6f * FieldLayout::kDeadSeconds, glm::vec3(-90.0f, 0, 0)}});
    // Death can come in the middle of a step, with the body up to 0.15 above the root; this key
    // puts it back on the ground.
    c->AddTrack("Body", Clip::Property::LocalPosition, {{0.0f, glm::vec3(0.0f)}});
    return c;
}

// The clips are built on the first call and then shared by every animator, so a change to one of
// them at run time would show on all zombies.
void AddZombieStates(engine::Animator& animator) {
    static const engine::ClipPtr walk = WalkClip();
    static const engine::ClipPtr attack = AttackClip();
    static const engine::ClipPtr dead = DeadClip();
    animator.AddState("walk", walk);
    animator.AddState("attack", attack);
    animator.AddState("dead", dead);
}

// Adds a child at a local offset. Without a mesh it is a bare anchor, as for "aimTrans".
GameObject* Joint(Scene& scene, GameObject* parent, const char* name, const glm::vec3& at, MeshPtr mesh = nullptr) {
    GameObject* go = scene.CreateGameObject(name, parent->GetTransform());
    go->GetTransform()->SetLocalPosition(at);
    if (mesh) CombatArt::AttachMesh(*go, std::move(mesh));
    return go;
}

// The child names are part of the contract with the clips, whose tracks look for paths such as
// "Body/legL": renaming or re-parenting a part here means changing the tracks too. The walk clip
// has no arm tracks, so the pitch set here is the arms' starting pose.
GameObject* BuildZombie(Scene& scene, const std::string& name, const ZombieShape& shape, EnemyType type, float speed) {
    GameObject* root = scene.CreateGameObject(name);
    GameObject* body = Joint(scene, root, "Body", glm::vec3(0.0f), shape.body);
    Joint(scene, body, "head", shape.head, shape.headMesh);
    for (auto [name, at, mesh] : {std::tuple{"armL", shape.shoulderL, shape.armLMesh},
                                  std::tuple{"armR", shape.shoulderR, shape.armRMesh}}) {
        GameObject* arm = Joint(scene, body, name, at, mesh);
        arm->GetTransform()->SetLocalRotation(glm::angleAxis(shape.armPitch, glm::vec3(1.0f, 0.0f, 0.0f)));
    }
    Joint(scene, body, "legL", shape.hipL, shape.legLMesh);
    Joint(scene, body, "legR", shape.hipR, shape.legRMesh);
    // Hangs from the root and not from "Body", so the aim point neither bobs with the walk nor
    // tips over with the fall.
    GameObject* aim = Joint(scene, root, "aimTrans", shape.aim);
    auto* animator = root->AddComponent<engine::Animator>();
    AddZombieStates(*animator);
    auto* zombie = root->AddComponent<Zombie>();
    zombie->animation = animator;
    zombie->aimTrans = aim;
    zombie->eType = type;
    zombie->speed = speed;
    return root;
}

GameObject* BuildHpSlider(Scene& scene) {
    // 0.12 wide before the zombie scales it by 15: a 1.8-unit bar over the head.
    GameObject* root = scene.CreateGameObject("HpSlider");
    GameObject* back = scene.CreateGameObject("back", root->GetTransform());
    CombatArt::AttachBar(*back, HpSlider::kWidth + 0.01f, 0.022f, {0.08f, 0.08f, 0.08f, 0.85f}, 0);
    GameObject* delay = scene.CreateGameObject("delay", root->GetTransform());
    CombatArt::AttachBar(*delay, HpSlider::kWidth, 0.014f, {1.0f, 0.92f, 0.55f, 1.0f}, 1);
    GameObject* fill = scene.CreateGameObject("slider", root->GetTransform());
    CombatArt::AttachBar(*fill, HpSlider::kWidth, 0.014f, {0.9f, 0.16f, 0.12f, 1.0f}, 2);
    auto* bar = root->AddComponent<HpSlider>();
    bar->slider = fill;
    bar->delay = delay;
    return root;
}

// The scale goes on the "look" child and leaves the root at its own scale, so resizing the root
// multiplies with it.
GameObject* BuildEffect(Scene& scene, const std::string& name, float seconds, MeshPtr mesh = nullptr,
                        bool unlit = true, float scale = 1.0f) {
    GameObject* go = scene.CreateGameObject(name);
    go->AddComponent<PooledEffect>()->lifeSeconds = seconds;
    if (mesh) {
        GameObject* look = scene.CreateGameObject("look", go->GetTransform());
        look->GetTransform()->SetLocalScale(glm::vec3(scale));
        CombatArt::AttachMesh(*look, std::move(mesh), unlit);
    }
    return go;
}

// The line has two points, but no positions are given here, and the two end objects are plain
// anchors without a mesh.
GameObject* BuildLaserBeam(Scene& scene) {
    GameObject* root = scene.CreateGameObject("LaserBeam");
    auto* line = root->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetWidth(0.35f);
    line->startColor = line->endColor = {0.3f, 0.9f, 1.0f, 0.8f};
    GameObject* start = scene.CreateGameObject("startEffect", root->GetTransform());
    GameObject* end = scene.CreateGameObject("endEffect", root->GetTransform());
    auto* beam = root->AddComponent<LaserBullet>();
    beam->startEffect = start;
    beam->endEffect = end;
    return root;
}

}  // namespace

// Names count from 1 while the kinds count from 0: index 0 is "Zombie1".
std::vector<std::string> CombatTemplates::ZombieNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= art::kNormalZombieKinds; ++i) names.push_back("Zombie" + std::to_string(i));
    return names;
}

// Register takes front() of this list and of the boss list, so neither may become empty.
std::vector<std::string> CombatTemplates::EliteNames() { return {"Enemies/Elite"}; }
std::vector<std::string> CombatTemplates::BossNames() { return {"Enemies/Boss"}; }

void CombatTemplates::Register(engine::Templates& templates) {
    const auto names = ZombieNames();
    for (int i = 0; i < art::kNormalZombieKinds; ++i) {
        const art::ZombieKind kind = art::NormalZombieKind(i);
        // The speed table has seven entries and this access is unchecked, so a further normal kind
        // needs its own speed there first.
        const float speed = FieldLayout::kZombieSpeeds[static_cast<std::size_t>(i)];
        const std::string name = names[static_cast<std::size_t>(i)];
        // The joints of a kind never change: worked out once, at registration.
        templates.Register(name, [name, shape = ShapeOf(kind), speed](Scene& scene) {
            return BuildZombie(scene, name, shape, EnemyType::Normal, speed);
        });
    }
    templates.Register(EliteNames().front(), [shape = ShapeOf(art::ZombieKind::Elite)](Scene& scene) {
        return BuildZombie(scene, "Elite", shape, EnemyType::Elite, FieldLayout::kEliteSpeed);
    });
    templates.Register(BossNames().front(), [shape = ShapeOf(art::ZombieKind::Boss)](Scene& scene) {
        GameObject* boss = BuildZombie(scene, "Boss", shape, EnemyType::Boss, FieldLayout::kBossSpeed);
        boss->GetComponent<Zombie>()->deltaDuration = 1.0f;
        return boss;
    });
    templates.Register("HpSlider", BuildHpSlider);
    RegisterKillShowTemplates(templates);
    // The builder runs many times, so it hands on a copy of the shared pointer; moving it out
    // would leave later builds without a mesh.
    templates.Register("HitEffect", [mesh = Share(art::HitSparkModel())](Scene& scene) {
        return BuildEffect(scene, "HitEffect", 0.25f, mesh);
    });
    templates.Register("BombEffect", [mesh = Share(art::ExplosionModel())](Scene& scene) {
        return BuildEffect(scene, "BombEffect", 0.35f, mesh, true, 2.5f);
    });
    // The bolt is modelled once, at registration, so all bolts have the same shape.
    templates.Register("ThunderEffect", [mesh = Share(art::LightningBoltModel(7u))](Scene& scene) {
        return BuildEffect(scene, "ThunderEffect", 0.6f, mesh);
    });
    templates.Register("DianCiPao", [mesh = Share(art::HitSparkModel({0.6f, 0.85f, 1.0f, 1.0f}))](Scene& scene) {
        return BuildEffect(scene, "DianCiPao", 0.6f, mesh, true, 2.5f);
    });
    templates.Register(kFireLinePool, [mesh = Share(art::FireLineModel())](Scene& scene) {
        GameObject* go = scene.CreateGameObject("FireLine");
        go->AddComponent<FireLine>();
        CombatArt::AttachMesh(*go, mesh, true);
        return go;
    });
    // These values are set when a bomb is built, not when it is taken from the pool, so code that
    // alters them on a pooled bomb has to restore them itself.
    templates.Register(kBombPool, [mesh = Share(art::BombModel())](Scene& scene) {
        GameObject* go = scene.CreateGameObject("BezierBomb");
        auto* bomb = go->AddComponent<BezierBullet>();
        bomb->randomBezier = true;
        bomb->controlPercent = {0.4f, 0.6f};
        bomb->randomAngle = {-30.0f, 30.0f};
        bomb->deltaY = {0.8f, 1.2f};
        CombatArt::AttachMesh(*go, mesh);
        return go;
    });
    templates.Register(kLaserBeam, BuildLaserBeam);

    // Only the normal kinds get pools here; the elite, the boss and the laser beam have just a
    // template. A new pool name must match a registered template name.
    for (const std::string& name : names) Pool::Define(name);
    for (const char* pool : {"HpSlider", "Tombstone", "Coin", "HitEffect", "BombEffect", "ThunderEffect", "DianCiPao",
                             kFireLinePool, kBombPool})
        Pool::Define(pool);
}

}  // namespace bulwark
