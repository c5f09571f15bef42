/*
 * Builds the combat side of a scene in code: the wave generator, the barrier, the sweep, the walls
 * and triggers around the bricks, and the pepper and aiming skills with their interface. The
 * public functions take the SceneContext and pass results through it: AssembleField stores the
 * generator in context.waves, and AssembleBricks reads it back to add the brick settings, so the
 * field has to come first. The helpers share one pattern: create an object, add its component,
 * then fill the component's public fields with the objects it works on. Skill objects are not
 * built at once but registered as templates, whose lambdas build a copy on demand.
 */
#include "game/combat/CombatAssembly.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/EffectArt.h"
#include "game/art/PepperArt.h"
#include "game/board/BoardLayout.h"
#include "game/combat/CheckPepperVisible.h"
#include "game/combat/Pepper.h"
#include "game/combat/PepperBomb.h"
#include "game/combat/PepperUpgrade.h"
#include "game/combat/PooledEffect.h"
#include "game/combat/TargetingSelf.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/UIText.h"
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

#include <functional>
#include <memory>
#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;
using kit::AddSound;
using kit::Child;

// Sets up only the zombie half of the generator. The brick fields (brickInitPos, brickDic,
// qingzhu, kuaile) stay untouched here, and AssembleBricks fills them later through context.waves.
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

// The root stands on the barrier line and carries the sound and the LanGan logic, while the model
// and the countdown bar are children, so the logic can address each of them separately.
void AssembleBarrier(Scene& scene) {
    GameObject* go = scene.CreateGameObject("LanGan");
    go->GetTransform()->SetPosition({0.0f, 0.0f, FieldLayout::kBarrierZ});
    AddSound(*go, art::clip::barrierHit);
    GameObject* model = Child(scene, go, "mesh");
    CombatArt::AttachMesh(*model, std::make_shared<engine::Mesh>(art::BarrierModel(2.0f * FieldLayout::kHalfWidth)));
    // The countdown bar floats over the palisade's middle.
    GameObject* bar = Child(scene, go, "LanGanSlider");
    bar->GetTransform()->SetLocalPosition({0.0f, FieldLayout::kBarHeight, 0.0f});
    // The dark backing is 0.3 larger than the fill in both width and height, which leaves a rim
    // around it. Its order 0 against the fill's 1 keeps the fill drawn on top.
    CombatArt::AttachBar(*bar, FieldLayout::kBarWidth + 0.3f, 0.9f, {0.1f, 0.1f, 0.1f, 0.85f}, 0);
    GameObject* fill = Child(scene, bar, "langanSlider");
    CombatArt::AttachBar(*fill, FieldLayout::kBarWidth, 0.6f, {0.35f, 0.85f, 0.3f, 1.0f}, 1);
    auto* barrier = go->AddComponent<LanGan>();
    barrier->countDownTime = FieldLayout::kBarrierSeconds;
    // The renderer looked up here is the one AttachMesh added to the model, so the mesh has to be
    // attached before this line.
    barrier->mesh = model->GetComponent<engine::Renderer>();
    barrier->langanSlider = fill;
}

// Each electric line is a LineRenderer with a marker object at either end. The markers are
// children of the cleaner, so they travel with it when it moves; the line's points are not set
// here, the cleaner gets both markers and the renderer in one trail entry.
void AssembleSweep(Scene& scene) {
    GameObject* go = scene.CreateGameObject("LaserCleaner");
    go->GetTransform()->SetPosition({0.0f, 0.0f, FieldLayout::kSweepRestZ});
    AddSound(*go, art::clip::lightningSweep);
    auto* cleaner = go->AddComponent<LaserCleaner>();
    cleaner->duration = FieldLayout::kSweepLegSeconds;
    // Four electric lines across the field, one above the other.
    for (int i = 0; i < 4; ++i) {
        // The four heights come out as 0.8, 2.0, 3.2 and 4.4 above the cleaner's root.
        const float y = 0.8f + 1.2f * static_cast<float>(i);
        GameObject* from = Child(scene, go, "start" + std::to_string(i));
        from->GetTransform()->SetLocalPosition({-FieldLayout::kHalfWidth, y, 0.0f});
        GameObject* to = Child(scene, go, "end" + std::to_string(i));
        to->GetTransform()->SetLocalPosition({FieldLayout::kHalfWidth, y, 0.0f});
        GameObject* lineObject = Child(scene, go, "line" + std::to_string(i));
        auto* line = lineObject->AddComponent<engine::LineRenderer>();
        // One point for each end marker; a line with a different count would not match the start
        // and end pair stored in the entry.
        line->SetPositionCount(2);
        line->startColor = line->endColor = {0.75f, 0.9f, 1.0f, 0.9f};
        LaserCleaner::Line entry;
        entry.start = from;
        entry.end = to;
        entry.renderer = line;
        cleaner->trail.push_back(entry);
    }
}

// The position is in world space even when a parent is given, because it is set after parenting.
// Callers therefore pass full field coordinates for children too, as AssembleAlarm does with
// `middle` for both the root and its parts.
GameObject* At(Scene& scene, const char* name, const glm::vec3& position, GameObject* parent = nullptr) {
    GameObject* go = scene.CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    go->GetTransform()->SetPosition(position);
    return go;
}

// With `trigger` true the box only reports overlaps and lets bodies pass; with false it is solid.
// The box is centred on the object, so callers place the object at the middle of the volume they
// want.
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
    // A quarter turn about x carries the sprite's own y axis onto world z, so size.x is the width
    // across the field and size.y the depth along it.
    go->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    return sprite;
}

// The alarm strip begins at kAlarmNearZ and runs toward negative z, so its middle lies half a
// depth further away: a near edge at z 0 with a depth of 10 would give a middle of -5. The
// coloured ground, the warning line and the trigger zone all derive from these same values and
// stay aligned when the layout changes.
void AssembleAlarm(Scene& scene) {
    const float depth = FieldLayout::kAlarmDepth;
    const float width = 2.0f * FieldLayout::kHalfWidth;
    const float middle = FieldLayout::kAlarmNearZ - depth * 0.5f;
    GameObject* go = At(scene, "Alarm", {0.0f, 0.0f, middle});
    auto* alarm = go->AddComponent<Alarm>();
    // The Alarm component is added before its sprites because their starting colours are read from
    // its hideAlarm and hideLine fields, so both begin in the hidden state.
    alarm->alarm = GroundSprite(scene, go, "alarm", {0.0f, 0.04f, middle}, {width, depth}, alarm->hideAlarm);
    // The line is 0.8 deep and centred 0.4 beyond the near edge, so it ends exactly on that edge.
    // Its height of 0.06 against the ground's 0.04 keeps the two flat sprites from fighting for
    // the same depth.
    alarm->line = GroundSprite(scene, go, "line", {0.0f, 0.06f, FieldLayout::kAlarmNearZ - 0.4f}, {width, 0.8f}, alarm->hideLine);
    GameObject* zone = At(scene, "AlarmTrigger", {0.0f, 2.0f, middle}, go);
    // Six units high around y 2, the zone spans y -1 to y 5 and so reaches a little below the
    // ground.
    Box(*zone, {width, 6.0f, depth}, true);
    zone->AddComponent<AlarmTrigger>();
}

// The border is described by two empty objects whose positions are its corners. goldShadow
// receives a template name and not an object, so the name has to match a registered template.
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

// Encloses the brick field with solid walls and adds two trigger zones. The far end lies at a
// negative z, so negating it gives the court's length, and half of it is the middle of a wall that
// runs from z 0 to the far end.
void AssembleCourt(Scene& scene) {
    const float length = -FieldLayout::kCourtFarZ;
    // The side walls are 1 thick, so shifting their centres outward by 0.5 puts their inner faces
    // exactly at kCourtWallHalfWidth.
    const float wallX = FieldLayout::kCourtWallHalfWidth + 0.5f;
    // The left wall gets the positive x because world -x is the screen's right.
    for (auto [name, x] : {std::pair{"wallLeft", wallX}, std::pair{"wallRight", -wallX}}) {
        GameObject* wall = At(scene, name, {x, 3.0f, FieldLayout::kCourtFarZ * 0.5f});
        wall->SetLayer(FieldLayout::kCourtLayer);
        Box(*wall, {1.0f, 10.0f, length}, false);
    }
    GameObject* far = At(scene, "wallFar", {0.0f, 3.0f, FieldLayout::kCourtFarZ - 0.5f});
    far->SetLayer(FieldLayout::kCourtLayer);
    // The far wall's width of 2 * wallX + 1 reaches the outer faces of both side walls, which
    // closes the corners. Its centre lies 0.5 beyond kCourtFarZ, so the face toward the field sits
    // on that value.
    Box(*far, {2.0f * wallX + 1.0f, 10.0f, 1.0f}, false);
    GameObject* down = At(scene, "Down", {0.0f, 3.0f, FieldLayout::kDownZ});
    // The near wall shares the layer and the solid box of the others; the tag is what tells a hit
    // on it apart from a hit on them.
    down->SetTag("Down");
    down->SetLayer(FieldLayout::kCourtLayer);
    Box(*down, {2.0f * wallX + 1.0f, 10.0f, 1.0f}, false);
    // The zone's middle is half a depth beyond its near edge, so it covers kBallZoneNearZ down to
    // kBallZoneNearZ - kBallZoneDepth.
    GameObject* zone = At(scene, "DestroyBall", {0.0f, 3.0f, FieldLayout::kBallZoneNearZ - FieldLayout::kBallZoneDepth * 0.5f});
    // Reaching to the centres of the side walls, the zone leaves no gap beside them that a ball
    // could slip through. Unlike the walls, the two trigger zones are not put on the court layer.
    Box(*zone, {2.0f * wallX, 10.0f, FieldLayout::kBallZoneDepth}, true);
    zone->AddComponent<DestroyBall>();
    GameObject* bottom = At(scene, "DestroyTriiger", {0.0f, 2.0f, FieldLayout::kBrickTriggerZ});
    // Two units deep around kBrickTriggerZ, so the trigger begins one unit before that line and
    // ends one unit after it.
    Box(*bottom, {2.0f * wallX, 6.0f, 2.0f}, true);
    bottom->AddComponent<DestroyTriiger>();
}

}  // namespace

void AssembleSunFlower(SceneContext& context) {
    context.sunFlower = context.scene.CreateGameObject("SunFlower")->AddComponent<SunFlower>();
}

// Needs a current engine, since the pointer is used without a check. The generator's pointer goes
// into the context so that later steps can extend it.
void AssembleField(SceneContext& context) {
    Scene& scene = context.scene;
    // The clips the field's own sound sources hold must be in the library before they bind.
    art::RegisterGameSounds(engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary());
    context.waves = AssembleGenerator(scene);
    AssembleBarrier(scene);
    AssembleSweep(scene);
    scene.CreateGameObject("Targeting")->AddComponent<Targeting>();
}

// ---- the skills: pepper bomb, pepper upgrade, manual aim ----------------------------------

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using kit::Child;

// White as a tint leaves a picture's own colours unchanged, which is why it is the default of
// Picture.
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkText{0.16f, 0.1f, 0.06f, 1.0f};
constexpr glm::vec4 kStrongText{0.62f, 0.24f, 0.04f, 1.0f};  ///< the level and the price on the cream panel
/// Where the pepper on its crate stands: beside the barrier's right end (world -x is the
/// screen's right), under the pepper buttons.
constexpr glm::vec3 kPepperStand{-12.6f, 0.0f, 2.2f};
/// The ground the bomb is dragged over covers the field and a little more on each side.
constexpr glm::vec3 kGroundCentre{0.0f, 0.0f, -50.0f};
// Around the centre at z -50 the ground spans z 4 to z -104, and x -17 to 17.
constexpr glm::vec3 kGroundSize{34.0f, 0.2f, 108.0f};
/// The manual aim's band: from the board's front edge to the far end of the field.
constexpr float kBoardFrontEdgeZ = BoardLayout::kBoardZ - BoardLayout::kRowSpacing - 0.5f * 4.0f;
/// Seconds of the bomb's fall; the blast comes 0.3 s before its end.
constexpr float kFallSeconds = 0.8f;
// The landing key shared by the tracks of FallClip. It has to stay above 0.05 and below
// kFallSeconds, because the scale track also has a key 0.05 s before it and the keys must run in
// rising time.
constexpr float kFallLandsAt = 0.5f;
// Serves both as the length of the blast clip and as the life of the blast object, so the two end
// together. It has to stay above 0.6, the time of the clip's last fixed key.
constexpr float kBlastSeconds = 0.9f;
constexpr float kBombScale = 1.2f;  ///< the bomb model's size over the art kit's

using MeshPtr = std::shared_ptr<engine::Mesh>;

// A single puff: the steady rate is zero and `count` particles leave at time 0. It stays silent
// until something plays it, since playOnAwake is off. `size` is the upper limit and 0.4 of it the
// lower, so 1.4 gives particles between 0.56 and 1.4.
engine::ParticleSystem* AddBurst(GameObject& go, const glm::vec4& color, int count, float size) {
    auto* burst = go.AddComponent<engine::ParticleSystem>();
    burst->playOnAwake = false;
    burst->duration = 0.8f;
    burst->rateOverTime = 0.0f;
    burst->bursts = {{0.0f, count}};
    burst->startLifetime = {0.5f, 1.0f};
    burst->startSpeed = {3.0f, 7.0f};
    burst->startSize = {0.4f * size, size};
    burst->startColor = color;
    burst->gravity = {0.0f, -5.0f, 0.0f};
    burst->coneAngle = 45.0f;
    return burst;
}

// ---- templates ----------------------------------------------------------------------------

engine::ClipPtr FallClip() {
    // The tracks find their target by the name "model", so the child built in the bomb template
    // has to keep that name.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Skill";
    clip->length = kFallSeconds;
    // Holds the last pose once the clip has run out, so the model stays on its target and does not
    // jump back to the hover point.
    clip->wrapMode = engine::WrapMode::ClampForever;
    // The model drops from the hover point onto the target, squashes as it lands and turns.
    clip->AddTrack("model", engine::AnimationClip::Property::LocalPosition,
                   {{0.0f, {0.0f, Pepper::kHoverUp, Pepper::kHoverBack}}, {kFallLandsAt, {0.0f, 0.6f, 0.0f}}, {kFallSeconds, {0.0f, 0.6f, 0.0f}}});
    // With the scale of 1.2 the model stretches to (1.08, 1.38, 1.08) at 0.45 s, flattens to
    // (1.56, 0.84, 1.56) on landing at 0.5 s, and is back at 1.2 on every axis at 0.8 s.
    clip->AddTrack("model", engine::AnimationClip::Property::LocalScale,
                   {{0.0f, glm::vec3(kBombScale)},
                    {kFallLandsAt - 0.05f, kBombScale * glm::vec3(0.9f, 1.15f, 0.9f)},
                    {kFallLandsAt, kBombScale * glm::vec3(1.3f, 0.7f, 1.3f)},
                    {kFallSeconds, glm::vec3(kBombScale)}});
    // The half turn is finished at the landing; the equal last key keeps the model still while it
    // springs back into shape.
    clip->AddTrack("model", engine::AnimationClip::Property::LocalEuler,
                   {{0.0f, {0.0f, 0.0f, 0.0f}}, {kFallLandsAt, {0.0f, 180.0f, 0.0f}}, {kFallSeconds, {0.0f, 180.0f, 0.0f}}});
    return clip;
}

// The fireball swells to the blast's reach in a quarter of a second, then dies down.
engine::ClipPtr BlastClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Blast";
    clip->length = kBlastSeconds;
    // The scale reaches zero at the very end of the clip, so the ball has already vanished when
    // the object's life runs out and there is no visible pop.
    clip->AddTrack("fireball", engine::AnimationClip::Property::LocalScale,
                   {{0.0f, glm::vec3(1.0f)}, {0.25f, {8.0f, 5.0f, 8.0f}}, {0.6f, {9.0f, 6.0f, 9.0f}}, {kBlastSeconds, glm::vec3(0.0f)}});
    clip->AddTrack("fireball", engine::AnimationClip::Property::LocalEuler,
                   {{0.0f, glm::vec3(0.0f)}, {kBlastSeconds, {0.0f, 90.0f, 0.0f}}});
    return clip;
}

// The meshes and clips are built once here and captured by the lambdas, so each spawned copy
// shares them and only creates its own objects and components.
void RegisterSkillTemplates(engine::Templates& templates) {
    // One name stands for the whole set, since the templates are registered together. The check
    // lets AssembleSkills run again for another scene without building the meshes a second time.
    if (templates.Has("Skills/PepperBomb")) return;
    MeshPtr bombMesh = std::make_shared<engine::Mesh>(art::PepperBombModel());
    templates.Register("Skills/PepperBomb", [bombMesh, clip = FallClip()](Scene& scene) {
        GameObject* go = scene.CreateGameObject("PepperBomb");
        GameObject* model = scene.CreateGameObject("model", go->GetTransform());
        // Equals the first scale key of FallClip, so the model does not change size when the
        // animation starts.
        model->GetTransform()->SetLocalScale(glm::vec3(kBombScale));
        CombatArt::AttachMesh(*model, bombMesh);
        // Sits on the child that carries the mesh, not on the root, because the visibility
        // callbacks concern the object that is rendered.
        model->AddComponent<CheckPepperVisible>();
        auto* animator = go->AddComponent<engine::Animator>();
        // The state is only added, not played, in contrast to the blast below; the bomb component
        // receives the animator and the model to work with.
        animator->AddState("Skill", clip);
        auto* bomb = go->AddComponent<PepperBomb>();
        bomb->animation = animator;
        bomb->pepperModel = model;
        bomb->bombClip = std::string(art::clip::pepperBomb);
        return go;
    });
    MeshPtr markerMesh = std::make_shared<engine::Mesh>(art::PepperMarkerModel(10.0f));
    templates.Register("Skills/PepperWarning", [markerMesh](Scene& scene) {
        GameObject* go = scene.CreateGameObject("PepperWarning");
        CombatArt::AttachMesh(*go, markerMesh, true);
        return go;
    });
    MeshPtr blastMesh = std::make_shared<engine::Mesh>(art::ExplosionModel());
    MeshPtr coreMesh = std::make_shared<engine::Mesh>(art::ExplosionModel({1.0f, 0.9f, 0.4f, 1.0f}));
    templates.Register("Skills/PepperBlast", [blastMesh, coreMesh, clip = BlastClip()](Scene& scene) {
        GameObject* go = scene.CreateGameObject("PepperBlast");
        go->AddComponent<PooledEffect>()->lifeSeconds = kBlastSeconds;  // a copy of no pool: destroyed then
        GameObject* ball = scene.CreateGameObject("fireball", go->GetTransform());
        CombatArt::AttachMesh(*ball, blastMesh);  // lit, so its facets read as a ball of fire
        // Being a child of the fireball, the core inherits its scale and turn. At 0.25 s, with the
        // ball at (8, 5, 8), the core's 0.8 becomes (6.4, 4, 6.4) and its offset grows to 1.5 up
        // and 2 along the ball's z.
        GameObject* core = scene.CreateGameObject("core", ball->GetTransform());
        core->GetTransform()->SetLocalPosition({0.0f, 0.3f, 0.25f});
        core->GetTransform()->SetLocalScale(glm::vec3(0.8f));
        core->GetTransform()->SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
        CombatArt::AttachMesh(*core, coreMesh, true);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->AddState("Blast", clip);
        // Started as part of building the copy, so whoever spawns the blast only has to place it.
        animator->Play("Blast");
        auto* sparks = AddBurst(*go, {1.0f, 0.55f, 0.15f, 1.0f}, 60, 1.4f);
        // Overrides the silent default of AddBurst, as no one outside the template holds a pointer
        // to these sparks.
        sparks->playOnAwake = true;
        sparks->startSpeed = {8.0f, 16.0f};
        sparks->coneAngle = 80.0f;
        return go;
    });
    MeshPtr aimMesh = std::make_shared<engine::Mesh>(art::AimMarkerModel());
    templates.Register("Skills/AimMarker", [aimMesh](Scene& scene) {
        GameObject* go = scene.CreateGameObject("AimMarker");
        GameObject* look = scene.CreateGameObject("look", go->GetTransform());
        // The enlargement is on the child, which leaves the root at scale 1 for the code that
        // moves the marker.
        look->GetTransform()->SetLocalScale(glm::vec3(2.6f));
        CombatArt::AttachMesh(*look, aimMesh, true);
        return go;
    });
}

// ---- the world -----------------------------------------------------------------------------

engine::ParticleSystem* AssembleEnvironment(Scene& scene) {
    // Builds the pepper stand with its two bursts and the drag ground. Only the burst named
    // "UpEffect" is returned; AssembleSkills hands it to the upgrade page, which keeps it in its
    // `effect` field.
    GameObject* environment = scene.CreateGameObject("Environment");
    GameObject* stand = Child(scene, environment, "Pepper");
    stand->GetTransform()->SetPosition(kPepperStand);
    CombatArt::AttachMesh(*stand, std::make_shared<engine::Mesh>(art::PepperStandModel()));
    GameObject* effect = Child(scene, stand, "Effect");
    effect->GetTransform()->SetLocalPosition({0.0f, 2.5f, 0.0f});
    AddBurst(*effect, {1.0f, 0.85f, 0.3f, 1.0f}, 40, 0.8f);
    GameObject* pageEffect = Child(scene, stand, "UpEffect");
    pageEffect->GetTransform()->SetLocalPosition({0.0f, 3.5f, 0.0f});
    engine::ParticleSystem* pageBurst = AddBurst(*pageEffect, {1.0f, 0.4f, 0.25f, 1.0f}, 30, 0.7f);

    // The ground the bomb is dragged over: its own layer, so nothing else stops the drag's ray.
    GameObject* ground = scene.CreateGameObject("PepperGround");
    ground->SetLayer(Pepper::kGroundLayer);
    ground->GetTransform()->SetPosition(kGroundCentre);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = kGroundSize;
    // Lowers the box by half its thickness, 0.1, so its top face lies exactly at y 0 and a ray
    // from above meets it at ground level.
    box->center = {0.0f, -0.5f * kGroundSize.y, 0.0f};
    return pageBurst;
}

// ---- the interface -------------------------------------------------------------------------

using kit::Rect;

// A null sprite gives a plain coloured area, and only then is the aspect ratio left free. Callers
// that want a sprite stretched over its whole rectangle switch preserveAspect off afterwards.
// Input is off by default so that decoration does not swallow touches meant for the control
// beneath.
engine::Image& Picture(RectTransform& rect, const char* sprite, const glm::vec4& color = kWhite, bool takesInput = false) {
    auto* image = rect.GetGameObject()->AddComponent<engine::Image>();
    if (sprite) image->sprite = sprite;
    image->color = color;
    image->preserveAspect = sprite != nullptr;
    image->raycastTarget = takesInput;
    return *image;
}

// Text may run past the sides of its rectangle and takes no input, so a caption over a button does
// not block the tap.
engine::Text& Label(RectTransform& rect, int size, const glm::vec4& color, bool outlined = true) {
    auto* text = rect.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    text->outline = outlined;
    text->raycastTarget = false;
    return *text;
}

// The text itself is not set here: the UIText component gets the key and is responsible for the
// wording. Labels with changing numbers use Label directly.
engine::Text& KeyLabel(RectTransform& rect, const char* key, int size, const glm::vec4& color, bool outlined = true) {
    engine::Text& text = Label(rect, size, color, outlined);
    rect.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return text;
}

// A button face of `sprite` with the caption of `key`, bound to `action`.
RectTransform& FaceButton(RectTransform& parent, const char* name, const char* sprite, const char* key, glm::vec2 size, glm::vec2 at,
                          const engine::Object& owner, std::function<void()> action) {
    RectTransform& rect = Rect(parent, name, size, at);
    engine::Image& face = Picture(rect, sprite, kWhite, true);
    face.preserveAspect = false;
    // The listener is registered together with its owner, and the callbacks passed in also check a
    // handle before they touch the page.
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    if (key) {
        RectTransform& caption = Rect(rect, "Text", {0.0f, 0.0f});
        // Makes the caption fill the button, which replaces the zero size it was created with.
        caption.Stretch();
        KeyLabel(caption, key, 34, kWhite);
    }
    return rect;
}

// The button is built from back to front, as later siblings are drawn over earlier ones: white
// face, orange disc, icon, charging mask, count. No Button component is added; the root takes the
// input and the Pepper component on the same object works with it.
Pepper& AssemblePepperButton(RectTransform& canvas) {
    RectTransform& root = RectTransform::Create(std::string(MainLayout::kPepper.name), canvas);
    MainLayout::kPepper.ApplyTo(root);
    engine::Image& face = Picture(root, nullptr, kWhite, true);
    face.color = kWhite;
    // A corner radius of half the width turns the square into a circle. The disc is 10 smaller
    // with a radius 5 smaller, so a white ring 5 wide remains visible around it.
    face.cornerRadius = 0.5f * MainLayout::kPepper.size.x;
    RectTransform& disc = Rect(root, "bg", MainLayout::kPepper.size - glm::vec2(10.0f));
    engine::Image& discImage = Picture(disc, nullptr, {0.93f, 0.42f, 0.16f, 1.0f});
    discImage.cornerRadius = 0.5f * (MainLayout::kPepper.size.x - 10.0f);
    RectTransform& icon = Rect(root, "icon", {96.0f, 96.0f}, {0.0f, 6.0f});
    Picture(icon, "pepperBomb");

    // The charging overlay and its progress bar, shown while the button holds fewer than its cap.
    RectTransform& maskRect = Rect(root, "mask", MainLayout::kPepper.size - glm::vec2(10.0f));
    engine::Image& shade = Picture(maskRect, nullptr, {0.05f, 0.05f, 0.1f, 0.45f});
    shade.cornerRadius = 0.5f * (MainLayout::kPepper.size.x - 10.0f);
    // The bar is a child of the mask, so switching the mask object off hides the progress bar
    // along with the shade.
    RectTransform& bar = Rect(maskRect, "percent", {84.0f, 14.0f}, {0.0f, -36.0f});
    engine::Image& trough = Picture(bar, nullptr, {0.1f, 0.1f, 0.12f, 0.9f});
    trough.cornerRadius = 7.0f;
    RectTransform& area = Rect(bar, "Fill Area", {0.0f, 0.0f});
    area.Stretch();
    RectTransform& fill = Rect(area, "Fill", {0.0f, 0.0f});
    engine::Image& fillImage = Picture(fill, nullptr, {0.45f, 0.9f, 0.35f, 1.0f});
    fillImage.cornerRadius = 7.0f;
    auto* slider = bar.GetGameObject()->AddComponent<engine::Slider>();
    // The slider drives the size of the fill through this rectangle, which is why it can be
    // created with zero size.
    slider->fillRect = &fill;
    // The slider only displays progress; a finger must not be able to drag it.
    slider->SetInteractable(false);

    // The count on a dark tag across the disc's lower rim.
    RectTransform& tag = Rect(root, "numBg", {78.0f, 34.0f}, {0.0f, -58.0f});
    Picture(tag, nullptr, {0.12f, 0.08f, 0.1f, 0.85f}).cornerRadius = 17.0f;
    RectTransform& count = Rect(root, "num", {110.0f, 40.0f}, {0.0f, -58.0f});
    engine::Text& countText = Label(count, 28, kWhite);

    auto* pepper = root.GetGameObject()->AddComponent<Pepper>();
    pepper->btnImage = &face;
    pepper->mask = maskRect.GetGameObject();
    pepper->percent = slider;
    pepper->num = &countText;
    return *pepper;
}

// Builds the page, wires it and leaves it hidden. `effect` comes from AssembleEnvironment, so the
// world part has to exist before the page.
PepperUpgrade& AssemblePepperPage(RectTransform& canvas, engine::ParticleSystem* effect) {
    RectTransform& page = RectTransform::Create("PepperUpgrade", canvas);
    page.Stretch();
    Picture(page, nullptr, {0.0f, 0.0f, 0.0f, 0.6f}, true);  // the dim layer takes the taps meant for the game
    RectTransform& panel = Rect(page, "panel", MainLayout::kPepperPagePanel.size);
    MainLayout::kPepperPagePanel.ApplyTo(panel);
    Picture(panel, "panel").preserveAspect = false;

    // The title on a red ribbon across the panel's top; the cream panel takes dark texts.
    RectTransform& ribbon = Rect(panel, "ribbon", {500.0f, 84.0f}, {0.0f, 226.0f});
    Picture(ribbon, "btnRed").preserveAspect = false;
    RectTransform& title = Rect(ribbon, "title", {480.0f, 70.0f}, {0.0f, 4.0f});
    KeyLabel(title, "PepperUpgrade", 40, kWhite);
    RectTransform& icon = Rect(panel, "icon", {150.0f, 150.0f}, {-150.0f, 80.0f});
    Picture(icon, "pepperBomb");
    RectTransform& level = Rect(panel, "pepperLevel", {220.0f, 70.0f}, {80.0f, 110.0f});
    engine::Text& levelText = Label(level, 52, kStrongText, false);
    RectTransform& describe = Rect(panel, "describe", {260.0f, 90.0f}, {80.0f, 40.0f});
    engine::Text& describeText = KeyLabel(describe, "PepperDes", 24, kDarkText, false);
    // Replaces the overflow set by Label, so the longer description breaks into lines within its
    // width of 260.
    describeText.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;

    RectTransform& priceRow = Rect(panel, "price", {300.0f, 64.0f}, {0.0f, -60.0f});
    RectTransform& coin = Rect(priceRow, "coin", {56.0f, 56.0f}, {-110.0f, 0.0f});
    Picture(coin, "coin");
    RectTransform& price = Rect(priceRow, "upgradePrice", {220.0f, 64.0f}, {30.0f, 0.0f});
    engine::Text& priceText = Label(price, 48, kStrongText, false);

    auto* upgrade = page.GetGameObject()->AddComponent<PepperUpgrade>();
    engine::Handle<PepperUpgrade> handle(upgrade);
    // Turns a member function of the page into a click callback. The handle is resolved at each
    // click, so a click after the component is gone does nothing instead of using a dead pointer.
    auto call = [handle](void (PepperUpgrade::*method)()) {
        return [handle, method] {
            if (PepperUpgrade* u = handle.Get()) (u->*method)();
        };
    };
    RectTransform& video = FaceButton(panel, "freeUpBtn", "btnBlue", "FreeUpgrade", {250.0f, 96.0f}, {-140.0f, -180.0f},
                                      *upgrade, call(&PepperUpgrade::OnFreeUpBtn));
    RectTransform& videoIcon = Rect(video, "video", {48.0f, 48.0f}, {-78.0f, 0.0f});
    Picture(videoIcon, "video");
    // FaceButton centres its caption; moving it 20 to the right makes room for the video icon at
    // -78.
    if (engine::Transform* caption = video.GetGameObject()->GetTransform()->Find("Text"))
        caption->GetGameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({20.0f, 0.0f});
    FaceButton(panel, "coinUpBtn", "btnGreen", "Upgrade", {250.0f, 96.0f}, {140.0f, -180.0f}, *upgrade,
               call(&PepperUpgrade::OnCoinUpBtn));
    // A null key means no caption: the sprite alone marks the close button.
    FaceButton(panel, "closeBtn", "close", nullptr, {76.0f, 76.0f}, {280.0f, 250.0f}, *upgrade,
               call(&PepperUpgrade::ClosePepperPage));

    upgrade->pepperLevel = &levelText;
    upgrade->upgradePrice = &priceText;
    upgrade->effect = effect;
    // Hidden last, after the component and its fields are in place; the page appears when the
    // upgrade button calls OpenPepperPage.
    page.GetGameObject()->SetActive(false);
    return *upgrade;
}

RectTransform& AssembleUpgradeButton(RectTransform& canvas, PepperUpgrade& upgrade) {
    engine::Handle<PepperUpgrade> handle(&upgrade);
    RectTransform& button = RectTransform::Create(std::string(MainLayout::kPepperUpgradeButton.name), canvas);
    MainLayout::kPepperUpgradeButton.ApplyTo(button);
    Picture(button, "btnGreen", kWhite, true).preserveAspect = false;
    button.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&upgrade, [handle] {
        if (PepperUpgrade* u = handle.Get()) u->OpenPepperPage();
    });
    RectTransform& arrow = Rect(button, "icon", {40.0f, 40.0f}, {-36.0f, 2.0f});
    Picture(arrow, "upgrade");
    RectTransform& caption = Rect(button, "Text", {80.0f, 56.0f}, {16.0f, 0.0f});
    KeyLabel(caption, "PepperUp", 26, kWhite);
    return button;
}

// Creates the touch area and two empty markers that give TargetingSelf the near and far limits of
// its band. Only their z differs, so moving a marker shifts the limit without touching the
// component.
RectTransform& AssembleAim(Scene& scene, RectTransform& canvas) {
    RectTransform& area = RectTransform::Create(std::string(MainLayout::kAimArea.name), canvas);
    MainLayout::kAimArea.ApplyTo(area);
    Picture(area, nullptr, {1.0f, 1.0f, 1.0f, 0.0f}, true);  // unseen, but it takes the finger
    auto* aim = area.GetGameObject()->AddComponent<TargetingSelf>();
    GameObject* down = scene.CreateGameObject("AimDown");
    down->GetTransform()->SetPosition({0.0f, 0.0f, kBoardFrontEdgeZ});
    GameObject* up = scene.CreateGameObject("AimUp");
    up->GetTransform()->SetPosition({0.0f, 0.0f, FieldLayout::kSweepEndZ});
    aim->down = down;
    aim->up = up;
    return area;
}

}  // namespace

// Without a canvas nothing is built, not even the templates. The order of the steps follows what
// they need: the environment supplies the burst for the page, and the page is the target of the
// upgrade button.
void AssembleSkills(SceneContext& context) {
    RectTransform* canvasRect = context.canvas.Get();
    if (!canvasRect) return;
    Scene& scene = context.scene;
    RegisterSkillTemplates(engine::Engine::Current()->GetTemplates());
    engine::ParticleSystem* pageEffect = AssembleEnvironment(scene);
    engine::Transform* aimArea = AssembleAim(scene, *canvasRect).GetGameObject()->GetTransform();
    engine::Transform* pepperButton = AssemblePepperButton(*canvasRect).GetTransform();
    context.mainButtons[8] = pepperButton->GetGameObject();
    PepperUpgrade& page = AssemblePepperPage(*canvasRect, pageEffect);
    engine::Transform* upgradeButton = AssembleUpgradeButton(*canvasRect, page).GetGameObject()->GetTransform();

    // The main screen's controls lie under every pop and under the boss challenge's screens,
    // which are placed before the shop page after this step; the upgrade page lies over them.
    GameObject* firstPop = context.shopPage.Get();
    // Without a shop page there is nothing to sort against, so the controls keep the order in
    // which they were created.
    if (!firstPop) return;
    // Each control is inserted at the shop page's place and pushes it back by one: with the shop
    // page at 5, the controls land at 5, 6 and 7 and the page ends at 8. This relies on the
    // controls having been created after it, since moving one from in front would shift the
    // indices.
    int index = firstPop->GetTransform()->GetSiblingIndex();
    // The order of this list is the order of drawing. The aim area comes first and so lies lowest,
    // because its unseen surface would otherwise take the touches meant for the two buttons.
    for (engine::Transform* control : {aimArea, pepperButton, upgradeButton})
        if (control) control->SetSiblingIndex(index++);
}

// Expects AssembleField to have stored the generator already. If context.waves is empty, the brick
// settings are skipped while the walls, alarm and gold lines are still built.
void AssembleBricks(SceneContext& context) {
    Scene& scene = context.scene;
    GameObject* balls = scene.CreateGameObject("BallParent");
    if (Progress* progress = context.progress.Get()) progress->ballParent = balls;
    At(scene, "BrickMesh", {0.0f, 0.0f, FieldLayout::kBrickMeshZ})->AddComponent<BrickMesh>();
    GameObject* initPos = At(scene, "brickInitPos", FieldLayout::kBrickInitPos);
    if (BrickGenerate* generator = context.waves.Get()) {
        generator->brickInitPos = initPos;
        // The generator gets template names, not objects, for the bricks and both holiday
        // formations; it is the start marker that is passed as an object.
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
