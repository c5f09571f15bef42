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

#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;
using kit::AddSound;
using kit::Child;

void AssembleGenerator(Scene& scene) {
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

}  // namespace

void AssembleSunFlower(SceneContext& context) {
    context.sunFlower = context.scene.CreateGameObject("SunFlower")->AddComponent<SunFlower>();
}

void AssembleField(SceneContext& context) {
    Scene& scene = context.scene;
    // The clips the field's own sound sources hold must be in the library before they bind.
    art::RegisterGameSounds(engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary());
    AssembleGenerator(scene);
    AssembleBarrier(scene);
    AssembleSweep(scene);
    scene.CreateGameObject("Targeting")->AddComponent<Targeting>();
}

}  // namespace bulwark
