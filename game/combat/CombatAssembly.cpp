#include "game/combat/CombatAssembly.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/art/PropArt.h"
#include "game/art/Sounds.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/CombatArt.h"
#include "game/combat/CombatTemplates.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/LanGan.h"
#include "game/combat/LaserCleaner.h"
#include "game/combat/SunFlower.h"
#include "game/combat/Targeting.h"
#include "game/foundation/AssemblyKit.h"
#include "game/scenes/SceneContext.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Alarm.h"
#include "game/combat/AlarmTrigger.h"
#include "game/combat/BrickFire.h"
#include "game/combat/BrickMesh.h"
#include "game/combat/BrickTemplates.h"
#include "game/combat/DestroyBall.h"
#include "game/combat/DestroyTriiger.h"
#include "game/combat/LineGold.h"
#include "game/progression/Progress.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;
using kit::AddSound;
using kit::Child;

BrickGenerate* AssembleGenerator(Scene& scene) {
    GameObject* zombies = scene.CreateGameObject("ZombieParent");
    GameObject* go = scene.CreateGameObject("BrickGenerate");
    go->GetTransform()->SetPosition(FieldLayout::kGeneratorPosition);
    auto* generator = go->AddComponent<BrickGenerate>();
    generator->zombieNames = CombatTemplates::ZombieNames();
    generator->elites = CombatTemplates::EliteNames();
    generator->boss = CombatTemplates::BossNames();
    generator->parent = zombies;
    generator->attackZ = FieldLayout::kAttackZ;
    generator->waveNumber = {FieldLayout::kWaveMin, FieldLayout::kWaveMax};
    generator->maxEliteNum = {0.0f, FieldLayout::kMaxElites};
    for (const glm::vec3& anchor : FieldLayout::SpawnAnchors()) generator->zombieInitPos.push_back(anchor);
    return generator;
}

void AssembleBarrier(Scene& scene) {
    GameObject* go = scene.CreateGameObject("LanGan");
    go->GetTransform()->SetPosition({0.0f, 0.0f, FieldLayout::kBarrierZ});
    AddSound(*go, art::clip::barrierHit);
    GameObject* model = Child(scene, go, "mesh");
    CombatArt::AttachMesh(*model, std::make_shared<engine::Mesh>(art::BarrierModel(2.0f * FieldLayout::kHalfWidth)));
    // The countdown bar floats over the palisade's middle.
    GameObject* bar = Child(scene, go, "LanGanSlider");
    bar->GetTransform()->SetLocalPosition({0.0f, FieldLayout::kBarHeight, 0.0f});
    CombatArt::AttachBar(*bar, FieldLayout::kBarWidth + 0.3f, 0.9f, {0.1f, 0.1f, 0.1f, 0.85f}, 0);
    GameObject* fill = Child(scene, bar, "langanSlider");
    CombatArt::AttachBar(*fill, FieldLayout::kBarWidth, 0.6f, {0.35f, 0.85f, 0.3f, 1.0f}, 1);
    auto* barrier = go->AddComponent<LanGan>();
    barrier->countDownTime = FieldLayout::kBarrierSeconds;
    barrier->mesh = model->GetComponent<engine::Renderer>();
    barrier->langanSlider = fill;
}

void AssembleSweep(Scene& scene) {
    GameObject* go = scene.CreateGameObject("LaserCleaner");
    go->GetTransform()->SetPosition({0.0f, 0.0f, FieldLayout::kSweepRestZ});
    AddSound(*go, art::clip::lightningSweep);
    auto* cleaner = go->AddComponent<LaserCleaner>();
    cleaner->duration = FieldLayout::kSweepLegSeconds;
    // Four electric lines across the field, one above the other.
    for (int i = 0; i < 4; ++i) {
        const float y = 0.8f + 1.2f * static_cast<float>(i);
        GameObject* from = Child(scene, go, "start" + std::to_string(i));
        from->GetTransform()->SetLocalPosition({-FieldLayout::kHalfWidth, y, 0.0f});
        GameObject* to = Child(scene, go, "end" + std::to_string(i));
        to->GetTransform()->SetLocalPosition({FieldLayout::kHalfWidth, y, 0.0f});
        GameObject* lineObject = Child(scene, go, "line" + std::to_string(i));
        auto* line = lineObject->AddComponent<engine::LineRenderer>();
        line->SetPositionCount(2);
        line->startColor = line->endColor = {0.75f, 0.9f, 1.0f, 0.9f};
        LaserCleaner::Line entry;
        entry.start = from;
        entry.end = to;
        entry.renderer = line;
        cleaner->trail.push_back(entry);
    }
}

GameObject* At(Scene& scene, const char* name, const glm::vec3& position, GameObject* parent = nullptr) {
    GameObject* go = scene.CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    go->GetTransform()->SetPosition(position);
    return go;
}

engine::BoxCollider* Box(GameObject& go, const glm::vec3& size, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

// A sprite lying flat on the ground (its XY plane turned onto XZ, facing up).
engine::SpriteRenderer* GroundSprite(Scene& scene, GameObject* parent, const char* name, const glm::vec3& at,
                                     const glm::vec2& size, const glm::vec4& color) {
    GameObject* go = At(scene, name, at, parent);
    go->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    return sprite;
}

void AssembleAlarm(Scene& scene) {
    const float depth = FieldLayout::kAlarmDepth;
    const float width = 2.0f * FieldLayout::kHalfWidth;
    const float middle = FieldLayout::kAlarmNearZ - depth * 0.5f;
    GameObject* go = At(scene, "Alarm", {0.0f, 0.0f, middle});
    auto* alarm = go->AddComponent<Alarm>();
    alarm->alarm = GroundSprite(scene, go, "alarm", {0.0f, 0.04f, middle}, {width, depth}, alarm->hideAlarm);
    alarm->line = GroundSprite(scene, go, "line", {0.0f, 0.06f, FieldLayout::kAlarmNearZ - 0.4f}, {width, 0.8f}, alarm->hideLine);
    GameObject* zone = At(scene, "AlarmTrigger", {0.0f, 2.0f, middle}, go);
    Box(*zone, {width, 6.0f, depth}, true);
    zone->AddComponent<AlarmTrigger>();
}

void AssembleLineGold(Scene& scene) {
    GameObject* parent = scene.CreateGameObject("LineParent");
    GameObject* corner0 = At(scene, "boundary0", FieldLayout::kLineBoundary0);
    GameObject* corner1 = At(scene, "boundary1", FieldLayout::kLineBoundary1);
    // The glows flash along the near border, where most streaks end.
    GameObject* go = scene.CreateGameObject("LineGold");
    go->GetTransform()->SetPosition({0.0f, FieldLayout::kLineBoundary1.y, FieldLayout::kLineBoundary1.z - 1.0f});
    go->GetTransform()->SetLocalScale({6.0f, 1.0f, 6.0f});
    // The fields are set before the component wakes: it reads the border once, at creation.
    go->SetActive(false);
    auto* gold = go->AddComponent<LineGold>();
    gold->lineParent = parent;
    gold->boundary = {corner0, corner1};
    gold->goldShadow = BrickTemplates::kGoldShadow;
    go->SetActive(true);
}

void AssembleCourt(Scene& scene) {
    const float length = -FieldLayout::kCourtFarZ;
    const float wallX = FieldLayout::kCourtWallHalfWidth + 0.5f;
    for (auto [name, x] : {std::pair{"wallLeft", wallX}, std::pair{"wallRight", -wallX}}) {
        GameObject* wall = At(scene, name, {x, 3.0f, FieldLayout::kCourtFarZ * 0.5f});
        wall->SetLayer(FieldLayout::kCourtLayer);
        Box(*wall, {1.0f, 10.0f, length}, false);
    }
    GameObject* far = At(scene, "wallFar", {0.0f, 3.0f, FieldLayout::kCourtFarZ - 0.5f});
    far->SetLayer(FieldLayout::kCourtLayer);
    Box(*far, {2.0f * wallX + 1.0f, 10.0f, 1.0f}, false);
    GameObject* down = At(scene, "Down", {0.0f, 3.0f, FieldLayout::kDownZ});
    down->SetTag("Down");
    down->SetLayer(FieldLayout::kCourtLayer);
    Box(*down, {2.0f * wallX + 1.0f, 10.0f, 1.0f}, false);
    GameObject* zone = At(scene, "DestroyBall", {0.0f, 3.0f, FieldLayout::kBallZoneNearZ - FieldLayout::kBallZoneDepth * 0.5f});
    Box(*zone, {2.0f * wallX, 10.0f, FieldLayout::kBallZoneDepth}, true);
    zone->AddComponent<DestroyBall>();
    GameObject* bottom = At(scene, "DestroyTriiger", {0.0f, 2.0f, FieldLayout::kBrickTriggerZ});
    Box(*bottom, {2.0f * wallX, 6.0f, 2.0f}, true);
    bottom->AddComponent<DestroyTriiger>();
}

}  // namespace

void AssembleSunFlower(SceneContext& context) {
    context.scene.CreateGameObject("SunFlower")->AddComponent<SunFlower>();
}

void AssembleField(SceneContext& context) {
    Scene& scene = context.scene;
    // The clips the field's own sound sources hold must be in the library before they bind.
    art::RegisterGameSounds(engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary());
    context.waves = AssembleGenerator(scene);
    AssembleBarrier(scene);
    AssembleSweep(scene);
    scene.CreateGameObject("Targeting")->AddComponent<Targeting>();
}

void AssembleBricks(SceneContext& context) {
    Scene& scene = context.scene;
    GameObject* balls = scene.CreateGameObject("BallParent");
    if (Progress* progress = context.progress.Get()) progress->ballParent = balls;
    At(scene, "BrickMesh", {0.0f, 0.0f, FieldLayout::kBrickMeshZ})->AddComponent<BrickMesh>();
    GameObject* initPos = At(scene, "brickInitPos", FieldLayout::kBrickInitPos);
    if (BrickGenerate* generator = context.waves.Get()) {
        generator->brickInitPos = initPos;
        generator->brickDic = BrickTemplates::BrickDic();
        generator->qingzhu = BrickTemplates::kQingzhu;
        generator->kuaile = BrickTemplates::kKuaile;
    }
    At(scene, "GuoQingBox", FieldLayout::kGuoQingBoxPosition);
    AssembleAlarm(scene);
    AssembleLineGold(scene);
    AssembleCourt(scene);
    scene.CreateGameObject("BrickFire")->AddComponent<BrickFire>();
}

}  // namespace bulwark
