#include "game/combat/CombatTemplates.h"

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/resources/Templates.h"
#include "game/art/ZombieArt.h"
#include "game/combat/BezierBullet.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/FireLine.h"
#include "game/combat/HpSlider.h"
#include "game/combat/LaserBullet.h"
#include "game/combat/Pool.h"
#include "game/combat/PooledEffect.h"
#include "game/combat/Zombie.h"

#include <memory>

namespace bulwark {

namespace {

using Clip = engine::AnimationClip;
using engine::GameObject;
using engine::Scene;

// The parts of a zombie model that its clips move, placed at their joints.
struct ZombieShape {
    float height;
    glm::vec3 aim;
    glm::vec3 shoulderL, shoulderR, hipL, hipR, head;
};

ZombieShape ShapeOf(art::ZombieKind kind) {
    // Only the joints are kept: the meshes are built by whoever draws the zombie.
    const art::ZombieParts parts = art::ZombieModel(kind);
    return {parts.height, parts.aimPoint, parts.shoulderL, parts.shoulderR, parts.hipL, parts.hipR, parts.headPivot};
}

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
    c->AddTrack("Body", Clip::Property::LocalEuler, {{0.0f, glm::vec3(0.0f)}});
    return c;
}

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

engine::ClipPtr DeadClip() {
    auto c = std::make_shared<Clip>();
    c->name = "dead";
    c->length = FieldLayout::kDeadSeconds;
    c->wrapMode = engine::WrapMode::Once;
    // Falls backwards onto the ground.
    c->AddTrack("Body", Clip::Property::LocalEuler,
                {{0.0f, glm::vec3(0.0f)}, {0.6f * FieldLayout::kDeadSeconds, glm::vec3(-90.0f, 0, 0)}});
    c->AddTrack("Body", Clip::Property::LocalPosition, {{0.0f, glm::vec3(0.0f)}});
    return c;
}

void AddZombieStates(engine::Animator& animator) {
    static const engine::ClipPtr walk = WalkClip();
    static const engine::ClipPtr attack = AttackClip();
    static const engine::ClipPtr dead = DeadClip();
    animator.AddState("walk", walk);
    animator.AddState("attack", attack);
    animator.AddState("dead", dead);
}

GameObject* Joint(Scene& scene, GameObject* parent, const char* name, const glm::vec3& at) {
    GameObject* go = scene.CreateGameObject(name, parent->GetTransform());
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

GameObject* BuildZombie(Scene& scene, const std::string& name, const ZombieShape& shape, EnemyType type, float speed) {
    GameObject* root = scene.CreateGameObject(name);
    GameObject* body = Joint(scene, root, "Body", glm::vec3(0.0f));
    Joint(scene, body, "head", shape.head);
    Joint(scene, body, "armL", shape.shoulderL);
    Joint(scene, body, "armR", shape.shoulderR);
    Joint(scene, body, "legL", shape.hipL);
    Joint(scene, body, "legR", shape.hipR);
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
    // 0.1 wide before the zombie scales it by 15: a 1.5-unit bar over the head.
    GameObject* root = scene.CreateGameObject("HpSlider");
    GameObject* back = scene.CreateGameObject("back", root->GetTransform());
    back->GetTransform()->SetLocalScale({0.1f, 0.012f, 1.0f});
    GameObject* delay = scene.CreateGameObject("delay", root->GetTransform());
    GameObject* fill = scene.CreateGameObject("slider", root->GetTransform());
    auto* bar = root->AddComponent<HpSlider>();
    bar->slider = fill;
    bar->delay = delay;
    return root;
}

GameObject* BuildEffect(Scene& scene, const std::string& name, float seconds) {
    GameObject* go = scene.CreateGameObject(name);
    go->AddComponent<PooledEffect>()->lifeSeconds = seconds;
    return go;
}

GameObject* BuildLaserBeam(Scene& scene) {
    GameObject* root = scene.CreateGameObject("LaserBeam");
    GameObject* start = scene.CreateGameObject("startEffect", root->GetTransform());
    GameObject* end = scene.CreateGameObject("endEffect", root->GetTransform());
    auto* beam = root->AddComponent<LaserBullet>();
    beam->startEffect = start;
    beam->endEffect = end;
    return root;
}

}  // namespace

std::vector<std::string> CombatTemplates::ZombieNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= art::kNormalZombieKinds; ++i) names.push_back("Zombie" + std::to_string(i));
    return names;
}

std::vector<std::string> CombatTemplates::EliteNames() { return {"Enemies/Elite"}; }
std::vector<std::string> CombatTemplates::BossNames() { return {"Enemies/Boss"}; }

void CombatTemplates::Register(engine::Templates& templates) {
    const auto names = ZombieNames();
    for (int i = 0; i < art::kNormalZombieKinds; ++i) {
        const art::ZombieKind kind = art::NormalZombieKind(i);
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
    templates.Register("Tombstone", [](Scene& scene) { return BuildEffect(scene, "Tombstone", 2.5f); });
    templates.Register("Coin", [](Scene& scene) { return BuildEffect(scene, "Coin", 1.8f); });
    for (const char* effect : {"HitEffect", "BombEffect", "ThunderEffect", "DianCiPao"})
        templates.Register(effect, [effect](Scene& scene) { return BuildEffect(scene, effect, 1.5f); });
    templates.Register(kFireLinePool, [](Scene& scene) {
        GameObject* go = scene.CreateGameObject("FireLine");
        go->AddComponent<FireLine>();
        return go;
    });
    templates.Register(kBombPool, [](Scene& scene) {
        GameObject* go = scene.CreateGameObject("BezierBomb");
        auto* bomb = go->AddComponent<BezierBullet>();
        bomb->randomBezier = true;
        bomb->controlPercent = {0.4f, 0.6f};
        bomb->randomAngle = {-30.0f, 30.0f};
        bomb->deltaY = {0.8f, 1.2f};
        return go;
    });
    templates.Register(kLaserBeam, BuildLaserBeam);

    for (const std::string& name : names) Pool::Define(name);
    for (const char* pool : {"HpSlider", "Tombstone", "Coin", "HitEffect", "BombEffect", "ThunderEffect", "DianCiPao",
                             kFireLinePool, kBombPool})
        Pool::Define(pool);
}

}  // namespace bulwark
