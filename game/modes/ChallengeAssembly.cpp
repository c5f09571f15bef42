/*
 * Builds the challenge scene in code, along with the templates it instantiates later, and adds the
 * challenge entry and the flying saucer to the main scene. RegisterChallengeTemplates binds
 * template names to the Build functions; Challenge finds children by names such as "normal",
 * "generatePos" and "yes", so a name changed here must change there too. AssembleChallengeCamera
 * fills context.camera, which AssembleChallengeScene uses and therefore has to follow. The
 * controller is created inactive, given its fields and switched on last. Without a canvas the
 * world objects are still built and the interface is left out.
 */
#include "game/modes/ChallengeAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/art/ArtColor.h"
#include "game/art/FortArt.h"
#include "game/combat/Alarm.h"
#include "game/combat/BrickMesh.h"
#include "game/combat/BrickTemplates.h"
#include "game/combat/CombatArt.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/Targeting.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/ScrollView3D.h"
#include "game/foundation/UIText.h"
#include "game/foundation/devpanels/ChallengeCheat.h"
#include "game/modes/AlarmTrigger_Challenge.h"
#include "game/modes/Alarm_Challenge.h"
#include "game/modes/Brick_Challenge.h"
#include "game/modes/CheckUfoVisible.h"
#include "game/modes/Challenge.h"
#include "game/modes/ChallengeAimArea.h"
#include "game/modes/ChallengeLevels.h"
#include "game/modes/ChallengeLine.h"
#include "game/modes/ChallengeLv.h"
#include "game/modes/ChallengePop.h"
#include "game/modes/ChallengeRotate.h"
#include "game/modes/ChallengeSlider.h"
#include "game/modes/ChallengeTip.h"
#include "game/modes/DestroyTriiger_Challenge.h"
#include "game/modes/EventPS.h"
#include "game/modes/EventPop.h"
#include "game/modes/Eventt.h"
#include "game/modes/LevelMode.h"
#include "game/modes/Move_Challenge.h"
#include "game/modes/PopUfo.h"
#include "game/modes/TankController_Cha.h"
#include "game/scenes/SceneContext.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using MeshPtr = std::shared_ptr<engine::Mesh>;

// The challenge camera: high above the court, looking down it from beyond the shooter.
constexpr glm::vec3 kCameraPosition{0.0f, 58.0f, 34.0f};
// The view direction is (0, -58, -46), about 52 degrees below the horizontal. FacingCamera derives
// the text rotation from the same two points, so labels follow when either is changed.
constexpr glm::vec3 kCameraTarget{0.0f, 0.0f, -12.0f};
constexpr float kCameraFieldOfView = 60.0f;
// The first cell (level 1) at the screen's top left; rows run towards the camera.
constexpr glm::vec3 kFirstCellPos{10.8f, 0.0f, -34.0f};

// Moves the mesh behind a shared pointer so that many objects can draw the same one.
MeshPtr Share(engine::Mesh mesh) { return std::make_shared<engine::Mesh>(std::move(mesh)); }

// The position is relative to the parent. With a null parent the object stands at the scene's root
// and the same numbers are world coordinates.
GameObject* At(Scene& scene, const std::string& name, const glm::vec3& local, GameObject* parent) {
    GameObject* go = scene.CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    go->GetTransform()->SetLocalPosition(local);
    return go;
}

// The size is in the object's own units, so its scale applies on top: a brick has a box of 1 and
// gets its real size from the transform. A trigger reports contact without blocking, as the lines
// need; walls and bricks pass false.
engine::BoxCollider* Box(GameObject& go, const glm::vec3& size, bool trigger, const glm::vec3& center = glm::vec3(0.0f)) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    box->center = center;
    return box;
}

void Draw(GameObject& go, const MeshPtr& mesh, const glm::vec4& color, bool unlit = false) {
    CombatArt::AttachMesh(go, mesh, unlit, color);
}

// Texts in the world read towards the challenge camera.
glm::quat FacingCamera() {
    // Builds a rotation from three perpendicular axes, with z along the view. For this camera
    // `right` comes out as (-1, 0, 0): larger x lies further left on the screen, which is why the
    // cells begin at +10.8 and step by negative x. The camera may not look straight down, as the
    // cross product would then be zero and could not be normalized.
    const glm::vec3 dir = glm::normalize(kCameraTarget - kCameraPosition);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), dir));
    return glm::quat_cast(glm::mat3(right, glm::cross(dir, right), dir));
}

engine::TextMesh* Label(Scene& scene, GameObject* parent, const char* name, const glm::vec3& local, int size,
                        const glm::vec4& color) {
    GameObject* go = At(scene, name, local, parent);
    // A world rotation, so the label faces the camera whatever the parent's own rotation is when
    // it is built.
    go->GetTransform()->SetRotation(FacingCamera());
    auto* text = go->AddComponent<engine::TextMesh>();
    text->fontSize = size;
    text->characterSize = 0.1f;
    text->color = color;
    return text;
}

// ---- templates ------------------------------------------------------------------------------

MeshPtr FortMesh(int level) {
    // Builds each fort's mesh at first use and keeps it for later calls, so cell previews and the
    // shooter share it. `level` must be within 1..kCount, as the index is not checked.
    static std::array<MeshPtr, ChallengeLevels::kCount> meshes;
    MeshPtr& m = meshes[static_cast<std::size_t>(level - 1)];
    if (!m) m = Share(art::FortModel(level).Combined());
    return m;
}

GameObject* BuildFortModel(Scene& scene, int level) {
    GameObject* go = scene.CreateGameObject("fortModel" + std::to_string(level));
    go->GetTransform()->SetLocalScale(glm::vec3(0.8f));
    Draw(*go, FortMesh(level), glm::vec4(1.0f));
    return go;
}

// Makes one cell with its three looks, "normal", "unlock" and "owner", of which
// Challenge::UpdateCell shows one at a time. Both "tank" children are left empty here; the fort
// models are put in later.
GameObject* BuildCell(Scene& scene) {
    // Static, so the fifty cells share these meshes.
    static const MeshPtr slab = Share(engine::Mesh::RoundedBox({4.6f, 0.6f, 4.6f}, 0.3f));
    static const MeshPtr lockMesh = Share(engine::Mesh::RoundedBox({2.0f, 1.6f, 0.6f}, 0.2f));
    static const MeshPtr shackle = Share(engine::Mesh::Torus(0.6f, 0.18f, 16, 8));
    static const MeshPtr tick = Share(engine::Mesh::RoundedBox({0.5f, 0.3f, 1.6f}, 0.1f));
    GameObject* cell = scene.CreateGameObject("challengeCell");
    // The box belongs to the cell itself, beside the component that gets the level number. It
    // reaches from y = -0.3 to 0.9, and with cells 5.4 apart a width of 4.6 leaves a gap of 0.8
    // between neighbours.
    Box(*cell, {4.6f, 1.2f, 4.6f}, false, {0.0f, 0.3f, 0.0f});
    cell->AddComponent<ChallengeLv>();
#if BULWARK_DEVELOPER
    cell->AddComponent<ChallengeCheat>();
#endif
    GameObject* base = At(scene, "base", {0.0f, 0.0f, 0.0f}, cell);
    Draw(*base, slab, art::Rgb(86, 110, 150));
    engine::TextMesh* number = Label(scene, cell, "lvText", {1.4f, 0.6f, 1.5f}, 34, {1.0f, 0.95f, 0.7f, 1.0f});
    number->characterSize = 0.35f;
    // A placeholder, since one builder serves all levels; SetCellLevel writes the real number
    // after the cell is made.
    number->text = "1";

    GameObject* normal = At(scene, "normal", {0.0f, 0.3f, 0.0f}, cell);
    GameObject* ring = At(scene, "ring", {0.0f, 0.05f, 0.0f}, normal);
    Draw(*ring, Share(engine::Mesh::Torus(2.0f, 0.15f, 32, 8)), art::Rgb(255, 214, 72), true);
    At(scene, "tank", {0.0f, 0.0f, 0.0f}, normal);

    GameObject* unlock = At(scene, "unlock", {0.0f, 0.3f, 0.0f}, cell);
    GameObject* cover = At(scene, "cover", {0.0f, 0.05f, 0.0f}, unlock);
    Draw(*cover, Share(engine::Mesh::RoundedBox({4.2f, 0.2f, 4.2f}, 0.2f)), art::Rgb(52, 60, 78));
    GameObject* body = At(scene, "lock", {0.0f, 1.0f, 0.0f}, unlock);
    // The shackle below is a child of this body, so turning the body turns both.
    body->GetTransform()->SetRotation(FacingCamera());
    Draw(*body, lockMesh, art::Rgb(150, 156, 170));
    GameObject* loop = At(scene, "shackle", {0.0f, 0.9f, 0.0f}, body);
    Draw(*loop, shackle, art::Rgb(150, 156, 170));

    GameObject* owner = At(scene, "owner", {0.0f, 0.3f, 0.0f}, cell);
    At(scene, "tank", {0.0f, 0.0f, 0.0f}, owner);
    GameObject* mark = At(scene, "check", {-1.5f, 0.5f, -1.5f}, owner);
    mark->GetTransform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
    Draw(*mark, tick, art::Rgb(120, 230, 120), true);
    // A new cell therefore looks closed until UpdateCell has read the progress.
    normal->SetActive(false);
    owner->SetActive(false);
    return cell;
}

GameObject* BuildBrick(Scene& scene, GameObject* wall, int index, const ChallengeBrickData& data) {
    static const MeshPtr cube = Share(engine::Mesh::RoundedBox(glm::vec3(1.0f), 0.08f));
    // The start of the name matters: "Brick" lets the aim line stop here, and "Brick_normal" marks
    // a brick that breaks at zero health.
    GameObject* go = At(scene, "Brick_normal" + std::to_string(index), data.position, wall);
    // Lose finds the bricks to clear by this tag.
    go->SetTag("Brick");
    go->SetLayer(FieldLayout::kCourtLayer);
    go->GetTransform()->SetLocalScale(glm::vec3(ChallengeLevels::kBrickSize));
    Box(*go, glm::vec3(1.0f), false);
    // Stronger rows are warmer.
    const float t = std::min(1.0f, static_cast<float>(data.row) / 7.0f);
    // Row 0 gives t = 0 and plain blue, row 3 is 43% of the way to red, and from row 7 on the
    // colour stays red.
    Draw(*go, cube, glm::mix(art::Rgb(90, 170, 250), art::Rgb(240, 90, 90), t));
    // The unit cube's top is at 0.5, so 0.55 puts the number just above it. Both values are scaled
    // with the brick.
    engine::TextMesh* text = Label(scene, go, "health", {0.0f, 0.55f, 0.0f}, 40, {1.0f, 1.0f, 1.0f, 1.0f});
    // Dividing by the brick size cancels the scale the label inherits, which leaves a character
    // size of 0.5 in the world whatever kBrickSize is.
    text->characterSize = 0.1f / ChallengeLevels::kBrickSize * 5.0f;  // about half the brick wide
    auto* brick = go->AddComponent<Brick_Challenge>();
    brick->healthInt = data.health;
    brick->healthText = text;
    brick->brickShadow = BrickTemplates::kShadow;
    return go;
}

// Builds a whole level under one root, so that destroying the root removes court, bricks, lines
// and shooter together. Returns null when the finished level fails its tag check.
GameObject* BuildLevel(Scene& scene, int lv) {
    static const MeshPtr floorMesh = Share(engine::Mesh::Cube({22.0f, 1.0f, 72.0f}));
    static const MeshPtr wallMesh = Share(engine::Mesh::Cube({1.0f, 3.0f, 66.0f}));
    static const MeshPtr farMesh = Share(engine::Mesh::Cube({22.0f, 3.0f, 1.0f}));
    static const MeshPtr ringOut = Share(engine::Mesh::Torus(3.2f, 0.12f, 8, 4));
    static const MeshPtr ringIn = Share(engine::Mesh::Torus(2.6f, 0.1f, 8, 4));
    const ChallengeLevelData& data = ChallengeLevels::Get(lv);
    GameObject* root = scene.CreateGameObject("challenge" + std::to_string(lv));
    const float courtMid = 0.5f * (ChallengeLevels::kFarZ + ChallengeLevels::kDownZ);

    // The floor is 1 thick and centred at -0.5, which puts its surface at y = 0. Along z it is
    // centred between the far wall and the "Down" wall.
    GameObject* floor = At(scene, "floor", {0.0f, -0.5f, courtMid}, root);
    floor->SetTag("floor");
    Box(*floor, {40.0f, 1.0f, 120.0f}, false);  // wide: the finger may aim beside the court
    Draw(*floor, floorMesh, art::Rgb(60, 72, 96));

    // The walls are 66 long, so a centre at kFarZ + 33 makes them start exactly at the far wall.
    // The aim line recognises them by these two names.
    for (const auto& [name, x] : {std::pair<const char*, float>{"left", ChallengeLevels::kWallX}, {"right", -ChallengeLevels::kWallX}}) {
        GameObject* wall = At(scene, name, {x, ChallengeLevels::kBallHeight, ChallengeLevels::kFarZ + 33.0f}, root);
        wall->SetLayer(FieldLayout::kCourtLayer);
        Box(*wall, {1.0f, 3.0f, 66.0f}, false);
        Draw(*wall, wallMesh, art::Rgb(120, 132, 160));
    }
    GameObject* far = At(scene, "top", {0.0f, ChallengeLevels::kBallHeight, ChallengeLevels::kFarZ}, root);
    far->SetLayer(FieldLayout::kCourtLayer);
    Box(*far, {22.0f, 3.0f, 1.0f}, false);
    Draw(*far, farMesh, art::Rgb(120, 132, 160));
    // Has a collider but no mesh, so this end of the court is closed by something the player does
    // not see.
    GameObject* down = At(scene, "Down", {0.0f, ChallengeLevels::kBallHeight, ChallengeLevels::kDownZ}, root);
    down->SetTag("Down");
    down->SetLayer(FieldLayout::kCourtLayer);
    Box(*down, {22.0f, 3.0f, 1.0f}, false);

    // The wall of bricks and its mover.
    GameObject* wall = At(scene, "bricks", glm::vec3(0.0f), root);
    // Bricks are numbered from 1 because the index is raised before use. Their parent stands at
    // the level's origin, so data positions are level coordinates.
    int index = 0;
    for (const ChallengeBrickData& brick : ChallengeLevels::Bricks(data)) BuildBrick(scene, wall, ++index, brick);
    auto* mover = wall->AddComponent<Move_Challenge>();
    // The mover gets the common parent, not single bricks, so the wall can travel as one piece.
    mover->brick = wall;
    mover->speed = data.speed;

    // The bottom line and the warning line.
    GameObject* bottom = At(scene, "DestroyTriiger", {0.0f, ChallengeLevels::kBallHeight, data.lineZ + 0.3f}, root);
    // The box is 0.6 deep and centred 0.3 behind lineZ, so its near face lies exactly on lineZ,
    // where a brick coming from the far wall meets it first.
    Box(*bottom, {20.0f, 4.0f, 0.6f}, true);
    bottom->AddComponent<DestroyTriiger_Challenge>();
    // The parent is raised to ball height; subtracting that again puts the stripe 0.05 above the
    // floor, clear of its surface.
    GameObject* red = At(scene, "line", {0.0f, 0.05f - ChallengeLevels::kBallHeight, 0.0f}, bottom);
    // A sprite stands upright in the x-y plane, and a quarter turn about x lays it flat on the
    // floor.
    red->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto* redLine = red->AddComponent<engine::SpriteRenderer>();
    redLine->size = {20.0f, 0.5f};
    redLine->color = art::Rgb(230, 60, 60);
    GameObject* warn = At(scene, "AlarmTrigger", {0.0f, ChallengeLevels::kBallHeight, data.alarmZ}, root);
    // Unlike the bottom line this box is centred on its value, so it covers alarmZ - 0.3 to alarmZ
    // + 0.3.
    Box(*warn, {20.0f, 4.0f, 0.6f}, true);
    warn->AddComponent<AlarmTrigger_Challenge>();
    GameObject* mark = At(scene, "ChallengeLine", {0.0f, 0.05f - ChallengeLevels::kBallHeight, 0.0f}, warn);
    mark->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    mark->AddComponent<ChallengeLine>();
    auto* yellow = mark->AddComponent<engine::SpriteRenderer>();
    yellow->size = {20.0f, 0.25f};
    yellow->color = {1.0f, 0.85f, 0.3f, 0.6f};

    // The shooter: a fort of the level's number that the finger turns; its balls leave the
    // muzzle along its back.
    GameObject* fort = At(scene, "fort", {0.0f, 0.0f, ChallengeLevels::kShooterZ}, root);
    // Challenge::StopShooter finds the weapon through this tag when the level ends.
    fort->SetTag("fort");
    GameObject* model = At(scene, "model", glm::vec3(0.0f), fort);
    // The scale is on the model alone. On the fort it would also move the muzzle and enlarge the
    // rings.
    model->GetTransform()->SetLocalScale(glm::vec3(1.1f));
    Draw(*model, FortMesh(lv), glm::vec4(1.0f));
    // Has to be a direct child of the fort with this name, since GenerateChallengeLv looks it up
    // there to start the aim line. As a child it turns with the fort and carries the line with it.
    GameObject* muzzle = At(scene, "generatePos", {0.0f, ChallengeLevels::kBallHeight, -ChallengeLevels::kMuzzleOffset}, fort);
    GameObject* rings = At(scene, "rings", {0.0f, 0.1f, 0.0f}, fort);
    GameObject* outside = At(scene, "outside", glm::vec3(0.0f), rings);
    Draw(*outside, ringOut, art::Rgb(120, 220, 255), true);
    GameObject* inside = At(scene, "inside", glm::vec3(0.0f), rings);
    Draw(*inside, ringIn, art::Rgb(255, 214, 72), true);
    auto* spin = rings->AddComponent<ChallengeRotate>();
    spin->outside = outside;
    spin->inside = inside;
    // The weapon is filled in here but does not fire by this; GenerateChallengeLv sets its switch
    // and calls StartShoot once the level stands.
    auto* weapon = fort->AddComponent<ShootBall3D>();
    weapon->fortLv = lv;
    weapon->ball = "ball" + std::to_string(lv);
    weapon->shootAtack = data.attack;
    weapon->shootRate = data.rate;
    weapon->generagePos = muzzle;
    fort->AddComponent<TankController_Cha>();

    std::string why;
    // Checked at the end, when the bricks are in place. A refused level is destroyed again, and
    // the null result makes GenerateChallengeLv log an error and return without starting a
    // shooter.
    if (!ChallengeLevels::CheckBrickTags(*root, why)) {
        engine::LogLine(engine::LogLevel::Error) << "challenge level " << lv << " refused: " << why;
        engine::Engine::Current()->Destroy(root);
        return nullptr;
    }
    return root;
}

// Adds the framed box and its title. The title's centre is 70 below the top edge: a height of 480
// puts it at 240 - 70 = 170 above the middle.
RectTransform& Panel(RectTransform& root, const char* key, glm::vec2 size) {
    RectTransform& panel = kit::Rect(root, "panel", size, {0.0f, 40.0f});
    kit::Sprite(panel, "panel", true);
    kit::KeyText(panel, "title", key, 48, {0.0f, 0.5f * size.y - 70.0f}, {size.x - 60.0f, 80.0f}, {0.42f, 0.26f, 0.12f, 1.0f});
    return panel;
}

// Builds the look of the retry pop. Its buttons get empty handlers because a template does not
// know which level it will serve; whoever opens the pop adds the actions.
GameObject* BuildRetryPop(Scene& scene) {
    RectTransform& root = kit::PopLayer(scene, nullptr, "RetryPop");
    GameObject& owner = *root.GetGameObject();
    RectTransform& panel = Panel(root, "ChallengeRetryTitle", {600.0f, 480.0f});
    kit::KeyText(panel, "text", "ChallengeRetryText", 32, {0.0f, 30.0f}, {520.0f, 120.0f}, {0.35f, 0.22f, 0.1f, 1.0f}).outline = false;
    kit::FaceButton(panel, "yes", "btnGreen", "video", "ChallengeRetryYes", {240.0f, 96.0f}, {130.0f, -150.0f}, owner, [] {});
    kit::FaceButton(panel, "no", "btnGray", nullptr, "Close", {200.0f, 96.0f}, {-140.0f, -150.0f}, owner, [] {});
    return root.GetGameObject();
}

GameObject* BuildFailPop(Scene& scene) {
    RectTransform& root = kit::PopLayer(scene, nullptr, "FailPop");
    RectTransform& panel = Panel(root, "ChallengeFailTitle", {600.0f, 440.0f});
    kit::KeyText(panel, "text", "ChallengeFailText", 32, {0.0f, 20.0f}, {520.0f, 120.0f}, {0.35f, 0.22f, 0.1f, 1.0f}).outline = false;
    // Challenge::Lose looks for "yes" and attaches the way back to the level select.
    kit::FaceButton(panel, "yes", "btnYellow", nullptr, "ChallengeFailYes", {240.0f, 96.0f}, {0.0f, -130.0f}, *root.GetGameObject(), [] {});
    return root.GetGameObject();
}

GameObject* BuildPassPop(Scene& scene) {
    RectTransform& root = kit::PopLayer(scene, nullptr, "PassPop");
    GameObject& owner = *root.GetGameObject();
    RectTransform& panel = Panel(root, "ChallengePassTitle", {620.0f, 520.0f});
    RectTransform& glow = kit::Rect(panel, "glow", {260.0f, 260.0f}, {0.0f, 30.0f});
    kit::Sprite(glow, "glow");
    RectTransform& star = kit::Rect(panel, "star", {120.0f, 120.0f}, {-50.0f, 30.0f});
    kit::Sprite(star, "diamond").preserveAspect = true;
    // A fixed text for the plain claim. It repeats the 10 stars that PassChallengeLv pays, so the
    // two have to be changed together; the "double" button leads to 20.
    kit::KeyText(panel, "number", nullptr, 60, {70.0f, 30.0f}, {160.0f, 90.0f}, {0.95f, 0.55f, 0.1f, 1.0f}).text = "+10";
    // Challenge::Win finds this button and the next by the names "yes" and "double".
    kit::FaceButton(panel, "yes", "btnYellow", nullptr, "ChallengePassYes", {220.0f, 96.0f}, {-140.0f, -170.0f}, owner, [] {});
    kit::FaceButton(panel, "double", "btnGreen", "video", "ChallengePassDouble", {260.0f, 96.0f}, {130.0f, -170.0f}, owner, [] {});
    return root.GetGameObject();
}

}  // namespace

// Registers builders and creates no object yet. It has to run before the challenge controller
// starts, because that instantiates its cells at once.
void RegisterChallengeTemplates() {
    engine::Templates& templates = engine::Engine::Current()->GetTemplates();
    for (int lv = 1; lv <= ChallengeLevels::kCount; ++lv) {
        // The level is captured by value: the builder runs long after this loop and its counter
        // are gone.
        templates.Register("Challenge/level" + std::to_string(lv), [lv](Scene& scene) { return BuildLevel(scene, lv); });
        templates.Register("Challenge/fortModel" + std::to_string(lv), [lv](Scene& scene) { return BuildFortModel(scene, lv); });
    }
    templates.Register("Challenge/challengeCell", BuildCell);
    templates.Register("Challenge/RetryPop", BuildRetryPop);
    templates.Register("Challenge/FailPop", BuildFailPop);
    templates.Register("Challenge/PassPop", BuildPassPop);
}

namespace challenge_find {

// Gives a freshly made cell its number, in the tap component and on the label, and in developer
// builds also in the cheat component. Parts that are absent are skipped.
void SetCellLevel(engine::GameObject& cell, int level) {
    if (auto* tap = cell.GetComponent<ChallengeLv>()) tap->lv = level;
#if BULWARK_DEVELOPER
    if (auto* cheat = cell.GetComponent<ChallengeCheat>()) cheat->lv = level;
#endif
    if (engine::Transform* label = cell.GetTransform()->Find("lvText"))
        if (auto* text = label->GetGameObject()->GetComponent<engine::TextMesh>()) text->text = std::to_string(level);
}

}  // namespace challenge_find

// ---- main scene -----------------------------------------------------------------------------

void AssembleChallengeEntry(SceneContext& context) {
    Scene& scene = context.scene;
    // Created before the canvas test, so the mode object exists in a scene without an interface
    // too.
    auto* mode = scene.CreateGameObject("LevelMode")->AddComponent<LevelMode>();
    if (!context.canvas) return;
    RectTransform& entry = RectTransform::Create(scene, "ChallengeEntry", context.CanvasTransform());
    // Takes over the shop page's place among the siblings and moves that page one back, so the
    // page and those after it still come later than the entry.
    if (GameObject* firstPop = context.shopPage.Get())
        entry.GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
    entry.Stretch();
    auto* pop = entry.GetGameObject()->AddComponent<ChallengePop>();
    // The button callbacks hold handles and test them when pressed, so a press after the object is
    // gone does nothing.
    engine::Handle<LevelMode> modeHandle(mode);
    engine::Handle<ChallengePop> popHandle(pop);

    // The entry at the right edge under the top bar, clear of the side menu and the skills.
    RectTransform& button = kit::FaceButton(entry, "challengeBtn", "btnPurple", nullptr, nullptr, {130.0f, 130.0f},
                                            {0.0f, 0.0f}, *pop, [modeHandle] {
                                                if (LevelMode* m = modeHandle.Get()) m->OnPlayBtn();
                                            });
    // Anchor and pivot are both at the middle of the right edge, so the x offset of -20 is the gap
    // between the screen edge and the button's right side on any screen width.
    button.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    button.SetPivot({1.0f, 0.5f});
    button.SetAnchoredPosition({-20.0f, 430.0f});
    RectTransform& cup = kit::Rect(button, "icon", {70.0f, 70.0f}, {0.0f, 18.0f});
    kit::Sprite(cup, "trophy").preserveAspect = true;
    kit::KeyText(button, "Text", "ChallengeBtn", 26, {0.0f, -38.0f}, {130.0f, 40.0f}, {1.0f, 0.95f, 0.7f, 1.0f});
    RectTransform& badge = kit::Rect(button, "tip", {40.0f, 40.0f}, {52.0f, 52.0f});
    // The badge overlaps the button's corner; without a raycast target it lets taps through to the
    // button.
    kit::AddImage(badge, {0.9f, 0.15f, 0.15f, 1.0f}, 22.0f).raycastTarget = false;
    kit::KeyText(badge, "Text", nullptr, 28, {0.0f, 0.0f}, {44.0f, 44.0f}, {1.0f, 1.0f, 1.0f, 1.0f}).text = "!";
    badge.GetGameObject()->AddComponent<ChallengeTip>();
    // Starts hidden, and LevelMode receives the handle to it below.
    badge.GetGameObject()->SetActive(false);
    mode->tip = badge.GetGameObject();

    RectTransform& bonus = kit::FaceButton(entry, "bonusBtn", "btnBlue", "attack", nullptr, {70.0f, 70.0f}, {0.0f, 0.0f}, *pop, [popHandle] {
        if (ChallengePop* p = popHandle.Get()) p->OpenChallenge();
    });
    bonus.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    bonus.SetPivot({1.0f, 0.5f});
    // The main button covers 20 to 150 from the right edge, so 165 leaves a gap of 15 between the
    // two.
    bonus.SetAnchoredPosition({-165.0f, 400.0f});

    // The bonus pop.
    RectTransform& mask = kit::PopLayer(scene, entry.GetTransform(), "mask");
    // The dimming layer and the panel are siblings, not parent and child, so ChallengePop needs a
    // handle to each and both start hidden.
    mask.GetGameObject()->SetActive(false);
    pop->mask = mask.GetGameObject();
    RectTransform& panel = kit::Rect(entry, "challenge", {420.0f, 300.0f}, {0.0f, 60.0f});
    kit::Sprite(panel, "panel", true);
    // The contents are laid out for 420 by 300 and appear as 630 by 450. Positions inside the
    // panel are in the smaller units.
    panel.GetTransform()->SetLocalScale(glm::vec3(1.5f));
    kit::KeyText(panel, "title", "ChallengeBonusTitle", 30, {0.0f, 110.0f}, {380.0f, 50.0f}, {0.42f, 0.26f, 0.12f, 1.0f});
    engine::Text& cur = kit::KeyText(panel, "curX", nullptr, 22, {0.0f, 50.0f}, {380.0f, 40.0f}, {0.35f, 0.22f, 0.1f, 1.0f});
    cur.outline = false;
    engine::Text& next = kit::KeyText(panel, "nextX", nullptr, 22, {0.0f, 10.0f}, {380.0f, 40.0f}, {0.35f, 0.22f, 0.1f, 1.0f});
    next.outline = false;
    RectTransform& frame = kit::Rect(panel, "sliderBg", {320.0f, 26.0f}, {0.0f, -40.0f});
    kit::Sprite(frame, "barFrame");
    // 312 by 18 within a frame of 320 by 26 leaves a border of 4 on each side.
    RectTransform& fill = kit::Rect(frame, "slider", {312.0f, 18.0f}, {0.0f, 0.0f});
    engine::Image& fillImage = kit::Sprite(fill, "barFillGold");
    fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage.fillAmount = 0.0f;
    kit::FaceButton(panel, "closeBtn", "btnYellow", nullptr, "Close", {160.0f, 60.0f}, {0.0f, -100.0f}, *pop, [popHandle] {
        if (ChallengePop* p = popHandle.Get()) p->CloseChallenge();
    });
    panel.GetGameObject()->SetActive(false);
    // The pop works through these handles, and the two texts and the bar start without real
    // values.
    pop->challenge = panel.GetGameObject();
    pop->slider = &fillImage;
    pop->curX = &cur;
    pop->nextX = &next;
}

// Builds the saucer and, if there is a canvas, the pop with its two offers. The saucer is complete
// before the canvas test, so without an interface it still exists but has no pop to open.
void AssembleUfo(SceneContext& context) {
    Scene& scene = context.scene;
    static const MeshPtr saucer = Share(engine::Mesh::Sphere(1.0f, 24, 8));
    static const MeshPtr dome = Share(engine::Mesh::Sphere(0.5f, 16, 8));
    GameObject* go = scene.CreateGameObject("UFO");
    auto* ufo = go->AddComponent<Eventt>();
    // Over the far field in the band between the kill counter and the manual aim's area,
    // both of which take the taps over them; from the screen's left to its right with a
    // slight wave. A pass takes about 10 s.
    ufo->spline.SetPoints({{22.0f, 14.0f, -10.6f}, {9.0f, 13.6f, -11.0f}, {-3.0f, 14.3f, -10.3f}, {-13.0f, 13.7f, -10.8f}, {-22.0f, 14.0f, -10.6f}});
    ufo->splineSpeed = 0.1f;
    go->GetTransform()->SetPosition(ufo->spline.GetPosition(0.0f));
    // Sits on the root, which is not scaled, so the radius of 3.5 is in world units. The
    // flattening scale is on the model below.
    go->AddComponent<engine::SphereCollider>()->radius = 3.5f;
    GameObject* model = At(scene, "model", glm::vec3(0.0f), go);
    model->GetTransform()->SetLocalScale({3.4f, 0.8f, 3.4f});
    Draw(*model, saucer, art::Rgb(170, 180, 200));
    model->AddComponent<CheckUfoVisible>();
    GameObject* top = At(scene, "dome", {0.0f, 0.6f, 0.0f}, model);
    // The dome inherits the saucer's flat scale, and these factors make up for it: 3.4 * 0.9 =
    // 3.06 across and 0.8 * 3.0 = 2.4 high.
    top->GetTransform()->SetLocalScale({0.9f, 3.0f, 0.9f});
    Draw(*top, dome, art::Rgb(120, 220, 255), true);
    GameObject* glow = At(scene, "glow", {0.0f, -0.6f, 0.0f}, go);
    // Hangs from the root and not from the model, so it does not take on the saucer's scale. It
    // reuses the dome's mesh.
    glow->GetTransform()->SetLocalScale({2.0f, 0.3f, 2.0f});
    Draw(*glow, dome, art::Rgb(255, 240, 140), true);
    glow->AddComponent<EventPS>();
    // Read after the object was placed on the spline, so it holds the start of the path and not
    // the origin.
    ufo->initPos = go->GetTransform()->GetPosition();
    // The two paths run in opposite directions, the first from x = 18 to -18 and the second back.
    ufo->pathPos = {{18.0f, 14.0f, -10.6f}, {0.0f, 14.0f, -11.0f}, {-18.0f, 14.0f, -10.6f}};
    ufo->path2Pos = {{-18.0f, 13.6f, -10.4f}, {0.0f, 14.2f, -11.0f}, {18.0f, 13.6f, -10.4f}};

    if (!context.canvas) return;
    RectTransform& root = kit::PopLayer(scene, context.CanvasTransform(), "EventPop");
    auto* pop = root.GetGameObject()->AddComponent<EventPop>();
    engine::Handle<EventPop> self(pop);
    // Builds the part both offers share and returns the panel for its buttons. A panel starts
    // inactive and at scale 0, so opening one takes both activation and scaling up. The captures
    // by reference are fine because the function is used only inside this call.
    auto panelOf = [&](const char* name, const char* title, const char* icon, const char* text) -> RectTransform& {
        RectTransform& panel = kit::Rect(root, name, {620.0f, 640.0f}, {0.0f, 40.0f});
        kit::Sprite(panel, "panel", true);
        kit::KeyText(panel, "title", title, 46, {0.0f, 250.0f}, {560.0f, 80.0f}, {0.42f, 0.26f, 0.12f, 1.0f});
        RectTransform& saucerIcon = kit::Rect(panel, "ufo", {150.0f, 110.0f}, {-150.0f, 120.0f});
        kit::Sprite(saucerIcon, "ufo").preserveAspect = true;
        saucerIcon.GetGameObject()->AddComponent<PopUfo>();
        RectTransform& gift = kit::Rect(panel, "gift", {200.0f, 200.0f}, {60.0f, 90.0f});
        kit::Sprite(gift, icon).preserveAspect = true;
        kit::KeyText(panel, "text", text, 32, {0.0f, -50.0f}, {540.0f, 100.0f}, {0.35f, 0.22f, 0.1f, 1.0f}).outline = false;
        panel.GetTransform()->SetLocalScale(glm::vec3(0.0f));
        panel.GetGameObject()->SetActive(false);
        return panel;
    };
    // Turns a method of EventPop into a button callback that goes through the handle, so a press
    // after the pop is destroyed calls nothing.
    auto call = [self](void (EventPop::*fn)()) {
        return [self, fn] {
            if (EventPop* p = self.Get()) (p->*fn)();
        };
    };
    RectTransform& package = panelOf("package", "UfoPackageTitle", "chest", "UfoPackageText");
    pop->adbtn_package = kit::FaceButton(package, "adbtn_package", "btnGreen", "video", "UfoClaim", {260.0f, 100.0f}, {0.0f, -200.0f}, *pop,
                                         call(&EventPop::OnAdBtn_Package)).GetGameObject();
    pop->free_package = kit::FaceButton(package, "free_package", "btnYellow", nullptr, "UfoFree", {220.0f, 100.0f}, {-170.0f, -200.0f}, *pop,
                                        call(&EventPop::OnFreeBtn_Package)).GetGameObject();
    pop->starbtn_package = kit::FaceButton(package, "starbtn_package", "btnBlue", "diamond", nullptr, {200.0f, 100.0f}, {170.0f, -200.0f},
                                           *pop, [] {}).GetGameObject();
    RectTransform& earnings = panelOf("earnings", "UfoEarningsTitle", "sunflower", "UfoEarningsText");
    pop->adbtn_earnings = kit::FaceButton(earnings, "adbtn_earnings", "btnGreen", "video", "UfoClaim", {260.0f, 100.0f}, {0.0f, -200.0f},
                                          *pop, call(&EventPop::OnAdBtn_Earning)).GetGameObject();
    pop->free_earning = kit::FaceButton(earnings, "free_earning", "btnYellow", nullptr, "UfoFree", {220.0f, 100.0f}, {-170.0f, -200.0f},
                                        *pop, [] {}).GetGameObject();
    pop->starbtn_earnings = kit::FaceButton(earnings, "starbtn_earnings", "btnBlue", "diamond", nullptr, {200.0f, 100.0f}, {170.0f, -200.0f},
                                            *pop, [] {}).GetGameObject();
    // At the start each offer shows just its video button. The others need that one hidden: it
    // spans -130 to 130, while the free button reaches from -280 to -60.
    for (GameObject* hidden : {pop->free_package.Get(), pop->starbtn_package.Get(), pop->free_earning.Get(), pop->starbtn_earnings.Get()})
        hidden->SetActive(false);
    RectTransform& back = kit::FaceButton(root, "back", "btnRed", "close", nullptr, {90.0f, 90.0f}, {270.0f, 360.0f}, *pop, call(&EventPop::OnBackBtn));
    // The back button stays active but has no size, so it must be scaled up before it can be seen.
    back.GetTransform()->SetLocalScale(glm::vec3(0.0f));
    pop->package = package.GetGameObject();
    pop->earnings = earnings.GetGameObject();
    pop->back = back.GetGameObject();
    // Done after the children are built; the saucer keeps the handle through which the pop can be
    // shown.
    root.GetGameObject()->SetActive(false);
    ufo->eventPop = root.GetGameObject();
}

// ---- challenge scene ------------------------------------------------------------------------

void AssembleChallengeCamera(SceneContext& context) {
    GameObject* go = context.scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition(kCameraPosition);
    // The rotation is worked out from where the camera stands, so the position has to be set
    // first.
    go->GetTransform()->LookAt(kCameraTarget);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = kCameraFieldOfView;
    camera->backgroundColor = {0.12f, 0.16f, 0.26f, 1.0f};
    // Passes the camera on; the scroll view and the labels of the challenge scene are attached to
    // it.
    context.camera = go;
}

void AssembleChallengeScene(SceneContext& context) {
    Scene& scene = context.scene;
    // The names registered here are the ones pushed into the controller's lists further down, and
    // they must exist by the time it starts.
    RegisterChallengeTemplates();

    GameObject* scrollGo = scene.CreateGameObject("ScrollView3D");
    auto* scroll = scrollGo->AddComponent<ScrollView3D>();
    scroll->cameraTrans = context.camera;
    scroll->SetBounds(kCameraPosition);
    scene.CreateGameObject("Targeting")->AddComponent<Targeting>();
    // Stands at the scene's root, so it outlives each level and has to be emptied separately.
    GameObject* balls = scene.CreateGameObject("BallParent");
    GameObject* mesh = scene.CreateGameObject("BrickMesh");
    mesh->GetTransform()->SetPosition({0.0f, 0.0f, ChallengeLevels::Get(1).alarmZ});
    mesh->AddComponent<BrickMesh>();
    GameObject* alarmGo = At(scene, "Alarm", {0.0f, 0.0f, -2.0f}, nullptr);
    auto* alarm = alarmGo->AddComponent<Alarm>();
    for (const auto& [name, size, z, color] :
         {std::tuple<const char*, glm::vec2, float, glm::vec4>{"alarm", {20.0f, 8.0f}, -2.0f, alarm->hideAlarm},
          {"line", {20.0f, 0.8f}, 1.6f, alarm->hideLine}}) {
        // The table gives z in world coordinates. The parent stands at z = -2, so 2 is added to
        // get the local value: 1.6 becomes 3.6.
        GameObject* sprite = At(scene, name, {0.0f, 0.04f, z + 2.0f}, alarmGo);
        sprite->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
        renderer->size = size;
        renderer->color = color;
        // The name is a C string, and comparing two of those directly would compare addresses; the
        // std::string makes it a comparison of text.
        if (std::string(name) == "alarm") alarm->alarm = renderer;
        else alarm->line = renderer;
    }

    // The level select: a platform of fifty cells; the controller builds them at its start.
    GameObject* platform = scene.CreateGameObject("plantform");
    GameObject* slab = At(scene, "slab", {0.0f, -0.6f, 0.0f}, platform);
    Draw(*slab, Share(engine::Mesh::RoundedBox({30.0f, 0.6f, 84.0f}, 0.6f)), art::Rgb(48, 58, 84));
    // The controller is a child of the platform and creates the cells under itself, so moving the
    // platform carries the whole level select out of view.
    GameObject* controller = At(scene, "Challenge", glm::vec3(0.0f), platform);
    GameObject* first = At(scene, "firstCellPos", kFirstCellPos, platform);
    // Stands at the root instead of on the platform, so the reward stars start from the same place
    // while the platform is away.
    GameObject* stars = At(scene, "generatePos", {0.0f, 2.0f, 0.0f}, nullptr);
    controller->SetActive(false);  // the fields are in place before it wakes
    auto* challenge = controller->AddComponent<Challenge>();
    challenge->plantform = platform;
    challenge->firstCellPos = first;
    challenge->ballParent = balls;
    challenge->generatePos = stars;
    // Filled in rising order, which puts level n at index n - 1, as GenerateChallengeLv and the
    // cells expect.
    for (int lv = 1; lv <= ChallengeLevels::kCount; ++lv) {
        challenge->challenges.push_back("Challenge/level" + std::to_string(lv));
        challenge->fortModels.push_back("Challenge/fortModel" + std::to_string(lv));
    }

    // The labels ride on the camera, so they stay in view while the level select scrolls.
    GameObject* camera = context.camera.Get();
    // Makes a caption with a value 2 units below it and returns the value's text, the part that
    // Challenge::UpdateUI rewrites. The caption is translated once, when the scene is built.
    auto label = [&](const char* name, const char* caption, float x) {
        GameObject* holder = At(scene, std::string(name) + "Label", {x, 14.0f, 30.0f}, camera);
        auto* title = holder->AddComponent<engine::TextMesh>();
        title->fontSize = 30;
        title->characterSize = 0.28f;
        title->color = {0.8f, 0.86f, 1.0f, 1.0f};
        title->text = LanguageManager::Translate(caption);
        GameObject* value = At(scene, name, {0.0f, -2.0f, 0.0f}, holder);
        auto* text = value->AddComponent<engine::TextMesh>();
        text->fontSize = 44;
        text->characterSize = 0.28f;
        text->color = {1.0f, 0.9f, 0.45f, 1.0f};
        return text;
    };
    challenge->retry = label("retry", "ChallengeTries", 7.0f);
    challenge->passText = label("passText", "ChallengePassed", 0.0f);
    challenge->starText = label("starText", "ChallengeStars", -7.0f);

    // The controller copes without an interface: with no mask DoMask changes the level at once,
    // and the empty show and hide lists switch nothing.
    if (!context.canvas) {
        controller->SetActive(true);
        return;
    }
    engine::RectTransform& canvas = *context.canvas;
    // Holding anywhere during a level aims.
    RectTransform& aim = kit::Rect(canvas, "aimArea", {0.0f, 0.0f});
    aim.Stretch();
    // Fully transparent: the image is there to receive touches, not to be seen.
    kit::AddImage(aim, {0.0f, 0.0f, 0.0f, 0.0f});
    aim.GetGameObject()->AddComponent<ChallengeAimArea>();
    engine::Text& hint = kit::KeyText(aim, "hint", "ChallengeAimHint", 30, {0.0f, -560.0f}, {700.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 0.8f});
    // Keeps the text from taking the touches meant for the area around it.
    hint.raycastTarget = false;
    aim.GetGameObject()->SetActive(false);
    // Listed as hidden on the level select, so it appears and takes touches only while a level is
    // shown.
    challenge->hideGO = {aim.GetGameObject()};

    // The stage bar under the labels.
    RectTransform& bar = kit::Rect(canvas, "ChallengeSlider", {560.0f, 30.0f});
    bar.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    bar.SetAnchoredPosition({0.0f, -330.0f});
    kit::Sprite(bar, "barFrame");
    RectTransform& fg = kit::Rect(bar, "fg", {548.0f, 20.0f});
    // The pivot is at the left end and placed at -274, half of the 548 width, so changing the
    // width or the x scale moves the right end alone.
    fg.SetPivot({0.0f, 0.5f});
    fg.SetAnchoredPosition({-274.0f, 0.0f});
    kit::Sprite(fg, "barFillGold");
    auto* slider = bar.GetGameObject()->AddComponent<ChallengeSlider>();
    slider->fg = fg.GetGameObject();
    static constexpr std::array<const char*, 5> kStageTexts{"+0%", "+160%", "+260%", "+360%", "+660%"};
    // The five labels share one position, so they are alternatives and not a row. Their order in
    // `points` follows the texts, from "+0%" to "+660%".
    for (int i = 0; i < 5; ++i) {
        RectTransform& point = kit::Rect(bar, "point" + std::to_string(i), {200.0f, 36.0f}, {0.0f, -36.0f});
        kit::KeyText(point, "Text", "ChallengeStageBonus", 24, {0.0f, 0.0f}, {300.0f, 36.0f}, {1.0f, 0.9f, 0.45f, 1.0f});
        kit::KeyText(point, "value", nullptr, 24, {120.0f, 0.0f}, {120.0f, 36.0f}, {1.0f, 0.9f, 0.45f, 1.0f}).text =
            kStageTexts[static_cast<std::size_t>(i)];
        slider->points.push_back(point.GetGameObject());
    }
    // The scroll view is on this list, so its object is inactive during a level and comes back
    // with the level select.
    challenge->showGO = {scrollGo, bar.GetGameObject()};

    RectTransform& home = kit::FaceButton(canvas, "homeBtn", "btnYellow", "back", nullptr, {110.0f, 110.0f}, {0.0f, 0.0f}, *challenge,
                                          [h = engine::Handle<Challenge>(challenge)] {
                                              if (Challenge* c = h.Get()) c->OnHomeBtn();
                                          });
    home.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    home.SetPivot({0.0f, 0.0f});
    home.SetAnchoredPosition({24.0f, 40.0f});

    // The scene's own red overlay (switched by scene data only) and the level mask.
    RectTransform& overlay = kit::Rect(canvas, "Alarm_Challenge", {0.0f, 0.0f});
    overlay.Stretch();
    auto* redAlarm = overlay.GetGameObject()->AddComponent<Alarm_Challenge>();
    engine::Image& glowImage = kit::AddImage(overlay, {0.42f, 0.08f, 0.08f, 0.0f});
    glowImage.raycastTarget = false;
    redAlarm->alarm = &glowImage;
    RectTransform& border = kit::Rect(overlay, "line", {0.0f, 16.0f});
    // Anchored to both bottom corners, so the width of 0 means no difference from the canvas
    // width: a stripe across the full screen, 16 high.
    border.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    border.SetAnchoredPosition({0.0f, 200.0f});
    engine::Image& lineImage = kit::AddImage(border, {0.77f, 0.1f, 0.1f, 0.0f});
    lineImage.raycastTarget = false;
    redAlarm->line = &lineImage;

    // Created after the other canvas elements, so it is last among them and can cover them all
    // during a level change.
    RectTransform& maskRect = kit::Rect(canvas, "mask", {0.0f, 0.0f});
    maskRect.Stretch();
    engine::Image& maskImage = kit::AddImage(maskRect, {0.0f, 0.0f, 0.0f, 0.0f});
    // Lets taps through at rest; DoMask turns this on for the length of a fade.
    maskImage.raycastTarget = false;
    challenge->mask = &maskImage;
    // The last step, as the controller's Start reads the platform, the labels and the templates
    // set up above.
    controller->SetActive(true);
}

}  // namespace bulwark
