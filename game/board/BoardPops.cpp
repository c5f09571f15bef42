/*
 * Builds scene objects for the board in code: the new-fort pop with its far-off model stage, the
 * full-board alarm, the locks on the two end bases and the pop that unlocks them. The first two
 * are registered as templates, while the lock parts go straight into the main scene. The builders
 * fill the public fields of MergePop and JiesuoDizuo, through which those classes reach the parts;
 * many parts start at zero scale or switched off. AssembleLockedBases must run before
 * AssembleUnlockPop, because it leaves the keeper in the context that the second one reads.
 */
#include "game/board/BoardPops.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderTargetImage.h"
#include "engine/ui/Text.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMeshes.h"
#include "game/board/JiesuoDizuo.h"
#include "game/board/Jiesuomove.h"
#include "game/board/MergePop.h"
#include "game/board/MergePs.h"
#include "game/board/MergePunch.h"
#include "game/board/Plantform3D.h"
#include "game/foundation/AssemblyKit.h"
#include "game/scenes/SceneContext.h"

#include <glm/gtc/quaternion.hpp>

namespace bulwark::board_pops {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using kit::Child;
using kit::UiChild;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kTitle{0.9f, 0.36f, 0.1f, 1.0f};
constexpr glm::vec4 kName{0.55f, 0.2f, 0.08f, 1.0f};
constexpr glm::vec4 kInk{0.36f, 0.22f, 0.1f, 1.0f};

// Where the new-fort pop's models stand: far below the board, out of the main camera's reach.
constexpr glm::vec3 kStageOrigin{0.0f, -3000.0f, 0.0f};
// The models stand at local z = 16, and the camera kCameraDistance beyond them, at z = 32.
constexpr float kStageDepth = 16.0f;
// The old forts start at x = 3.4 and x = -3.4, so each has 3.4 units to slide to the middle.
constexpr float kStageSide = 3.4f;
constexpr float kCameraDistance = 16.0f;

// Adds a decorative image that ignores touches, so an icon lying on a button does not take the
// button's click. A null sprite leaves the image without a picture, for icons that are filled in
// later.
engine::Image& Picture(RectTransform& rt, const char* sprite, glm::vec4 color = kWhite) {
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    if (sprite) image->sprite = sprite;
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return *image;
}

// Adds the background of a panel or button. Unlike Picture it leaves raycastTarget at the image's
// default and lets the sprite stretch to the rectangle.
engine::Image& Face(RectTransform& rt, const char* sprite) {
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    return *image;
}

// Hides by zero scale, not by switching off, so the object stays active. Whoever shows it has to
// scale it up; SetActive(true) alone leaves it invisible.
void StartsHidden(RectTransform& rt) { rt.GetTransform()->SetLocalScale(glm::vec3(0.0f)); }

// Makes a square sprite lying flat over its parent: the quarter turn about x lays the upright
// picture into the ground plane. `lift` is the height above the parent, and overlapping sprites
// need different lifts to keep their order. A null sprite name skips the texture lookup.
engine::SpriteRenderer* FlatSprite(Scene& scene, GameObject* parent, const char* name, float lift, float size,
                                   const char* sprite, glm::vec4 color) {
    GameObject* go = Child(scene, parent, name);
    go->GetTransform()->SetLocalPosition({0.0f, lift, 0.0f});
    go->GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    if (sprite) r->sprite = engine::Engine::Current()->Get<engine::TextureLibrary>().GetSprite(sprite);
    r->size = glm::vec2(size);
    r->color = color;
    return r;
}

// Sets up a single burst: the steady rate is zero and all `count` particles leave at time 0, with
// speeds from 60% of `speed` up to `speed`, so 6 gives 3.6 to 6. It runs on unscaled time and
// therefore still moves while the game's time is stopped. It does not start by itself unless the
// caller sets playOnAwake.
engine::ParticleSystem& Burst(GameObject& go, glm::vec4 color, int count, float speed) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->useUnscaledTime = true;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, count}};
    ps->shape = engine::ParticleShape::Hemisphere;
    ps->shapeRadius = 0.6f;
    ps->startSpeed = {speed * 0.6f, speed};
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSize = {0.25f, 0.5f};
    ps->startColor = color;
    ps->simulationSpace = engine::SimulationSpace::Local;
    return *ps;
}

// Sets the layer on the object and recursively on its children, since the layer is stored per
// object.
void SetLayerDeep(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (engine::Transform* child : go.GetTransform()->GetChildren()) SetLayerDeep(*child->GetGameObject(), layer);
}

// The camera and the three model holders of one new-fort pop. The merged forts stand left and
// right and slide into "Mid", where the new fort shows at twice their size.
GameObject* BuildStage(Scene& scene, MergePop& pop) {
    // The stage gets no parent, so it is not part of the pop's own hierarchy; the pop reaches it
    // through its `stage` field.
    GameObject* stage = scene.CreateGameObject("MergePopStage");
    stage->GetTransform()->SetPosition(kStageOrigin);
    // The camera stands in front of the forts, a little above, and looks back at them (their
    // fronts face +z), so the holders need no turn and a slide along x stays a slide on screen.
    GameObject* camGo = Child(scene, stage, "MergeCamera");
    camGo->GetTransform()->SetLocalPosition({0.0f, 3.2f, kStageDepth + kCameraDistance});
    // LookAt takes a world point, hence the added stage origin. The camera is 3.2 up and aims at
    // -0.4, so it looks down 3.6 units over a distance of 16.
    camGo->GetTransform()->LookAt(kStageOrigin + glm::vec3(0.0f, -0.4f, kStageDepth));
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->fieldOfView = 32.0f;
    camera->clearDepthOnly = true;
    camera->depth = 10;
    // The mask has one bit set, so this camera draws the models' layer and nothing else.
    camera->cullingMask = 1u << MergePop::kModelLayer;

    auto holder = [&](const char* name, glm::vec3 at) {
        GameObject* go = Child(scene, stage, name);
        go->GetTransform()->SetLocalPosition(at);
        return go;
    };
    // The left model is placed (0, -2.3, -75) from its holder, so the holder stands that far
    // off. The camera looks towards -z, so world +x is the view's left.
    GameObject* left = holder("Left", {kStageSide, -1.2f + 2.3f, kStageDepth + 75.0f});
    // With the model's offset of (0, -2.3, -75), the holder at (3.4, 1.1, 91) puts the left fort
    // at (3.4, -1.2, 16), level with the right one at (-3.4, -1.2, 16). Changing the offset in one
    // place means changing it here too.
    GameObject* right = holder("Right", {-kStageSide, -1.2f, kStageDepth});
    GameObject* mid = holder("Mid", {0.0f, -2.2f, kStageDepth});
    // The new fort turns a little to show its side (its model sits on the holder, so it stays put).
    mid->GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(28.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    left->AddComponent<MergePunch>();
    right->AddComponent<MergePunch>();

    auto* effect = mid->AddComponent<MergePs>();
    GameObject* burst = Child(scene, mid, "ps");
    burst->GetTransform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
    // The burst waits for an explicit start, because Burst leaves playOnAwake off; the effect
    // component holds the pointer.
    effect->ps = &Burst(*burst, {1.0f, 0.85f, 0.3f, 1.0f}, 40, 6.0f);
    engine::SpriteRenderer* shadow = FlatSprite(scene, mid, "shadow", 0.02f, 5.0f, "glow", {0.0f, 0.0f, 0.0f, 0.45f});
    shadow->GetGameObject()->SetActive(false);
    effect->shadow = shadow->GetGameObject();
    // The middle holder starts switched off, so the new fort, its burst and its shadow stay out of
    // view while the old forts slide together.
    mid->SetActive(false);

    pop.LeftModel = left;
    pop.RightModel = right;
    pop.MidModel = mid;
    // This comes last because it reaches just the children that exist by now. A model put under a
    // holder later needs kModelLayer as well, or the stage camera will not draw it.
    SetLayerDeep(*stage, MergePop::kModelLayer);
    return stage;
}

GameObject* BuildMergePop(Scene& scene) {
    // The layer is made without a parent, so the code that creates the pop decides which canvas it
    // goes under.
    RectTransform& root = kit::PopLayer(scene, nullptr, "MergePop");
    auto* pop = root.GetGameObject()->AddComponent<MergePop>();
    // The click handlers capture this handle instead of the raw pointer. If the pop has been
    // destroyed, Get() gives null and the click does nothing.
    engine::Handle<MergePop> self(pop);
    GameObject* stage = BuildStage(scene, *pop);
    pop->stage = stage;

    RectTransform& panel = UiChild(scene, root, "panel", {660.0f, 960.0f}, {0.0f, 30.0f});
    Face(panel, "panel");
    kit::KeyText(panel, "title", "NewFortTitle", 50, {0.0f, 405.0f}, {600.0f, 80.0f}, kTitle);

    // The new fort's glow, behind the models, lights up once they have met.
    RectTransform& glow = UiChild(scene, panel, "LevelUpPs", {420.0f, 420.0f}, {0.0f, 190.0f});
    Picture(glow, "glow");
    RectTransform& sparkle = UiChild(scene, glow, "sparkle", {300.0f, 300.0f});
    Picture(sparkle, "sparkle");
    // The sparkle is a child of the glow, so this one switch covers both.
    glow.GetGameObject()->SetActive(false);
    pop->LevelUpPs = glow.GetGameObject();
    RectTransform& view = UiChild(scene, panel, "ModelView", {600.0f, 380.0f}, {0.0f, 180.0f});
    auto* target = view.GetGameObject()->AddComponent<engine::RenderTargetImage>();
    // The camera is looked up by name among the stage's children, so "MergeCamera" must match the
    // name given in BuildStage.
    target->camera = stage->GetTransform()->Find("MergeCamera")->GetGameObject()->GetComponent<engine::Camera>();
    target->raycastTarget = false;
    RectTransform& passed = UiChild(scene, panel, "LevelPassPs", {10.0f, 10.0f});
    passed.GetGameObject()->SetActive(false);
    pop->LevelPassPs = passed.GetGameObject();

    // A null key means the label has no fixed wording; the pop reaches it through mergeName and
    // sets the new fort's name.
    engine::Text& name = kit::KeyText(panel, "mergeName", nullptr, 48, {0.0f, -30.0f}, {600.0f, 70.0f}, kName);
    name.outline = false;
    RectTransform& nameRect = *name.GetGameObject()->GetComponent<RectTransform>();
    StartsHidden(nameRect);
    pop->mergeName = name.GetGameObject();

    // Two of the old fort make the new one.
    RectTransform& recipe = UiChild(scene, panel, "recipe", {600.0f, 110.0f}, {0.0f, -115.0f});
    RectTransform& leftPic = UiChild(scene, recipe, "LeftImage", {96.0f, 96.0f}, {-200.0f, 0.0f});
    // Both recipe pictures start without a sprite, as they depend on which fort was merged.
    pop->LeftImage = &Picture(leftPic, nullptr);
    kit::KeyText(recipe, "plus", nullptr, 48, {-125.0f, 0.0f}, {50.0f, 60.0f}, kInk).text = "+";
    RectTransform& rightPic = UiChild(scene, recipe, "RightImage", {96.0f, 96.0f}, {-50.0f, 0.0f});
    pop->RightImage = &Picture(rightPic, nullptr);
    kit::KeyText(recipe, "equals", nullptr, 48, {25.0f, 0.0f}, {50.0f, 60.0f}, kInk).text = "=";
    RectTransform& fortPic = UiChild(scene, recipe, "FortImage", {116.0f, 116.0f}, {115.0f, 0.0f});
    Picture(fortPic, "glow", {1.0f, 0.9f, 0.4f, 1.0f});
    RectTransform& fortIcon = UiChild(scene, fortPic, "icon", {110.0f, 110.0f});
    Picture(fortIcon, nullptr);
    StartsHidden(fortPic);
    // The pop gets the glow, not the icon inside it. Scaling the glow up brings the icon along,
    // while the icon's sprite has to be set on the child.
    pop->FortImage = fortPic.GetGameObject();

    // Attack and fire rate on their strip.
    RectTransform& strip = UiChild(scene, panel, "atkBG", {580.0f, 120.0f}, {0.0f, -235.0f});
    Face(strip, "rowBg");
    StartsHidden(strip);
    // The strip is a sibling of the two figure groups, not their parent, so it can grow on its own
    // before or after them. It is created first and so lies beneath them.
    pop->atkBG = strip.GetGameObject();
    // Builds one icon, caption and number group and returns the number's text. The groups are 270
    // wide with centres at -140 and 140, so they span -275 to -5 and 5 to 275, inside the 580-wide
    // strip.
    auto figure = [&](const char* name, const char* icon, const char* key, float x) -> engine::Text& {
        RectTransform& group = UiChild(scene, panel, name, {270.0f, 110.0f}, {x, -235.0f});
        RectTransform& pic = UiChild(scene, group, "icon", {64.0f, 64.0f}, {-95.0f, 0.0f});
        Picture(pic, icon);
        engine::Text& caption = kit::KeyText(group, "label", key, 28, {40.0f, 22.0f}, {190.0f, 40.0f}, kInk);
        caption.outline = false;
        engine::Text& value = kit::KeyText(group, "value", nullptr, 40, {40.0f, -20.0f}, {190.0f, 50.0f}, kName);
        value.outline = false;
        StartsHidden(group);
        return value;
    };
    engine::Text& atkValue = figure("atk", "attack", "NewFortAtk", -140.0f);
    pop->atkTxt = &atkValue;
    // The figure lambda returns only the value text, whose parent is the group. The group is what
    // starts at zero scale, so that is the object the pop has to scale.
    pop->atk = atkValue.GetTransform()->GetParent()->GetGameObject();
    engine::Text& rateValue = figure("rate", "clock", "NewFortRate", 140.0f);
    pop->rateTxt = &rateValue;
    pop->rate = rateValue.GetTransform()->GetParent()->GetGameObject();

    // The two offers: a free fort and the diamonds, each for a video.
    auto offer = [&](RectTransform& parent, const char* name, const char* face, glm::vec2 at) -> RectTransform& {
        RectTransform& rt = UiChild(scene, parent, name, {270.0f, 110.0f}, at);
        Face(rt, face);
        RectTransform& video = UiChild(scene, rt, "video", {54.0f, 54.0f}, {-95.0f, 6.0f});
        Picture(video, "video");
        return rt;
    };
    // Same size, height and distance from the middle as the "close" group at x = 140, which makes
    // the two offers a symmetrical pair.
    RectTransform& free = offer(panel, "DoubleGetBtn", "btnGreen", {-140.0f, -370.0f});
    kit::KeyText(free, "Text", "FreeFort", 30, {30.0f, 6.0f}, {180.0f, 80.0f}, kWhite).resizeTextForBestFit = true;
    auto* freeButton = free.GetGameObject()->AddComponent<engine::Button>();
    freeButton->onClick.AddListener(pop, [self] {
        if (MergePop* p = self.Get()) p->DoubleGetBtnAction();
    });
    StartsHidden(free);
    pop->DoubleGetBtn = freeButton;

    RectTransform& closeGroup = UiChild(scene, panel, "close", {270.0f, 110.0f}, {140.0f, -370.0f});
    // Only the group is shrunk; the button inside keeps full scale and appears when the group
    // grows. Hiding the button as well would leave it invisible after that.
    StartsHidden(closeGroup);
    pop->close = closeGroup.GetGameObject();
    RectTransform& diamond = offer(closeGroup, "adBtn", "btnBlue", {0.0f, 0.0f});
    RectTransform& gem = UiChild(scene, diamond, "diamond", {56.0f, 56.0f}, {-5.0f, 6.0f});
    Picture(gem, "diamond");
    pop->generateStarPos = gem.GetGameObject();
    engine::Text& amount = kit::KeyText(diamond, "starNumber", nullptr, 40, {75.0f, 6.0f}, {120.0f, 70.0f}, kWhite);
    pop->starNumber = &amount;
    auto* diamondButton = diamond.GetGameObject()->AddComponent<engine::Button>();
    diamondButton->onClick.AddListener(pop, [self] {
        if (MergePop* p = self.Get()) p->OnAdBtn();
    });
    pop->adBtn = diamondButton;

    // In a 660 by 960 panel the top right corner is at (330, 480). The 84-unit button covers x
    // from 248 to 332 and y from 398 to 482, so it sits in that corner.
    RectTransform& back = UiChild(scene, panel, "backBtn", {84.0f, 84.0f}, {290.0f, 440.0f});
    Face(back, "close");
    back.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(pop, [self] {
        if (MergePop* p = self.Get()) p->ClosePop();
    });
    StartsHidden(back);
    // Hidden twice, by scale and by switch: showing the way back takes both SetActive(true) and a
    // scale above zero.
    back.GetGameObject()->SetActive(false);
    pop->backBtn = back.GetGameObject();
    return root.GetGameObject();
}

// The locked look of one base: the blue backdrop under it, its glow, a bobbing padlock, and
// the burst that plays when it opens.
struct BaseLook {
    // These pointers do not own anything; the objects belong to the scene as children of the slot.
    GameObject* backdrop;
    GameObject* effect;
    GameObject* ring;
};

// Dresses one slot as locked. The backdrop, the effect and the ring are separate children of the
// slot, so the keeper can switch each by itself, while the ground glow and the padlock both hang
// under the effect and go together.
BaseLook LockLook(Scene& scene, GameObject* slot) {
    BaseLook look{};
    // The backdrop is 4.2 wide, the same as the column spacing. It lies at 0.01 and the glow at
    // 0.05, so the glow stays on top.
    look.backdrop = FlatSprite(scene, slot, "BlueBG", 0.01f, 4.2f, "panel", {0.25f, 0.55f, 1.0f, 0.55f})->GetGameObject();
    GameObject* effect = Child(scene, slot, "DizuoTexiao");
    FlatSprite(scene, effect, "glow", 0.05f, 4.6f, "glow", {0.45f, 0.75f, 1.0f, 0.8f});
    GameObject* marker = Child(scene, effect, "lockMarker");
    marker->GetTransform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto* padlock = marker->AddComponent<engine::SpriteRenderer>();
    padlock->sprite = engine::Engine::Current()->Get<engine::TextureLibrary>().GetSprite("lock");
    padlock->size = glm::vec2(1.6f);
    // The padlock turns to the camera, unlike the flat sprites below it.
    padlock->billboard = true;
    marker->AddComponent<Jiesuomove>();
    look.effect = effect;
    GameObject* ring = Child(scene, slot, "JiesuoGuangquan");
    ring->GetTransform()->SetLocalPosition({0.0f, 0.3f, 0.0f});
    // This burst starts on awake and its object is off, so the keeper only has to switch the ring
    // on when the base opens.
    Burst(*ring, {1.0f, 0.9f, 0.4f, 1.0f}, 60, 7.0f).playOnAwake = true;
    ring->SetActive(false);
    look.ring = ring;
    return look;
}

}  // namespace

// The full-board alarm: a red plate over every slot, see-through until the board flashes it.
static GameObject* BuildFullAlarm(Scene& scene) {
    GameObject* root = scene.CreateGameObject("FullAlarm");
    // One mesh serves all the plates, while the loop gives each plate its own material value.
    auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Cube({3.4f, 0.05f, 3.4f}));
    for (int i = 0; i < BoardLayout::kSlotCount; ++i) {
        GameObject* plate = scene.CreateGameObject("plate" + std::to_string(i), root->GetTransform());
        // Slot positions are world positions used here as local ones, which holds while the root
        // stays at the origin. Slot 0 is at (8.4, 0, 12), so its plate hovers at (8.4, 0.45, 12).
        plate->GetTransform()->SetLocalPosition(BoardLayout::SlotPosition(i) + glm::vec3(0.0f, 0.45f, 0.0f));
        plate->AddComponent<engine::MeshFilter>()->mesh = mesh;
        engine::Material red = engine::Material::Unlit({1.0f, 0.12f, 0.1f, 0.0f});
        // Alpha starts at 0, so the plates are invisible although active; blending must be on for
        // a partial alpha to show during the flash.
        red.transparent = true;
        plate->AddComponent<engine::MeshRenderer>(red);
    }
    return root;
}

// Passes on the builder functions themselves, so the objects are made by whoever calls the
// builders and not in this step.
void RegisterTemplates(engine::Templates& templates) {
    templates.Register(MergePop::kTemplate, BuildMergePop);
    templates.Register(kFullAlarmTemplate, BuildFullAlarm);
}

// Creates the keeper and locks slots 13 and 14. The board's slot list must already be filled, as
// both entries are read by index. If a slot's object is gone, its fields in the keeper stay unset
// and the other base is still set up.
void AssembleLockedBases(SceneContext& context, Plantform3D& board) {
    Scene& scene = context.scene;
    auto* keeper = scene.CreateGameObject("JiesuoDizuo")->AddComponent<JiesuoDizuo>();
    GameObject* base1 = board.plantforms[BoardLayout::kFirstLockableBase].Get();
    GameObject* base2 = board.plantforms[BoardLayout::kFirstLockableBase + 1].Get();
    keeper->tag1 = base1;
    keeper->tag2 = base2;
    if (base1) {
        const BaseLook look = LockLook(scene, base1);
        // The base model is looked up by name among the slot's children. Without a match dizuo1
        // stays empty, but the lock effects are still assigned.
        if (engine::Transform* model = base1->GetTransform()->Find("dizuo1")) keeper->dizuo1 = model->GetGameObject();
        keeper->BlueBG1 = look.backdrop;
        keeper->DizuoTexiao1 = look.effect;
        keeper->JiesuoGuangquan1 = look.ring;
    }
    if (base2) {
        const BaseLook look = LockLook(scene, base2);
        if (engine::Transform* model = base2->GetTransform()->Find("dizuo2")) keeper->dizuo2 = model->GetGameObject();
        keeper->BlueBG2 = look.backdrop;
        keeper->DizuoTexiao2 = look.effect;
        keeper->JiesuoGuangquan2 = look.ring;
    }
    // Published for the later steps; AssembleUnlockPop builds nothing without it.
    context.lockKeeper = keeper;
}

void AssembleUnlockPop(SceneContext& context) {
    JiesuoDizuo* keeper = context.lockKeeper.Get();
    engine::Transform* canvas = context.CanvasTransform();
    // Without a keeper or a canvas the step ends before creating anything, and the keeper's
    // JiesuoPop stays unset.
    if (!keeper || !canvas) return;
    Scene& scene = context.scene;
    RectTransform& root = kit::PopLayer(scene, canvas, "JiesuoPop");
    engine::Handle<JiesuoDizuo> self(keeper);
    RectTransform& panel = UiChild(scene, root, "panel", {620.0f, 700.0f}, {0.0f, 40.0f});
    Face(panel, "panel");
    kit::KeyText(panel, "title", "UnlockBaseTitle", 50, {0.0f, 270.0f}, {560.0f, 80.0f}, kTitle);
    RectTransform& glow = UiChild(scene, panel, "glow", {300.0f, 300.0f}, {0.0f, 90.0f});
    Picture(glow, "glow", {0.55f, 0.8f, 1.0f, 1.0f});
    RectTransform& lock = UiChild(scene, glow, "lock", {170.0f, 170.0f});
    Picture(lock, "lock");
    engine::Text& tip = kit::KeyText(panel, "tip", "UnlockBaseTip", 32, {0.0f, -95.0f}, {520.0f, 110.0f}, kInk);
    tip.outline = false;
    RectTransform& ad = UiChild(scene, panel, "adBtn", {320.0f, 110.0f}, {0.0f, -240.0f});
    Face(ad, "btnGreen");
    RectTransform& video = UiChild(scene, ad, "video", {60.0f, 60.0f}, {-105.0f, 6.0f});
    Picture(video, "video");
    kit::KeyText(ad, "Text", "UnlockBtn", 38, {30.0f, 6.0f}, {220.0f, 80.0f}, kWhite).resizeTextForBestFit = true;
    // The clicks go to the keeper, not to the pop, so it is the keeper's lifetime that the handle
    // checks.
    ad.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(keeper, [self] {
        if (JiesuoDizuo* k = self.Get()) k->OnAdBtn();
    });
    RectTransform& back = UiChild(scene, panel, "backBtn", {84.0f, 84.0f}, {270.0f, 310.0f});
    Face(back, "close");
    back.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(keeper, [self] {
        if (JiesuoDizuo* k = self.Get()) k->OnBackBtn();
    });
    keeper->_adbtn = ad.GetGameObject();
    keeper->_back = back.GetGameObject();
    // Switched off only after all parts are in place, and then given to the keeper, which can open
    // it by activating this root.
    root.GetGameObject()->SetActive(false);
    keeper->JiesuoPop = root.GetGameObject();
}

}  // namespace bulwark::board_pops
