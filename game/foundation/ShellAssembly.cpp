/*
 * Builds the main scene's interface in code: the currency bar, the row of round buttons, the side
 * menu and the player-info page with its own camera. AssembleTopbar and AssembleMainShell are the
 * entry points, and both do nothing without a canvas. Small helpers create a rect, put an image,
 * text or button on it and bind clicks to a component's method. The assembled parts are then
 * handed to the fields of that component, and some also to SceneContext, where AssembleMainShell
 * finds the top row and menu again to order them.
 */
#include "game/foundation/ShellAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderTargetImage.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/MainTop.h"
#include "game/foundation/Menu.h"
#include "game/foundation/Menu3D.h"
#include "game/progression/League.h"
#include "game/foundation/Topbar.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"

#include <functional>
#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;
using kit::FaceButton;
using kit::Sprite;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkText{0.29f, 0.18f, 0.1f, 1.0f};
constexpr glm::vec4 kStrongText{0.55f, 0.2f, 0.05f, 1.0f};

// Creates a child and lets the layout entry set its geometry, so positions are changed in
// MainLayout and not here.
RectTransform& Place(RectTransform& parent, const UiPlace& place) {
    RectTransform& rect = RectTransform::Create(std::string(place.name), parent);
    place.ApplyTo(rect);
    return rect;
}

using kit::Rect;

// Covers the whole parent, so children anchored to this layer are placed as if directly on the
// canvas.
RectTransform& Layer(RectTransform& parent, const char* name) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Stretch();
    return rect;
}

// `size` is both the font size and the ceiling of the best fit: a label of 36 with a minimum of 20
// shrinks between those two to fit its rect, but does not grow past 36. Raycasts are off so that a
// caption lying over a button does not swallow its taps. Callers change the centred alignment
// afterwards where they need another.
engine::Text& Label(RectTransform& rect, int size, const glm::vec4& color, bool outlined, int minSize = 16) {
    auto* text = rect.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = outlined;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = minSize;
    text->resizeTextMaxSize = size;
    text->raycastTarget = false;
    return *text;
}

// Puts a Text and a UIText on the same object, the Text first; callers that must adjust the Text
// fetch it back from that object. A null key leaves the UIText without one.
UIText& KeyLabel(RectTransform& rect, const char* key, int size, const glm::vec4& color, bool outlined, int minSize = 16) {
    Label(rect, size, color, outlined, minSize);
    auto* ui = rect.GetGameObject()->AddComponent<UIText>();
    if (key) ui->SetKey(key);
    return *ui;
}

// Turns a member function into a click callback. The handle is checked on each click, so a button
// that outlives its component does nothing instead of calling through a dead pointer.
template <typename T>
std::function<void()> Call(T& component, void (T::*method)()) {
    engine::Handle<T> handle(&component);
    return [handle, method] {
        if (T* c = handle.Get()) (c->*method)();
    };
}

// A round icon button of the top row.
RectTransform& TopButton(RectTransform& parent, const UiPlace& place, const char* icon, MainTop& top,
                         void (MainTop::*method)()) {
    RectTransform& button = Place(parent, place);
    Sprite(button, icon, true).preserveAspect = true;
    button.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&top, Call(top, method));
    return button;
}

// One currency pill: its dark frame, the icon on its left, the balance and the "+".
engine::Text& Pill(RectTransform& bar, const UiPlace& place, const UiPlace& figures, const char* icon, Topbar& topbar,
                   engine::Handle<engine::Button>& plusOut, const char* plusName, RectTransform** iconOut) {
    // The result is the balance text, for the caller to keep. The plus button is written to
    // `plusOut`, while `iconOut` may be null when the icon is not needed later.
    RectTransform& pill = Place(bar, place);
    engine::Image& frame = Sprite(pill, nullptr);
    // With no sprite the image is a plain coloured shape. A radius of half the height rounds the
    // ends fully: a pill 80 high gets 40.
    frame.sprite.clear();
    frame.color = {0.1f, 0.07f, 0.16f, 0.72f};
    frame.cornerRadius = 0.5f * place.size.y;
    RectTransform& picture = Rect(pill, "icon", {60.0f, 60.0f});
    // The icon hangs on the pill's left edge and the plus on its right, 30 units inward each, so a
    // change of the pill's width moves them along with the ends.
    picture.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    picture.SetAnchoredPosition({30.0f, 0.0f});
    Sprite(picture, icon).preserveAspect = true;
    if (iconOut) *iconOut = &picture;
    RectTransform& text = Place(pill, figures);
    engine::Text& balance = Label(text, 36, {1.0f, 0.9f, 0.45f, 1.0f}, true, 20);
    balance.alignment = engine::TextAnchor::MiddleLeft;
    RectTransform& plus = Rect(pill, plusName, {52.0f, 52.0f});
    plus.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    plus.SetAnchoredPosition({-30.0f, 0.0f});
    Sprite(plus, "plus", true).preserveAspect = true;
    auto* button = plus.GetGameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener(&topbar, Call(topbar, &Topbar::OpenStorePop));
    plusOut = button;
    return balance;
}

// One entry of the side menu's strip: the button in the column and its name to its left,
// which shows when the menu is open.
RectTransform& StripEntry(RectTransform& panel, const char* name, const char* face, const char* icon, const char* key,
                          float y, Menu& menu, void (Menu::*method)()) {
    // `y` is the entry's height in the panel; the column's x is shared by all entries. Clicks go
    // to `method` on the menu, which must therefore exist before its entries are made.
    const float size = MainLayout::kSideButton;
    RectTransform& button =
        FaceButton(panel, name, face, icon, nullptr, {size, size}, {MainLayout::kSideColumnX, y}, menu, Call(menu, method));
    // The caption's offset is half the button, half its own width of 136 and a gap of 10: for a
    // button of 100 that is 50 + 68 + 10, so x is -128. Being a child of the button, it moves with
    // it. Entries without a key add nothing to the menu's captions.
    if (key) {
        // Between the screen's edge and the column while the menu is open.
        RectTransform& caption = Rect(button, (std::string(name) + "Name").c_str(), {136.0f, 60.0f},
                                      {-0.5f * size - 78.0f, 0.0f});
        KeyLabel(caption, key, 28, kWhite, true, 16);
        menu.captions.emplace_back(caption.GetGameObject());
    }
    return button;
}

// Builds the backdrop first and the panel after it, so the panel lies on top. Menu sits on the
// root layer, and its fields are filled at the end, once the parts exist.
void AssembleSideMenu(engine::Scene& scene, RectTransform& canvas, SceneContext& context) {
    RectTransform& root = Layer(canvas, "Menu");
    RectTransform& backdrop = Layer(root, "openBG");
    engine::Image& dim = Sprite(backdrop, nullptr);
    dim.sprite.clear();
    // The backdrop starts fully transparent; Menu receives the image as openBG.
    dim.color = {0.0f, 0.0f, 0.0f, 0.0f};
    RectTransform& holder = Place(root, MainLayout::kSideMenu);
    RectTransform& panel = Rect(holder, "menu", MainLayout::kSideMenuPanelSize);
    engine::Image& face = Sprite(panel, nullptr, true);  // the panel takes the taps that miss its buttons
    face.sprite.clear();
    face.color = {0.16f, 0.2f, 0.36f, 0.92f};
    face.cornerRadius = 28.0f;
    auto* menu = root.GetGameObject()->AddComponent<Menu>();

    const float step = MainLayout::kSideSpacing;
    // Centres four entries on the panel's middle. With a step of 120 they stand at 180, 60, -60
    // and -180; a fifth entry would need 2 steps here instead of 1.5.
    const float top = 1.5f * step;
    StripEntry(panel, "menuBtn", "btnBlue", "menu", nullptr, top, *menu, &Menu::OpenMenu);
    RectTransform& lightning = StripEntry(panel, "shanDianBtn", "btnPurple", "lightning", "MenuLightning", top - step,
                                          *menu, &Menu::ShowShanDianPop);
    // The badge is a child of the lightning button and sits in its lower half. Its text goes to
    // Menu as ShanDianText.
    RectTransform& count = Rect(lightning, "ShanDianText", {84.0f, 34.0f}, {0.0f, -34.0f});
    Sprite(count, nullptr).color = {0.08f, 0.05f, 0.12f, 0.8f};
    count.GetGameObject()->GetComponent<engine::Image>()->cornerRadius = 17.0f;
    RectTransform& countText = Rect(count, "Text", {84.0f, 34.0f});
    engine::Text& charges = Label(countText, 26, kWhite, true, 16);
    RectTransform& speedUp = StripEntry(panel, "speedUpBtn", "btnGreen", "speedUp", "MenuSpeedUp", top - 2.0f * step,
                                        *menu, &Menu::OpenDoubleFilePop);
    RectTransform& accelerate = StripEntry(panel, "accelerateBtn", "btnYellow", "accelerate", "MenuAccelerate",
                                           top - 3.0f * step, *menu, &Menu::AccelerateGuidMerge);
    // Shares the height of the menu button at the top of the column, but stands at x 10 inside the
    // panel.
    RectTransform& close = FaceButton(panel, "closeBtn", "back", nullptr, nullptr, {64.0f, 64.0f}, {10.0f, top}, *menu,
                                      Call(*menu, &Menu::CloseMenu));

    menu->menu = panel.GetGameObject();
    menu->openBG = &dim;
    menu->closeBtn = close.GetGameObject();
    // Relies on FaceButton having put the Button on the very object it returns.
    menu->shanDianBtn = lightning.GetGameObject()->GetComponent<engine::Button>();
    menu->ShanDianText = &charges;
    context.menu = menu;
    // These indices identify the buttons for whoever reads mainButtons; slot 5 is filled in
    // AssembleTopRow. Reordering the strip must not change them.
    context.mainButtons[1] = speedUp.GetGameObject();
    context.mainButtons[7] = accelerate.GetGameObject();
    context.mainButtons[9] = lightning.GetGameObject();
    (void)scene;
}

// MainTop has to be on the layer before the buttons are made, because each click callback takes a
// handle to it. Only the trophy button is kept: its image becomes achieveTip and its object goes
// into the context.
void AssembleTopRow(RectTransform& canvas, SceneContext& context) {
    RectTransform& root = Layer(canvas, "MainTop");
    auto* top = root.GetGameObject()->AddComponent<MainTop>();
    TopButton(root, MainLayout::kSettingBtn, "settings", *top, &MainTop::OpenSetting);
    TopButton(root, MainLayout::kPlayerBtn, "player", *top, &MainTop::OpenPlayerIfo);
    RectTransform& achieve = TopButton(root, MainLayout::kAchieveBtn, "trophy", *top, &MainTop::OpenAchievePage);
    TopButton(root, MainLayout::kQuitBtn, "exit", *top, &MainTop::QuitGame);
#if BULWARK_DEVELOPER
    // Compiled in only when BULWARK_DEVELOPER is defined as non-zero.
    TopButton(root, MainLayout::kTestBtn, "gift", *top, &MainTop::TestBtnClick);
#endif
    top->achieveTip = achieve.GetGameObject()->GetComponent<engine::Image>();
    context.mainTop = top;
    context.mainButtons[5] = achieve.GetGameObject();
}

// A figure row of the player-info page: an icon, a caption and the value.
engine::Text& FigureRow(RectTransform& panel, const char* name, const char* icon, const char* key, float y) {
    // Offsets count from the row's middle. With centred rects the icon spans -252 to -200, the
    // caption -185 to 65 and the value 75 to 245, so all three fit the 520 wide row without
    // touching. A longer text shrinks by best fit, so these widths decide how small it gets.
    RectTransform& row = Rect(panel, name, {520.0f, 64.0f}, {0.0f, y});
    Sprite(row, "rowBg");
    RectTransform& picture = Rect(row, "icon", {52.0f, 52.0f}, {-226.0f, 0.0f});
    Sprite(picture, icon).preserveAspect = true;
    RectTransform& caption = Rect(row, "name", {250.0f, 52.0f}, {-60.0f, 0.0f});
    // KeyLabel returns the UIText, so the Text beside it is fetched to set the caption left; the
    // value is set right.
    KeyLabel(caption, key, 28, kDarkText, false, 16).GetGameObject()->GetComponent<engine::Text>()->alignment =
        engine::TextAnchor::MiddleLeft;
    RectTransform& value = Rect(row, "value", {170.0f, 52.0f}, {160.0f, 0.0f});
    engine::Text& text = Label(value, 32, kStrongText, false, 16);
    text.alignment = engine::TextAnchor::MiddleRight;
    return text;
}

// Builds the page hidden: mask and panel start inactive at scale 0, while the root that carries
// Menu3D stays active so the component can bring them up. The model's holder and camera are scene
// objects of their own, not children of the canvas.
void AssemblePlayerInfo(engine::Scene& scene, RectTransform& canvas, SceneContext& context) {
    RectTransform& root = Layer(canvas, "Menu3D");
    auto* page = root.GetGameObject()->AddComponent<Menu3D>();
    RectTransform& mask = Layer(root, "Mask");
    engine::Image& dim = Sprite(mask, nullptr, true);  // the backdrop takes the taps meant for the game
    dim.sprite.clear();
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
    mask.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    mask.GetGameObject()->SetActive(false);

    RectTransform& panel = kit::TitledPanel(root, "menu", "PlayerInfo", MainLayout::kPlayerInfoPanel.size,
                                            MainLayout::kPlayerInfoPanel.position, *page, Call(*page, &Menu3D::CloseMenu));
    // The model's stage: a glow behind it and the page camera's view.
    RectTransform& stage = Rect(panel, "stage", {340.0f, 300.0f}, {0.0f, 230.0f});
    engine::Image& stageBack = Sprite(stage, nullptr);
    stageBack.sprite.clear();
    stageBack.color = {0.55f, 0.74f, 0.9f, 1.0f};
    stageBack.cornerRadius = 24.0f;
    // Made before the view, so the glow lies behind the rendered model.
    RectTransform& glow = Rect(stage, "award", {300.0f, 300.0f});
    Sprite(glow, "glow").preserveAspect = true;
    RectTransform& view = Rect(stage, "view", {340.0f, 300.0f});
    // The badge needs the league in the context by now; without one the stage is built with no
    // badge slots.
    if (League* league = context.league.Get()) league->SetMainSlots(stage, {-130.0f, 110.0f});  // the badge at the stage's corner
    auto* image = view.GetGameObject()->AddComponent<engine::RenderTargetImage>();
    image->raycastTarget = false;

    // The model stands far below the field, where only the page's camera sees it.
    constexpr glm::vec3 kStage{0.0f, -2000.0f, 0.0f};
    GameObject* holder = scene.CreateGameObject("Mid");
    holder->GetTransform()->SetPosition(kStage);
    holder->GetTransform()->SetEulerAngles({0.0f, 200.0f, 0.0f});  // three quarters from the front
    GameObject* cameraObject = scene.CreateGameObject("Menu3DCamera");
    // The camera stands 260 in front of the stage and 75 above it, looking at a point 45 above.
    // That puts its target about 262 away, well between the clip planes of 10 and 600, while the
    // field around height 0 lies some 2000 off, past the far plane.
    cameraObject->GetTransform()->SetPosition(kStage + glm::vec3(0.0f, 75.0f, -260.0f));
    cameraObject->GetTransform()->LookAt(kStage + glm::vec3(0.0f, 45.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
    camera->nearClip = 10.0f;
    camera->farClip = 600.0f;
    camera->depth = 5;
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->clearDepthOnly = true;
    // Joins the two halves: the interface image shows what this camera renders.
    image->camera = camera;

    RectTransform& name = Rect(panel, "curNameTxt", {560.0f, 60.0f}, {0.0f, 50.0f});
    // The two keys are starting texts; the page gets both labels below and can set other keys on
    // them.
    UIText& nameKey = KeyLabel(name, "PlantFort1", 42, kStrongText, false, 20);
    RectTransform& intro = Rect(panel, "curIntroduceTxt", {540.0f, 70.0f}, {0.0f, -8.0f});
    UIText& introKey = KeyLabel(intro, "Dec1", 26, kDarkText, false, 16);
    // The introduction may need more than one line in its 540 wide rect, so it wraps.
    intro.GetGameObject()->GetComponent<engine::Text>()->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    engine::Text& attack = FigureRow(panel, "atkRow", "attack", "FortAttack", -86.0f);
    engine::Text& rate = FigureRow(panel, "rateRow", "clock", "FortInterval", -160.0f);
    engine::Text& sale = FigureRow(panel, "saleRow", "discount", "TotalDiscount", -250.0f);
    engine::Text& bonus = FigureRow(panel, "bonusRow", "attack", "TotalAttack", -324.0f);

    RectTransform& tips = Rect(panel, "tips", {400.0f, 60.0f}, {0.0f, -400.0f});
    KeyLabel(tips, "PlayerInfoTip", 24, kDarkText, false, 14);
    tips.GetGameObject()->SetActive(false);
    // Hidden only after its contents are built, like the mask above.
    panel.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    panel.GetGameObject()->SetActive(false);

    page->award = glow.GetGameObject();
    glow.GetGameObject()->SetActive(false);
    page->menu = panel.GetGameObject();
    page->Mask = mask.GetGameObject();
    // One holder fills both fields, so turning or moving Mid also carries whatever is put under
    // fortParent.
    page->Mid = holder;
    page->fortParent = holder;
    page->tips = tips.GetGameObject();
    page->curNameTxt = &nameKey;
    page->curIntroduceTxt = &introKey;
    page->curAtkTxt = &attack;
    page->curRateTxt = &rate;
    page->sale = &sale;
    page->atk = &bonus;
    // The light is looked up by its exact name. If no such object exists, sceneLight keeps its
    // default, so renaming the scene's light cuts this link without an error.
    if (engine::Scene* s = root.GetGameObject()->GetScene())
        if (GameObject* light = s->Find("Directional Light")) page->sceneLight = light->GetComponent<engine::Light>();
}

}  // namespace

// Can run apart from AssembleMainShell, as it needs only the canvas. The Topbar component comes
// first, because the pills bind their plus buttons to it and write them into its fields.
void AssembleTopbar(SceneContext& context) {
    RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    RectTransform& root = Layer(*canvas, "Topbar");
    auto* topbar = root.GetGameObject()->AddComponent<Topbar>();
    RectTransform* coin = nullptr;
    engine::Text& gold =
        Pill(root, MainLayout::kGoldBar, MainLayout::kGold, "coin", *topbar, topbar->addGoldBtn, "addGoldBtn", &coin);
    engine::Text& diamond =
        Pill(root, MainLayout::kDiamondBar, MainLayout::kDiamond, "diamond", *topbar, topbar->addDiamondBtn, "addDiamondBtn", nullptr);
    topbar->curGoldTxt = &gold;
    topbar->curDiamondTxt = &diamond;
    // Gold must already be registered to receive the label and the coin icon. When it is absent
    // the bar is still built, but Gold is not told of it.
    if (Gold* g = Gold::Instance()) {
        g->SetTopLabel(gold.GetGameObject()->GetTransform());
        if (coin) g->SetCoinImage(coin->GetGameObject()->GetTransform());
    }
}

// The order of the steps matters: the top row and side menu register themselves in the context,
// are then moved below the shop page, and the player-info page is added last so that it stays
// above both.
void AssembleMainShell(SceneContext& context) {
    RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    engine::Scene& scene = context.scene;
    AssembleTopRow(*canvas, context);
    AssembleSideMenu(scene, *canvas, context);
    // The bars lie under every pop: before the shop page, the first of them.
    if (GameObject* firstPop = context.shopPage.Get()) {
        // Each insertion pushes the shop page one place on. With the page at 6, MainTop takes 6
        // and the shop moves to 7; the menu then takes 7 and the shop ends at 8, above both bars.
        int index = firstPop->GetTransform()->GetSiblingIndex();
        for (engine::Component* c : {static_cast<engine::Component*>(context.mainTop.Get()),
                                     static_cast<engine::Component*>(context.menu.Get())})
            if (c) c->GetTransform()->SetSiblingIndex(index++);
    }
    AssemblePlayerInfo(scene, *canvas, context);
}

}  // namespace bulwark
