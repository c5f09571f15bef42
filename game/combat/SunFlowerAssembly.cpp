/*
 * Builds the sunflower's scene objects in code and stores them in the fields of the SunFlower
 * component that the context already holds. The entry point places the flower first, then hangs
 * the model, launch point, landing spot, coin holder, total text, sound, effect and glow under it,
 * and last connects the objects that belong to other parts of the scene. Coins are not made here;
 * a builder for them is registered under the flower's template name. The clip finds its targets by
 * child name, so the names in the clip tracks and in the hierarchy must stay in step.
 */
#include "game/combat/SunFlowerAssembly.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resources/Templates.h"
#include "engine/ui/TextMesh.h"
#include "game/art/PropArt.h"
#include "game/art/Sounds.h"
#include "game/art/SunflowerArt.h"
#include "game/combat/CombatArt.h"
#include "game/combat/SunFlower.h"
#include "game/combat/SunFlowerCoin.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/FivePs.h"
#include "game/foundation/RadomCoinPop.h"
#include "game/foundation/RewardShows.h"
#include "game/scenes/SceneContext.h"

#include <memory>

namespace bulwark {

namespace {

using Clip = engine::AnimationClip;
using engine::GameObject;
using engine::Scene;
using kit::Child;

// Where the sunflower stands (world): at the board's near left corner, beside the quick-buy
// button, with its coins landing in front of that button.
constexpr glm::vec3 kSunflowerPosition{7.7f, 0.0f, 19.6f};
constexpr float kSunflowerScale = 1.3f;
// Head height as seen from the flower's root, which is not scaled itself. The glow, the launch
// point and the upgrade effect hang on that root and need this value; the head hangs on the scaled
// model and uses the unscaled constant.
constexpr float kHeadHeight = art::kSunflowerHeadHeight * kSunflowerScale;
constexpr glm::vec3 kCoinLanding{4.0f, 0.9f, 19.8f};  // clear of the bottom row of buttons
constexpr glm::vec3 kTotalAbovePile{0.0f, 1.6f, 0.0f};
constexpr float kCoinSize = 1.7f;
constexpr float kCoinTouchRadius = 0.75f;  ///< in coin units: a generous finger target

// The track paths are relative to the object that carries the animator, the flower's root, so
// renaming "model" or "head" there would leave a track without a target. The first and last keys
// of each track are equal, which lets the 2.4 s loop repeat without a jump.
engine::ClipPtr IdleClip() {
    auto c = std::make_shared<Clip>();
    c->name = "Idle";
    c->length = 2.4f;
    c->wrapMode = engine::WrapMode::Loop;
    c->AddTrack("model/head", Clip::Property::LocalEuler,
                {{0.0f, glm::vec3(0, 0, 7.0f)}, {1.2f, glm::vec3(0, 0, -7.0f)}, {2.4f, glm::vec3(0, 0, 7.0f)}});
    // A breath: the plant squats a little twice a cycle.
    const glm::vec3 rest(kSunflowerScale), squat = kSunflowerScale * glm::vec3(1.04f, 0.96f, 1.04f);
    // A scale track replaces the model's local scale instead of multiplying it, so the keys
    // already contain kSunflowerScale: at rest 1.3 on each axis, in the squat 1.352 wide and 1.248
    // high.
    c->AddTrack("model", Clip::Property::LocalScale, {{0.0f, rest}, {0.6f, squat}, {1.2f, rest}, {1.8f, squat}, {2.4f, rest}});
    return c;
}

// The root keeps scale 1 and only the "look" child carries the coin's size. That leaves the root's
// scale free for the coin's own tweens, which grow it from 0 to 1 and later to 3.
GameObject* BuildCoin(Scene& scene, const std::shared_ptr<engine::Mesh>& mesh) {
    GameObject* go = scene.CreateGameObject("SunFlowerCoin");
    GameObject* look = scene.CreateGameObject("look", go->GetTransform());
    look->GetTransform()->SetLocalScale(glm::vec3(kCoinSize));
    CombatArt::AttachMesh(*look, mesh, true);
    auto* touch = go->AddComponent<engine::SphereCollider>();
    // The collider sits on the root, outside the scaled "look" child, so the size is multiplied in
    // here: 0.75 * 1.7 = 1.275 units.
    touch->radius = kCoinTouchRadius * kCoinSize;
    auto* coin = go->AddComponent<SunFlowerCoin>();
    coin->collider = touch;
    return go;
}

// Does nothing when the path is already registered, so assembling the scene again keeps the first
// builder.
void RegisterCoinTemplate(const std::string& path) {
    auto& templates = engine::Engine::Current()->GetTemplates();
    if (templates.Has(path)) return;
    // The mesh is created once, at registration, and held by the builder; all coins built from it
    // share that mesh.
    templates.Register(path, [mesh = std::make_shared<engine::Mesh>(art::CoinModel())](Scene& scene) { return BuildCoin(scene, mesh); });
}

GameObject* AddGlow(Scene& scene, GameObject* flower) {
    GameObject* glow = Child(scene, flower, "FivePs");
    glow->GetTransform()->SetLocalPosition({0.0f, kHeadHeight, -0.4f});
    glow->GetTransform()->SetLocalScale(glm::vec3(5.0f));
    auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
    // The texture library is optional here: without it the glow object still exists but gets no
    // sprite.
    if (auto* textures = engine::Engine::Current()->Find<engine::TextureLibrary>()) sprite->sprite = textures->GetSprite("glow");
    sprite->billboard = true;
    sprite->color = {1.0f, 0.9f, 0.45f, 0.9f};
    glow->AddComponent<FivePs>();
    // Starts hidden; whoever receives the returned object decides when it shows.
    glow->SetActive(false);
    return glow;
}

void AddUpgradeEffect(Scene& scene, GameObject* flower, SunFlower& sunFlower) {
    GameObject* go = Child(scene, flower, "upgradeEffect");
    go->GetTransform()->SetLocalPosition({0.0f, kHeadHeight, 0.0f});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 0.6f;
    // With no continuous rate, a play emits only the burst of 30 particles at its first moment.
    ps->rateOverTime = 0.0f;
    ps->bursts.push_back({0.0f, 30});
    ps->shape = engine::ParticleShape::Sphere;
    ps->startSpeed = {2.0f, 4.5f};
    ps->startSize = {0.25f, 0.5f};
    ps->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    ps->gravity = {0.0f, -4.0f, 0.0f};
    sunFlower.upgradeEffect = ps;
}

}  // namespace

// Leaves the scene untouched when the context has no sunflower. The flower is moved and turned
// before its children are placed, because the landing spot and the total text are set in world
// space and a later move of the parent would carry them along.
void AssembleSunFlowerIncome(SceneContext& context) {
    Scene& scene = context.scene;
    SunFlower* flower = context.sunFlower.Get();
    if (!flower) return;
    GameObject* go = flower->GetGameObject();
    go->GetTransform()->SetPosition(kSunflowerPosition);
    // Turned a little towards the screen's middle, where the player looks.
    go->GetTransform()->SetEulerAngles({0.0f, -20.0f, 0.0f});

    GameObject* model = Child(scene, go, "model");
    model->GetTransform()->SetLocalScale(glm::vec3(kSunflowerScale));
    CombatArt::AttachMesh(*model, std::make_shared<engine::Mesh>(art::SunflowerStemModel()));
    GameObject* head = Child(scene, model, "head");
    // Unscaled height, since the parent model's scale of 1.3 is applied on top of it.
    head->GetTransform()->SetLocalPosition({0.0f, art::kSunflowerHeadHeight, 0.0f});
    CombatArt::AttachMesh(*head, std::make_shared<engine::Mesh>(art::SunflowerHeadModel()));
    auto* animator = go->AddComponent<engine::Animator>();
    // Built on the first assembly and shared by later ones.
    static const engine::ClipPtr idle = IdleClip();
    animator->AddState("Idle", idle);
    flower->animation = animator;

    GameObject* launch = Child(scene, go, "start");
    launch->GetTransform()->SetLocalPosition({0.0f, kHeadHeight, 0.3f});
    flower->start = launch;
    GameObject* landing = Child(scene, go, "coinDrapPos");
    // Set in world space, so the flower's own position and 20 degree turn do not shift it. The
    // same constant goes into coinDrapPos, which keeps the marker object and the stored landing
    // point equal.
    landing->GetTransform()->SetPosition(kCoinLanding);
    flower->coinDrapPos = kCoinLanding;
    flower->coinPosX = {kCoinLanding.x - 1.0f, kCoinLanding.x + 1.0f};
    // The second extent is taken from world z, not y: coinPosX becomes 3 to 5 and coinPosY 18.8 to
    // 20.8.
    flower->coinPosY = {kCoinLanding.z - 1.0f, kCoinLanding.z + 1.0f};
    flower->coinParent = Child(scene, go, "coins");

    // The pile's total floats over it, read towards the camera.
    GameObject* total = Child(scene, go, "coinText");
    total->GetTransform()->SetPosition(kCoinLanding + kTotalAbovePile);
    // The camera's rotation is copied once, so the text does not follow a camera that turns
    // afterwards.
    if (GameObject* camera = context.camera.Get()) total->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    auto* text = total->AddComponent<engine::TextMesh>();
    text->fontSize = 60;
    text->characterSize = 0.12f;
    text->color = {1.0f, 0.9f, 0.3f, 1.0f};
    // Hidden from the start, as there is no pile yet.
    total->SetActive(false);
    flower->coinText = total;

    art::RegisterGameSounds(engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary());
    flower->audio = kit::AddSound(*go, art::clip::sunflowerLaunch);
    AddUpgradeEffect(scene, go, *flower);
    GameObject* glow = AddGlow(scene, go);
    if (RewardShows* shows = context.rewardShows.Get()) shows->glow = glow;

    // Registers under the name held by the flower, not a literal, so a changed coinPrefab still
    // finds its builder.
    RegisterCoinTemplate(flower->coinPrefab);
    flower->buyBtn = context.buyButton;
    flower->radomCoinPop = context.radomCoinPop;
}

}  // namespace bulwark
