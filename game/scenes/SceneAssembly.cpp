/*
 * Builds the loading scene and the main scene in code, object by object, and registers both
 * builders under their scene names. Small helpers create an interface element or add a text or
 * image to it; the Assemble functions use them to build one area each and store the finished parts
 * in the fields of that area's component. BuildMain creates the canvas early because most later
 * areas hang from it. Areas share little else: the board's slots fill lists on the board, and the
 * brick area gets two components looked up by object name, so the order of the calls matters.
 */
#include "game/scenes/SceneAssembly.h"

#include "game/scenes/CombatAssembly.h"
#include "game/scenes/ProgressionAssembly.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMeshes.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortLvPanel.h"
#include "game/board/FortManager3D.h"
#include "game/board/FortTemplates.h"
#include "game/board/Plantform3D.h"
#include "game/board/PlantformSlot.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/BrickAssembly.h"
#include "game/combat/BrickGenerate.h"
#include "game/progression/Progress.h"
#include "game/foundation/ChangePassLoading.h"
#include "game/foundation/InitLoading.h"
#include "game/foundation/InstanceCreator.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/TimerCreater.h"
#include "game/scenes/FoundationAssembly.h"
#include "game/scenes/ServicesAssembly.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <string>

namespace bulwark::scenes {

namespace {

using engine::GameObject;
using engine::Scene;

// The component `T` of the object `name` made by an earlier area, null when there is none.
template <typename T>
T* Component(Scene& scene, const char* name) {
    GameObject* go = scene.FindAnywhere(name);
    // A missing object and an object without a `T` both give null, so the caller cannot tell the
    // two apart.
    return go ? go->GetComponent<T>() : nullptr;
}

// The engine is dereferenced unchecked, so the board can be assembled only while an engine is
// current.
BoardMeshes& Meshes() { return engine::Engine::Current()->Get<BoardMeshes>(); }

// A null parent is allowed and puts the object at the root of the scene.
GameObject* Child(Scene& scene, GameObject* parent, std::string name) {
    return scene.CreateGameObject(std::move(name), parent ? parent->GetTransform() : nullptr);
}

// ---- loading scene ----------------------------------------------------------------------

void AssembleLoadingCamera(Scene& scene) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<engine::Camera>();
}

// `size` goes in as the size delta. For an element stretched over its parent that is a difference
// from the parent's size and not a size of its own, which is why stretched children pass zero.
engine::RectTransform& UiChild(Scene& scene, engine::RectTransform& parent, std::string name, glm::vec2 size,
                               glm::vec2 position = glm::vec2(0.0f)) {
    engine::RectTransform& rt = engine::RectTransform::Create(scene, std::move(name), parent.GetGameObject()->GetTransform());
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::Text& AddText(engine::RectTransform& rt, std::string text, int fontSize, glm::vec4 color) {
    auto* t = rt.GetGameObject()->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    // Centred text that may run past its rectangle keeps a long label on one line, around the same
    // middle.
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    // Texts take no pointer hits, so a caption lying over a button, such as the "+" of the unlock
    // button, does not catch the press meant for the button.
    t->raycastTarget = false;
    return *t;
}

// The image's raycastTarget stays at its default; callers that add mere decoration, such as bars
// and label backs, switch it off themselves.
engine::Image& AddImage(engine::RectTransform& rt, glm::vec4 color, float cornerRadius = 0.0f) {
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return *image;
}

engine::Canvas& AddCanvas(GameObject& go) {
    auto* canvas = go.AddComponent<engine::Canvas>();
    // Sizes and positions on this canvas are in units of a 750 x 1334 screen: a bar 560 wide
    // leaves 95 free on each side.
    canvas->referenceResolution = {750.0f, 1334.0f};
    return *canvas;
}

void AssembleLoadingScreen(Scene& scene) {
    GameObject* canvasObject = scene.CreateGameObject("Canvas");
    engine::RectTransform& canvas = AddCanvas(*canvasObject).GetRectTransform();
    engine::RectTransform& screen = UiChild(scene, canvas, "InitLoading", {0.0f, 0.0f});
    screen.Stretch();
    AddImage(screen, {0.12f, 0.16f, 0.24f, 1.0f});

    // The title picture in the player's language (InitLoading picks it), with a text in its
    // place when the pictures could not be lettered.
    engine::RectTransform& title = UiChild(scene, screen, "title", {648.0f, 288.0f}, {0.0f, 220.0f});
    // The picture keeps its proportions inside the 648 x 288 box, so one of another shape is
    // fitted and not distorted.
    AddImage(title, {1.0f, 1.0f, 1.0f, 1.0f}).preserveAspect = true;
    engine::RectTransform& titleLine = UiChild(scene, title, "Text", {0.0f, 0.0f});
    titleLine.Stretch();
    engine::Text& titleText = AddText(titleLine, "", 96, {1.0f, 0.85f, 0.35f, 1.0f});
    titleText.outline = true;

    engine::RectTransform& bar = UiChild(scene, screen, "percent", {560.0f, 36.0f}, {0.0f, -420.0f});
    // A radius of 18 is half the bar's height of 36, which makes its ends full half circles.
    AddImage(bar, {0.05f, 0.06f, 0.1f, 1.0f}, 18.0f).raycastTarget = false;
    engine::RectTransform& area = UiChild(scene, bar, "Fill Area", {-12.0f, -12.0f});
    area.Stretch();
    // Set again after Stretch() so that the inset holds whatever stretching does to the size
    // delta. It leaves a rim of 6 units on each side: a 560 x 36 bar gets a 548 x 24 area, whose
    // half height of 12 is the fill's corner radius.
    area.SetSizeDelta({-12.0f, -12.0f});
    engine::RectTransform& fill = UiChild(scene, area, "Fill", {0.0f, 0.0f});
    AddImage(fill, {0.35f, 0.8f, 0.35f, 1.0f}, 12.0f).raycastTarget = false;
    auto* slider = bar.GetGameObject()->AddComponent<engine::Slider>();
    slider->fillRect = &fill;
    // The bar only shows progress, so the player must not be able to drag it.
    slider->SetInteractable(false);

    auto* loading = screen.GetGameObject()->AddComponent<InitLoading>();
    loading->title = title.GetGameObject();
    // InitLoading takes the slider component itself, while the curtain's `slider` field below
    // takes the object that carries one.
    loading->percent = slider;
}

// The curtain for later scene changes, switched off until a screen switches it on.
void AssembleCurtain(Scene& scene, engine::RectTransform& canvas) {
    engine::RectTransform& root = UiChild(scene, canvas, "ChangePassLoading", {0.0f, 0.0f});
    root.Stretch();
    auto* curtain = root.GetGameObject()->AddComponent<ChangePassLoading>();
    const glm::vec4 panelColour{0.12f, 0.16f, 0.24f, 1.0f};
    for (auto [name, side] : {std::pair{"left", -1.0f}, std::pair{"right", 1.0f}}) {
        engine::RectTransform& panel = UiChild(scene, root, name, {0.0f, 0.0f});
        // Each panel is anchored to one half of the width: side -1 spans 0 to 0.5 and side 1 spans
        // 0.5 to 1, so with no offset the two meet in the middle and cover the screen.
        panel.SetAnchors({side < 0 ? 0.0f : 0.5f, 0.0f}, {side < 0 ? 0.5f : 1.0f, 1.0f});
        panel.SetSizeDelta({0.0f, 0.0f});
        // At the reference width of 750 a panel is 375 wide, so a shift of 400 puts the left one
        // at -400 to -25, just out of view.
        panel.SetAnchoredPosition({side * 400.0f, 0.0f});  // rests off its side of the screen
        AddImage(panel, panelColour);
        (side < 0 ? curtain->left : curtain->right) = &panel;
    }
    engine::RectTransform& holder = UiChild(scene, root, "slider", {560.0f, 36.0f}, {0.0f, -420.0f});
    AddImage(holder, {0.05f, 0.06f, 0.1f, 1.0f}, 18.0f).raycastTarget = false;
    // Unlike the loading screen's bar, this one has no inset area: the fill sits directly in the
    // holder.
    engine::RectTransform& fill = UiChild(scene, holder, "Fill", {0.0f, 0.0f});
    AddImage(fill, {0.35f, 0.8f, 0.35f, 1.0f}, 12.0f).raycastTarget = false;
    auto* bar = holder.GetGameObject()->AddComponent<engine::Slider>();
    bar->fillRect = &fill;
    bar->SetInteractable(false);
    // The bar has its own switch besides the root's, so showing the curtain does not show the bar
    // until the holder is switched on too.
    holder.GetGameObject()->SetActive(false);
    curtain->slider = holder.GetGameObject();
    root.GetGameObject()->SetActive(false);
}

void AssembleCreators(Scene& scene) {
    // Objects that must outlive every scene would be listed here; none exist yet.
    scene.CreateGameObject("InstanceCreator")->AddComponent<InstanceCreator>();
    scene.CreateGameObject("TimerCreater")->AddComponent<TimerCreater>();
}

// ---- main scene: the board's parts -------------------------------------------------------

GameObject* AssembleFloor(Scene& scene) {
    GameObject* floor = scene.CreateGameObject("floor");
    floor->SetTag("floor");
    floor->GetTransform()->SetPosition(BoardLayout::kFloorCentre);
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->size = BoardLayout::kFloorSize;
    // Lowered by half its height, the box has its top face level with the floor object: a height
    // of 1 would span -1 to 0.
    box->center = {0.0f, -BoardLayout::kFloorSize.y * 0.5f, 0.0f};
    // Drawn a little below the tiles' top faces so they never fight for the same depth.
    GameObject* ground = Child(scene, floor, "ground");
    ground->GetTransform()->SetLocalPosition({0.0f, -0.02f, 0.0f});
    BoardMeshes::Show(*ground, Meshes().Floor());
    return floor;
}

// Builds slot `index` with its collider, looks and two hidden rings, and appends it to the board's
// lists. It must run once per slot in rising index order, since the lists hold no index of their
// own.
GameObject* AssembleSlot(Scene& scene, GameObject* boardObject, int index, Plantform3D& board) {
    GameObject* slot = Child(scene, boardObject, "plantform" + std::to_string(index));
    slot->SetTag(BoardLayout::IsLockableBase(index) ? "lockPlantform" : "plantform");
    slot->GetTransform()->SetPosition(BoardLayout::SlotPosition(index));
    slot->AddComponent<PlantformSlot>()->index = index;
    auto* box = slot->AddComponent<engine::BoxCollider>();
    box->size = BoardLayout::kSlotSize;
    // Raised by half its height, the box stands on the slot's origin, the opposite of the floor's
    // box, which hangs below its own.
    box->center = {0.0f, BoardLayout::kSlotSize.y * 0.5f, 0.0f};

    BoardMeshes::Show(*slot, Meshes().Slot());
    if (BoardLayout::IsLockableBase(index)) {
        // The locked look of a base; the lock keeper hides it when the base opens.
        GameObject* lock = Child(scene, slot, index == BoardLayout::kFirstLockableBase ? "dizuo1" : "dizuo2");
        lock->GetTransform()->SetLocalPosition({0.0f, 0.02f, 0.0f});
        BoardMeshes::Show(*lock, Meshes().LockedBase());
    }

    // The layers over a slot lie at different heights, the lock at 0.02, this ring at 0.08 and the
    // next at 0.12, so that they do not share a depth.
    GameObject* light = Child(scene, slot, "targetLight");
    light->GetTransform()->SetLocalPosition({0.0f, 0.08f, 0.0f});
    BoardMeshes::Show(*light, Meshes().Ring(), {1.0f, 0.9f, 0.3f, 1.0f});
    light->SetActive(false);
    GameObject* effect = Child(scene, slot, "doubleEffect");
    effect->GetTransform()->SetLocalPosition({0.0f, 0.12f, 0.0f});
    // Shrunk across x and z only, this ring fits inside the yellow one, and both can be seen when
    // they are on together.
    effect->GetTransform()->SetLocalScale({0.85f, 1.0f, 0.85f});
    BoardMeshes::Show(*effect, Meshes().Ring(), {0.3f, 0.8f, 1.0f, 1.0f});
    effect->SetActive(false);

    // The three lists run in parallel: entry 5 of each belongs to slot 5. Adding to one without
    // the others would pair a slot with another slot's ring.
    board.plantforms.emplace_back(slot);
    board.targetLight.emplace_back(light);
    board.doubleEffects.emplace_back(effect);
    return slot;
}

void AssembleFortLvPanel(Scene& scene, GameObject* canvas) {
    engine::RectTransform& panelRect =
        engine::RectTransform::Create(scene, "FortLvPanel", canvas->GetTransform());
    panelRect.Stretch();
    auto* panel = panelRect.GetGameObject()->AddComponent<FortLvPanel>();

    engine::RectTransform& labels = UiChild(scene, panelRect, "LvTexts", {0.0f, 0.0f});
    labels.Stretch();
    engine::RectTransform& label = UiChild(scene, labels, "LvText", {40.0f, 32.0f});
    AddImage(label, {0.1f, 0.1f, 0.15f, 0.75f}, 10.0f).raycastTarget = false;
    engine::RectTransform& lv = UiChild(scene, label, "Lv", {0.0f, 0.0f});
    lv.Stretch();
    AddText(lv, "", 24, {1.0f, 1.0f, 1.0f, 1.0f});
    // This label is a pattern for the panel and not a label of some fort, so it stays off, with an
    // empty text.
    label.GetGameObject()->SetActive(false);
    panel->lvTextTemplete = label.GetGameObject();

    engine::RectTransform& buttons = UiChild(scene, panelRect, "JiesuoBtns", {0.0f, 0.0f});
    buttons.Stretch();
    engine::RectTransform& button = UiChild(scene, buttons, "JiesuoBtn", {84.0f, 84.0f});
    // A radius of 42 on an 84 x 84 square gives a round button. The image keeps its default
    // raycastTarget, as the button needs something that can be hit.
    AddImage(button, {0.95f, 0.7f, 0.15f, 1.0f}, 42.0f);
    button.GetGameObject()->AddComponent<engine::Button>();
    engine::RectTransform& plus = UiChild(scene, button, "Text", {0.0f, 0.0f});
    plus.Stretch();
    AddText(plus, "+", 56, {1.0f, 1.0f, 1.0f, 1.0f});
    button.GetGameObject()->SetActive(false);
    panel->btnRect = button.GetGameObject();

    // World markers over the two lockable bases.
    GameObject* click = scene.CreateGameObject("Click");
    // The markers are root objects placed in world space, not children of the canvas. The indices
    // 13 and 14 are written out here and must agree with the bases that
    // BoardLayout::IsLockableBase accepts.
    click->GetTransform()->SetPosition(BoardLayout::SlotPosition(13) + BoardLayout::kMarkerLift);
    GameObject* click1 = scene.CreateGameObject("Click1");
    click1->GetTransform()->SetPosition(BoardLayout::SlotPosition(14) + BoardLayout::kMarkerLift);
    panel->Click = click;
    panel->Click1 = click1;
}

}  // namespace

// ---- main scene --------------------------------------------------------------------------

GameObject* AssembleCamera(Scene& scene) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition(BoardLayout::kCameraPosition);
    // Aiming comes after placing, because the direction to the target depends on where the camera
    // stands.
    go->GetTransform()->LookAt(BoardLayout::kCameraTarget);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = BoardLayout::kCameraFieldOfView;
    return go;
}

GameObject* AssembleLight(Scene& scene) {
    GameObject* go = scene.CreateGameObject("Directional Light");
    go->GetTransform()->SetEulerAngles({50.0f, 150.0f, 0.0f});  // from behind the camera, down onto the board
    go->AddComponent<engine::Light>();
    return go;
}

GameObject* AssembleCanvas(Scene& scene) {
    GameObject* canvas = scene.CreateGameObject("Canvas");
    AddCanvas(*canvas).GetRectTransform();  // in place now, so the areas after it can lay out on it
    return canvas;
}

void AssembleEffects(Scene& scene) {
    GameObject* go = scene.CreateGameObject("PSManager");
    auto* ps = go->AddComponent<PSManager>();
    ps->parent = go;
}

void AssembleBoard(Scene& scene, GameObject* canvas) {
    // The templates, the spawner and the board, in that order: the board's restore before
    // its first frame needs the other two ready.
    auto* holder = scene.CreateGameObject("FortManager3D")->AddComponent<FortManager3D>();
    // Levels count from 1 but the list from 0, so level n is at forts[n - 1]: level 1 is entry 0.
    for (int level = 1; level <= kFortLevelCount; ++level)
        holder->forts.push_back(FortTemplates::PathOf(level));
    scene.CreateGameObject("FortGenerate3D")->AddComponent<FortGenerate3D>();

    GameObject* boardObject = scene.CreateGameObject("Plantform3D");
    auto* board = boardObject->AddComponent<Plantform3D>();
    // Rising order makes a slot's index equal to its place in the board's lists.
    for (int i = 0; i < BoardLayout::kSlotCount; ++i) AssembleSlot(scene, boardObject, i, *board);
    AssembleFloor(scene);

    AssembleFortLvPanel(scene, canvas);
    scene.CreateGameObject("ShootShop3D")->AddComponent<ShootShop3D>();
}

void AssembleSceneChange(Scene& scene, GameObject* canvas) {
    // The canvas component is used unchecked, so `canvas` must be the object that AssembleCanvas
    // returned.
    AssembleCurtain(scene, canvas->GetComponent<engine::Canvas>()->GetRectTransform());
}

void AssembleTutorial(Scene& scene, GameObject* canvas) {
    GameObject* layer = Child(scene, canvas, "GuideController");
    auto* guide = layer->AddComponent<GuideController>();
    // Each pair holds the address of a field and the name of the object to store in it. The braced
    // list needs one common type, so a new entry has to be a field of the same type as these.
    for (auto [field, name] : {std::pair{&guide->mask, "mask"}, std::pair{&guide->contentObj, "contentObj"},
                               std::pair{&guide->mask_merge, "mask_merge"}, std::pair{&guide->moveFinger, "moveFinger"},
                               std::pair{&guide->clickFinger, "clickFinger"}}) {
        GameObject* part = Child(scene, layer, name);
        part->SetActive(false);
        *field = part;
    }
    // The manager is a sibling of the controller's layer, not its child, so switching the layer
    // off leaves the manager on.
    Child(scene, canvas, "GuideManager")->AddComponent<GuideManager>();
}

void BuildLoading(Scene& scene) {
    AssembleLoadingCamera(scene);
    AssembleLoadingScreen(scene);
    AssembleCreators(scene);
}

// The order is part of the design. The canvas comes before the areas that take it, the progression
// sits between the foundation and the board, and the brick area follows the areas whose components
// it is given.
void BuildMain(Scene& scene) {
    AssembleCamera(scene);
    AssembleLight(scene);
    GameObject* canvas = AssembleCanvas(scene);
    AssembleFoundation(scene, canvas->GetTransform());
    AssembleServices(scene, canvas->GetTransform());
    AssembleProgression(scene);
    AssembleEffects(scene);
    AssembleBoard(scene, canvas);
    AssembleQuickBuy(scene, canvas);
    AssembleCombat(scene, canvas);
    // Both components are found by object name at this moment: "Progress" was made by
    // AssembleProgression above. If a name were changed or its area moved below this line, the
    // lookup would quietly pass null.
    AssembleBricks(scene, canvas, Component<BrickGenerate>(scene, "BrickGenerate"), Component<Progress>(scene, "Progress"));
    AssembleTutorial(scene, canvas);
    AssembleSceneChange(scene, canvas);
}

void RegisterScenes(engine::Engine& engine) {
    // The builders are passed as functions, so both must keep the same form, taking only the scene
    // to fill.
    engine.GetScenes().Register(kLoadingScene, BuildLoading);
    engine.GetScenes().Register(kMainScene, BuildMain);
}

}  // namespace bulwark::scenes
