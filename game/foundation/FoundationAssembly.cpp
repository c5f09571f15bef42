/*
 * Builds scene objects in code: each step creates named objects or canvas children, adds their
 * components and wires the fields that connect them. The steps share a SceneContext, from which
 * they take the scene and, where they build interface parts, the canvas; the main scene's
 * foundation step also leaves the ShopManager there. Toasts and reward flights are not created
 * along with the scene. They are registered as templates, factories stored under a path in the
 * engine, which build an object in a given scene on request.
 */
#include "game/foundation/FoundationAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/ChangePassLoading.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/InitLoading.h"
#include "game/foundation/InstanceCreator.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/PopManager.h"
#include "game/foundation/Popup.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/ShellAssembly.h"
#include "game/foundation/TimerCreater.h"
#include "game/foundation/TipPop.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"

#include <string>
#include <utility>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;
using kit::AddImage;
using kit::AddText;
using kit::UiChild;

// The tree is Tips, then the strip Dotw, then the text line BGText. The Tips component sits on the
// root and receives pointers to the parts below it, so it is added after they exist. The root is
// created without a parent.
engine::GameObject* BuildToast(Scene& scene) {
    auto& root = engine::RectTransform::Create(scene, "Tips", nullptr);
    root.SetSizeDelta({750.0f, 100.0f});
    root.SetAnchoredPosition({0.0f, 133.0f});  // a tenth of the 1334-unit height above the centre
    auto& dotw = engine::RectTransform::Create("Dotw", root);
    dotw.SetSizeDelta({620.0f, 88.0f});
    auto* bg = dotw.GetGameObject()->AddComponent<engine::Image>();
    bg->color = {0.08f, 0.08f, 0.1f, 0.8f};
    bg->cornerRadius = 24.0f;
    bg->raycastTarget = false;  // a toast never blocks a tap
    auto& line = engine::RectTransform::Create("BGText", dotw);
    // Anchored to the strip's corners, the line follows the strip's size, and the negative size
    // delta takes 40 units off its width: 620 - 40 = 580 wide and the full 88 high.
    line.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    line.SetSizeDelta({-40.0f, 0.0f});
    auto* text = line.GetGameObject()->AddComponent<engine::Text>();
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->fontSize = 32;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // A long message shrinks from size 32 to no less than 20 to fit the fixed strip.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 32;
    text->raycastTarget = false;
    auto* message = line.GetGameObject()->AddComponent<UIText>();
    auto* tips = root.GetGameObject()->AddComponent<Tips>();
    tips->StringText = message;
    tips->Dotw = dotw.GetGameObject();
    tips->BG = bg;
    tips->BGText = text;
    return root.GetGameObject();
}

// The templates of the reward flights (once per engine).
void RegisterServiceTemplates() {
    // The templates belong to the engine, not to the scene being assembled, so they may already be
    // there when a scene is built again.
    auto& templates = engine::Engine::Current()->GetTemplates();
    // The flights are plain objects for now; their coin and star images come with the
    // art kit's UI sprites.
    for (const char* path : {"Effects/FlyGold", "Effects/NewFlyGold", "Effects/FlyStar"}) {
        // A path that is already registered keeps its first factory.
        if (templates.Has(path)) continue;
        // The object is named after the part behind the slash: "Effects/FlyGold" gives "FlyGold".
        // A path without a slash would be kept whole, since npos + 1 wraps to 0.
        const std::string name = std::string(path).substr(std::string(path).find('/') + 1);
        // The name is captured by value because the factory runs after this loop's string is gone.
        templates.Register(path, [name](Scene& scene) { return scene.CreateGameObject(name); });
    }
}

}  // namespace

// ---- loading scene ----------------------------------------------------------------------

void AssembleLoadingScreen(SceneContext& context) {
    Scene& scene = context.scene;
    // The context must already hold a canvas when this step runs.
    engine::RectTransform& canvas = *context.canvas;
    engine::RectTransform& screen = UiChild(scene, canvas, "InitLoading", {0.0f, 0.0f});
    screen.Stretch();
    AddImage(screen, {0.12f, 0.16f, 0.24f, 1.0f});

    // The title picture in the player's language (InitLoading picks it), with a text in its
    // place when the pictures could not be lettered.
    engine::RectTransform& title = UiChild(scene, screen, "title", {648.0f, 288.0f}, {0.0f, 220.0f});
    // White leaves the picture's own colours untinted, and preserveAspect keeps its proportions
    // inside the 648 by 288 box.
    AddImage(title, {1.0f, 1.0f, 1.0f, 1.0f}).preserveAspect = true;
    engine::RectTransform& titleLine = UiChild(scene, title, "Text", {0.0f, 0.0f});
    titleLine.Stretch();
    engine::Text& titleText = AddText(titleLine, "", 96, {1.0f, 0.85f, 0.35f, 1.0f});
    titleText.outline = true;

    engine::RectTransform& bar = UiChild(scene, screen, "percent", {560.0f, 36.0f}, {0.0f, -420.0f});
    AddImage(bar, {0.05f, 0.06f, 0.1f, 1.0f}, 18.0f).raycastTarget = false;
    engine::RectTransform& area = UiChild(scene, bar, "Fill Area", {-12.0f, -12.0f});
    area.Stretch();
    // Inside the 560 by 36 bar this leaves an area of 548 by 24, a rim of 6 units all round. The
    // fill's corner radius of 12 is the bar's 18 less that rim, so the two curves run parallel.
    area.SetSizeDelta({-12.0f, -12.0f});
    engine::RectTransform& fill = UiChild(scene, area, "Fill", {0.0f, 0.0f});
    AddImage(fill, {0.35f, 0.8f, 0.35f, 1.0f}, 12.0f).raycastTarget = false;
    auto* slider = bar.GetGameObject()->AddComponent<engine::Slider>();
    slider->fillRect = &fill;
    // The bar only displays progress; the player cannot drag it.
    slider->SetInteractable(false);

    // Added once the title and the slider are built, because it is handed both.
    auto* loading = screen.GetGameObject()->AddComponent<InitLoading>();
    loading->title = title.GetGameObject();
    loading->percent = slider;
}

void AssembleCreators(SceneContext& context) {
    // Objects that must outlive every scene would be listed here; none exist yet.
    context.scene.CreateGameObject("InstanceCreator")->AddComponent<InstanceCreator>();
    context.scene.CreateGameObject("TimerCreater")->AddComponent<TimerCreater>();
}

// ---- main scene --------------------------------------------------------------------------

void AssembleFoundation(SceneContext& context) {
    Scene& scene = context.scene;
    scene.CreateGameObject("DataManager")->AddComponent<DataManager>();
    // Stored in the context so that other code given the same context can reach the shop without
    // looking it up.
    context.shopManager = scene.CreateGameObject("ShopManager")->AddComponent<ShopManager>();
    scene.CreateGameObject("Gold")->AddComponent<Gold>();

    // Registered before the manager is created, so the pool is in place whenever the manager first
    // asks for a player.
    AudioManager::RegisterPlayerPool();
    scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    // The pointer is kept to apply the saved switch below: a stored 1 closes these sounds, any
    // other value leaves them open.
    auto* buy = scene.CreateGameObject("BuyBtnAudio")->AddComponent<BuyBtnAudio>();
    // Interface sounds follow the saved effects switch from the start, not only once the
    // settings page has been shown.
    buy->audioSourceClose = GamePrefs::GetInt(RecorderKey::audioSwitch) == 1;

    scene.CreateGameObject("TipPop")->AddComponent<TipPop>();
    scene.CreateGameObject("Popup")->AddComponent<Popup>();
    scene.CreateGameObject("PopManager")->AddComponent<PopManager>();
    RegisterToastTemplates(*engine::Engine::Current());

    // The balances on screen: the currency bar, first on the canvas.
    AssembleTopbar(context);
}

void AssembleSceneBasics(SceneContext& context) {
    Scene& scene = context.scene;
    AudioManager::RegisterPlayerPool();
    // This step creates the AudioManager but no BuyBtnAudio, so code that plays interface sounds
    // in such a scene needs a null test like the one in FullTip.
    scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    scene.CreateGameObject("TipPop")->AddComponent<TipPop>();
    RegisterToastTemplates(*engine::Engine::Current());
}

void AssembleServices(SceneContext& context) {
    Scene& scene = context.scene;
    // Comes before FlyDiamond is created, so its flights find their templates by path from the
    // start.
    RegisterServiceTemplates();
    scene.CreateGameObject("SDKManager")->AddComponent<SDKManager>();
    scene.CreateGameObject("Diamond")->AddComponent<Diamond>();

    GameObject* effects = scene.CreateGameObject("FlyDiamond");
    auto* fly = effects->AddComponent<FlyDiamond>();
    // Stars fly to the diamond counter at the top of the screen.
    GameObject* counter = scene.CreateGameObject("StarPos", context.CanvasTransform());
    // The rectangle is read as edges, not as a corner and a size: the mean of y and w below is the
    // pill's middle height.
    const glm::vec4 pill = MainLayout::kDiamondBar.ReferenceRect();
    // Subtracting half the reference size turns a position measured from the corner into one
    // measured from the centre. On a 1334-unit height, edges at 1200 and 1280 would give 1240 -
    // 667 = 573.
    const glm::vec2 icon = glm::vec2(pill.x + 30.0f, 0.5f * (pill.y + pill.w)) - 0.5f * MainLayout::kReference;
    counter->GetTransform()->SetLocalPosition({icon.x, icon.y, 0.0f});
    fly->StarPos = counter;
    GameObject* coins = scene.CreateGameObject("targetPos", effects->GetTransform());
    fly->targetPos = coins;
}

void AssembleEffects(SceneContext& context) {
    GameObject* go = context.scene.CreateGameObject("PSManager");
    auto* ps = go->AddComponent<PSManager>();
    // The holder names its own object as the parent, so no separate container is created.
    ps->parent = go;
}

void AssembleSceneChange(SceneContext& context) {
    Scene& scene = context.scene;
    engine::RectTransform& root = UiChild(scene, *context.canvas, "ChangePassLoading", {0.0f, 0.0f});
    root.Stretch();
    auto* curtain = root.GetGameObject()->AddComponent<ChangePassLoading>();
    const glm::vec4 panelColour{0.12f, 0.16f, 0.24f, 1.0f};
    for (auto [name, side] : {std::pair{"left", -1.0f}, std::pair{"right", 1.0f}}) {
        engine::RectTransform& panel = UiChild(scene, root, name, {0.0f, 0.0f});
        // The left panel spans 0 to 0.5 of the width and the right one 0.5 to 1, so at position 0
        // the two meet in the middle and cover the screen.
        panel.SetAnchors({side < 0 ? 0.0f : 0.5f, 0.0f}, {side < 0 ? 0.5f : 1.0f, 1.0f});
        panel.SetSizeDelta({0.0f, 0.0f});
        // On a canvas 750 units wide a panel is 375 wide, so a shift of 400 leaves it 25 units
        // beyond the edge.
        panel.SetAnchoredPosition({side * 400.0f, 0.0f});  // rests off its side of the screen
        AddImage(panel, panelColour);
        (side < 0 ? curtain->left : curtain->right) = &panel;
    }
    engine::RectTransform& holder = UiChild(scene, root, "slider", {560.0f, 36.0f}, {0.0f, -420.0f});
    AddImage(holder, {0.05f, 0.06f, 0.1f, 1.0f}, 18.0f).raycastTarget = false;
    engine::RectTransform& fill = UiChild(scene, holder, "Fill", {0.0f, 0.0f});
    AddImage(fill, {0.35f, 0.8f, 0.35f, 1.0f}, 12.0f).raycastTarget = false;
    auto* bar = holder.GetGameObject()->AddComponent<engine::Slider>();
    bar->fillRect = &fill;
    bar->SetInteractable(false);
    // The bar has its own switch: activating the curtain's root does not show it until this object
    // is activated too.
    holder.GetGameObject()->SetActive(false);
    curtain->slider = holder.GetGameObject();
    root.GetGameObject()->SetActive(false);
}

void RegisterToastTemplates(engine::Engine& engine) {
    // Both paths share one factory, so a toast looks the same whichever one it is requested by.
    engine.GetTemplates().Register(TipPop::kTemplate, BuildToast);
    engine.GetTemplates().Register(TipPop::kEffectTemplate, BuildToast);
}

}  // namespace bulwark
