#include "game/scenes/SceneAssembly.h"

#include "game/scenes/CombatAssembly.h"
#include "game/scenes/ProgressionAssembly.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/board/BoardLayout.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortLvLabel.h"
#include "game/board/FortLvPanel.h"
#include "game/board/FortManager3D.h"
#include "game/board/FortTemplates.h"
#include "game/board/Plantform3D.h"
#include "game/board/PlantformSlot.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/InitLoading.h"
#include "game/foundation/InstanceCreator.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/TimerCreater.h"
#include "game/scenes/FoundationAssembly.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <string>

namespace bulwark::scenes {

namespace {

using engine::GameObject;
using engine::Scene;

GameObject* Child(Scene& scene, GameObject* parent, std::string name) {
    return scene.CreateGameObject(std::move(name), parent ? parent->GetTransform() : nullptr);
}

// ---- loading scene ----------------------------------------------------------------------

void AssembleLoadingCamera(Scene& scene) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<engine::Camera>();
}

void AssembleLoadingScreen(Scene& scene) {
    GameObject* canvas = scene.CreateGameObject("Canvas");
    GameObject* screen = Child(scene, canvas, "InitLoading");
    Child(scene, screen, "title");
    GameObject* bar = Child(scene, screen, "percent");
    auto* loading = screen->AddComponent<InitLoading>();
    loading->percent = bar;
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
    box->center = {0.0f, -BoardLayout::kFloorSize.y * 0.5f, 0.0f};
    return floor;
}

GameObject* AssembleSlot(Scene& scene, GameObject* boardObject, int index, Plantform3D& board) {
    GameObject* slot = Child(scene, boardObject, "plantform" + std::to_string(index));
    slot->SetTag(BoardLayout::IsLockableBase(index) ? "lockPlantform" : "plantform");
    slot->GetTransform()->SetPosition(BoardLayout::SlotPosition(index));
    slot->AddComponent<PlantformSlot>()->index = index;
    auto* box = slot->AddComponent<engine::BoxCollider>();
    box->size = BoardLayout::kSlotSize;
    box->center = {0.0f, BoardLayout::kSlotSize.y * 0.5f, 0.0f};

    GameObject* light = Child(scene, slot, "targetLight");
    light->SetActive(false);
    GameObject* effect = Child(scene, slot, "doubleEffect");
    effect->SetActive(false);

    board.plantforms.emplace_back(slot);
    board.targetLight.emplace_back(light);
    board.doubleEffects.emplace_back(effect);
    return slot;
}

void AssembleFortLvPanel(Scene& scene, GameObject* canvas) {
    GameObject* panelObject = Child(scene, canvas, "FortLvPanel");
    auto* panel = panelObject->AddComponent<FortLvPanel>();

    GameObject* labels = Child(scene, panelObject, "LvTexts");
    GameObject* label = Child(scene, labels, "LvText");
    label->AddComponent<FortLvLabel>();
    Child(scene, label, "Lv");
    label->SetActive(false);
    panel->lvTextTemplete = label;

    GameObject* buttons = Child(scene, panelObject, "JiesuoBtns");
    GameObject* button = Child(scene, buttons, "JiesuoBtn");
    button->AddComponent<FortLvLabel>()->text = "+";
    button->SetActive(false);
    panel->btnRect = button;

    // World markers over the two lockable bases.
    GameObject* click = scene.CreateGameObject("Click");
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
    go->GetTransform()->LookAt(BoardLayout::kCameraTarget);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = BoardLayout::kCameraFieldOfView;
    return go;
}

GameObject* AssembleLight(Scene& scene) {
    GameObject* go = scene.CreateGameObject("Directional Light");
    go->GetTransform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    return go;
}

GameObject* AssembleCanvas(Scene& scene) { return scene.CreateGameObject("Canvas"); }

void AssembleEffects(Scene& scene) {
    GameObject* go = scene.CreateGameObject("PSManager");
    auto* ps = go->AddComponent<PSManager>();
    ps->parent = go;
}

void AssembleBoard(Scene& scene, GameObject* canvas) {
    // The templates, the spawner and the board, in that order: the board's restore before
    // its first frame needs the other two ready.
    auto* holder = scene.CreateGameObject("FortManager3D")->AddComponent<FortManager3D>();
    for (int level = 1; level <= kFortLevelCount; ++level)
        holder->forts.push_back(FortTemplates::PathOf(level));
    scene.CreateGameObject("FortGenerate3D")->AddComponent<FortGenerate3D>();

    GameObject* boardObject = scene.CreateGameObject("Plantform3D");
    auto* board = boardObject->AddComponent<Plantform3D>();
    for (int i = 0; i < BoardLayout::kSlotCount; ++i) AssembleSlot(scene, boardObject, i, *board);
    AssembleFloor(scene);

    AssembleFortLvPanel(scene, canvas);
    scene.CreateGameObject("ShootShop3D")->AddComponent<ShootShop3D>();
}

void AssembleTutorial(Scene& scene, GameObject* canvas) {
    GameObject* layer = Child(scene, canvas, "GuideController");
    auto* guide = layer->AddComponent<GuideController>();
    for (auto [field, name] : {std::pair{&guide->mask, "mask"}, std::pair{&guide->contentObj, "contentObj"},
                               std::pair{&guide->mask_merge, "mask_merge"}, std::pair{&guide->moveFinger, "moveFinger"},
                               std::pair{&guide->clickFinger, "clickFinger"}}) {
        GameObject* part = Child(scene, layer, name);
        part->SetActive(false);
        *field = part;
    }
    Child(scene, canvas, "GuideManager")->AddComponent<GuideManager>();
}

void BuildLoading(Scene& scene) {
    AssembleLoadingCamera(scene);
    AssembleLoadingScreen(scene);
    AssembleCreators(scene);
}

void BuildMain(Scene& scene) {
    AssembleCamera(scene);
    AssembleLight(scene);
    GameObject* canvas = AssembleCanvas(scene);
    AssembleFoundation(scene, canvas->GetTransform());
    AssembleProgression(scene);
    AssembleEffects(scene);
    AssembleBoard(scene, canvas);
    AssembleQuickBuy(scene, canvas);
    AssembleCombat(scene, canvas);
    AssembleTutorial(scene, canvas);
}

void RegisterScenes(engine::Engine& engine) {
    engine.GetScenes().Register(kLoadingScene, BuildLoading);
    engine.GetScenes().Register(kMainScene, BuildMain);
}

}  // namespace bulwark::scenes
