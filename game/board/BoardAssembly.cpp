/*
 * Builds the board scene in code: floor, slots, fort labels, the two quick-buy buttons, the shop
 * page, the sell pop and the level-up offer. The public functions hand results on through
 * SceneContext: AssembleBoard stores the shop, AssembleQuickBuy needs it and stores the shop page,
 * and AssembleLevelUpOffer hangs the upgrade tabs on that page, so they run in that order. When
 * the shop or the page is absent, the step that needs it returns early. Pops and templates are
 * left inactive, and button callbacks hold handles that they test at each press, not raw pointers.
 */
#include "game/board/BoardAssembly.h"
#include "game/foundation/TargetLight.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMeshes.h"
#include "game/board/BoardPops.h"
#include "game/board/ClickJiesuo.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortLevelUp.h"
#include "game/board/FortLvPanel.h"
#include "game/board/FortManager3D.h"
#include "game/board/FortTemplates.h"
#include "game/board/Plantform3D.h"
#include "game/board/PlantformSlot.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShootShopBuy_Button.h"
#include "game/board/ShootShopShop_Button.h"
#include "game/board/ShopChange.h"
#include "game/board/ShopManager.h"
#include "game/board/ShopTemplates.h"
#include "game/board/TrashPop.h"
#include "game/board/TrushCan.h"
#include "game/combat/CombatArt.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"
#include "game/foundation/devpanels/WipeKey.h"

#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;
using kit::AddImage;
using kit::AddText;
using kit::Child;
using kit::UiChild;

// Shared by the collider and the visible body of both board buttons. The labels above them are
// placed from its height, 0.8 + 0.6 = 1.4 over the button's base, so a taller button lifts its
// labels too.
constexpr glm::vec3 kButtonSize{3.6f, 0.8f, 2.4f};

// The meshes live in the engine's shared services, so an engine must be current before any part of
// the board is assembled.
BoardMeshes& Meshes() { return engine::Engine::Current()->Get<BoardMeshes>(); }

// The floor object's own height is the walking surface: the collider hangs below it and the drawn
// ground is a separate child, so the drawing can be shifted without moving the physics.
GameObject* AssembleFloor(Scene& scene) {
    GameObject* floor = scene.CreateGameObject("floor");
    floor->SetTag("floor");
    floor->GetTransform()->SetPosition(BoardLayout::kFloorCentre);
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->size = BoardLayout::kFloorSize;
    // Lowered by half its height, the box has its top face exactly at the object's origin.
    box->center = {0.0f, -BoardLayout::kFloorSize.y * 0.5f, 0.0f};
    // Drawn a little below the tiles' top faces so they never fight for the same depth.
    GameObject* ground = Child(scene, floor, "ground");
    ground->GetTransform()->SetLocalPosition({0.0f, -0.02f, 0.0f});
    BoardMeshes::Show(*ground, Meshes().Floor());
    return floor;
}

// Builds one slot with its collider, its locked look where it is a lockable base, and its two
// hidden rings, then appends slot and rings to the lists of `board`. Lockable bases carry the tag
// "lockPlantform" in place of "plantform", so a search by one tag does not find the other kind.
GameObject* AssembleSlot(Scene& scene, GameObject* boardObject, int index, Plantform3D& board) {
    GameObject* slot = Child(scene, boardObject, "plantform" + std::to_string(index));
    slot->SetTag(BoardLayout::IsLockableBase(index) ? "lockPlantform" : "plantform");
    slot->GetTransform()->SetPosition(BoardLayout::SlotPosition(index));
    slot->AddComponent<PlantformSlot>()->index = index;
    auto* box = slot->AddComponent<engine::BoxCollider>();
    box->size = BoardLayout::kSlotSize;
    // Raised by half its height, the opposite of the floor's box: it stands on the slot's origin
    // and takes presses above the tile.
    box->center = {0.0f, BoardLayout::kSlotSize.y * 0.5f, 0.0f};

    BoardMeshes::Show(*slot, Meshes().Slot());
    if (BoardLayout::IsLockableBase(index)) {
        // The locked look of a base; the lock keeper hides it when the base opens.
        GameObject* lock = Child(scene, slot, index == BoardLayout::kFirstLockableBase ? "dizuo1" : "dizuo2");
        lock->GetTransform()->SetLocalPosition({0.0f, 0.02f, 0.0f});
        BoardMeshes::Show(*lock, Meshes().LockedBase());
    }

    // The ring pulses from its rest size (3.7) down to 2.3; its mesh is drawn at 1/3.7 so the
    // rest size is the slot's ring.
    GameObject* light = Child(scene, slot, "targetLight");
    light->GetTransform()->SetLocalPosition({0.0f, 0.08f, 0.0f});
    light->GetTransform()->SetLocalScale(glm::vec3(TargetLight::kRestScale));
    GameObject* ring = Child(scene, light, "ring");
    // The two scales multiply: at rest 3.7 x 1/3.7 = 1, and at the pulse's low point 2.3 / 3.7,
    // about 0.62 of the ring's own size. Both use kRestScale, so a new rest size keeps the resting
    // ring unchanged.
    ring->GetTransform()->SetLocalScale(glm::vec3(1.0f / TargetLight::kRestScale));
    BoardMeshes::Show(*ring, Meshes().Ring(), {1.0f, 0.9f, 0.3f, 1.0f});
    light->AddComponent<TargetLight>();
    light->SetActive(false);
    GameObject* effect = Child(scene, slot, "doubleEffect");
    effect->GetTransform()->SetLocalPosition({0.0f, 0.12f, 0.0f});
    // Narrower and higher than the target ring (0.85 wide at height 0.12, against 1 at 0.08), so
    // the two stay apart when both are shown.
    effect->GetTransform()->SetLocalScale({0.85f, 1.0f, 0.85f});
    BoardMeshes::Show(*effect, Meshes().Ring(), {0.3f, 0.8f, 1.0f, 1.0f});
    effect->SetActive(false);

    // The three lists grow together, one entry a slot. Because AssembleBoard calls this for 0, 1,
    // 2 and so on, entry n of each list belongs to slot n; skipping an append or changing the
    // order of the calls would break that match.
    board.plantforms.emplace_back(slot);
    board.targetLight.emplace_back(light);
    board.doubleEffects.emplace_back(effect);
    return slot;
}

// Builds the screen layer for what floats over the board: one level label and one unlock button,
// both inactive and handed to the panel as patterns, plus two world objects that mark where the
// lockable bases are.
void AssembleFortLvPanel(Scene& scene, engine::Transform* canvas) {
    engine::RectTransform& panelRect = engine::RectTransform::Create(scene, "FortLvPanel", canvas);
    panelRect.Stretch();
    auto* panel = panelRect.GetGameObject()->AddComponent<FortLvPanel>();

    engine::RectTransform& labels = UiChild(scene, panelRect, "LvTexts", {0.0f, 0.0f});
    labels.Stretch();
    engine::RectTransform& label = UiChild(scene, labels, "LvText", {40.0f, 32.0f});
    // The label hangs over the board, so its background must not catch presses meant for what lies
    // under it.
    AddImage(label, {0.1f, 0.1f, 0.15f, 0.75f}, 10.0f).raycastTarget = false;
    engine::RectTransform& lv = UiChild(scene, label, "Lv", {0.0f, 0.0f});
    lv.Stretch();
    AddText(lv, "", 24, {1.0f, 1.0f, 1.0f, 1.0f});
    label.GetGameObject()->SetActive(false);
    panel->lvTextTemplete = label.GetGameObject();

    engine::RectTransform& buttons = UiChild(scene, panelRect, "JiesuoBtns", {0.0f, 0.0f});
    buttons.Stretch();
    engine::RectTransform& button = UiChild(scene, buttons, "JiesuoBtn", {84.0f, 84.0f});
    AddImage(button, {1.0f, 1.0f, 1.0f, 1.0f}).sprite = "plus";
    button.GetGameObject()->AddComponent<engine::Button>();
    button.GetGameObject()->AddComponent<ClickJiesuo>();
    button.GetGameObject()->SetActive(false);
    panel->btnRect = button.GetGameObject();

    // World markers over the two lockable bases.
    GameObject* click = scene.CreateGameObject("Click");
    // Slots 13 and 14 are written out here, so a change of the lockable slots in BoardLayout has
    // to be carried over to these two markers.
    click->GetTransform()->SetPosition(BoardLayout::SlotPosition(13) + BoardLayout::kMarkerLift);
    GameObject* click1 = scene.CreateGameObject("Click1");
    click1->GetTransform()->SetPosition(BoardLayout::SlotPosition(14) + BoardLayout::kMarkerLift);
    panel->Click = click;
    panel->Click1 = click1;
}

// Builds a button that stands in the world, not on the canvas: the collider is on the returned
// object and the mesh on a child. `at` is a world position even though the object gets a parent.
// The child is named "BuyBtn" for whichever button is built.
GameObject* Button(Scene& scene, GameObject* parent, const char* name, const glm::vec3& at, const glm::vec4& color) {
    GameObject* go = Child(scene, parent, name);
    go->GetTransform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = kButtonSize;
    // Half of 0.8 is 0.4, so the box runs from the button's base at 0 up to 0.8, the same span as
    // the body below.
    box->center = {0.0f, 0.5f * kButtonSize.y, 0.0f};
    GameObject* body = Child(scene, go, "BuyBtn");
    body->GetTransform()->SetLocalPosition({0.0f, 0.5f * kButtonSize.y, 0.0f});
    CombatArt::AttachMesh(*body, std::make_shared<engine::Mesh>(engine::Mesh::RoundedBox(kButtonSize, 0.25f)), false, color);
    return go;
}

// A label on the board that reads towards the camera.
GameObject* Label(SceneContext& context, GameObject* parent, const char* name, const glm::vec3& local,
                  const std::string& text, int size) {
    GameObject* go = Child(context.scene, parent, name);
    go->GetTransform()->SetLocalPosition(local);
    // The camera's rotation is copied once, at assembly, so this code does not follow a camera
    // that turns later. Without a camera the label keeps the rotation it has as a child.
    if (GameObject* camera = context.camera.Get()) go->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->text = text;
    mesh->fontSize = size;
    mesh->characterSize = 0.12f;
    return go;
}

// The trash can "lajitong" (shown only while a fort is dragged) and the sell pop "trashcanPop".
void AssembleTrash(SceneContext& context) {
    Scene& scene = context.scene;
    engine::Transform* canvas = context.CanvasTransform();
    // With no canvas neither the can nor the sell pop is built, which also keeps AssembleSellPop
    // from being called without one on this path.
    if (!canvas) return;
    auto* canvasRect = canvas->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!canvasRect) return;

    // Bottom middle, between the quick buy's two buttons.
    engine::RectTransform& can = UiChild(scene, *canvasRect, "lajitong", {150.0f, 150.0f});
    // Anchored to the middle of the bottom edge, so the offset of 150 counts from that edge
    // whatever the height of the screen.
    can.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    can.SetAnchoredPosition({0.0f, 150.0f});
    AddImage(can, TrushCan::kCanColor, 30.0f);
    engine::RectTransform& lid = UiChild(scene, can, "lid", {120.0f, 120.0f});
    // The lid covers most of the can (120 of 150 each way); with its raycast off, the can's own
    // image below takes the pointer.
    AddImage(lid, TrushCan::kLidNormal, 24.0f).raycastTarget = false;
    engine::RectTransform& sign = UiChild(scene, lid, "Text", {0.0f, 0.0f});
    sign.Stretch();
    AddText(sign, "×", 72, {0.85f, 0.1f, 0.1f, 1.0f});
    auto* trashCan = can.GetGameObject()->AddComponent<TrushCan>();
    // Hidden by a zero scale instead of being made inactive, so the TrushCan component stays on an
    // active object while nothing is seen.
    can.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));

    // The pop is a layer of its own on the canvas, not a child of the can, so the can's zero scale
    // does not shrink it.
    trashCan->sellPop = AssembleSellPop(context)->GetGameObject();
}

// The fort rows' scroll list; its content is the rows' container, which the shop fills.
void AssembleFortView(SceneContext& context, engine::RectTransform& page) {
    Scene& scene = context.scene;
    engine::RectTransform& view = UiChild(scene, page, "fortView", MainLayout::kShopView.size);
    MainLayout::kShopView.ApplyTo(view);
    // Takes the presses between the rows, so a drag anywhere in the list scrolls it.
    AddImage(view, {0.1f, 0.11f, 0.17f, 0.6f}, 18.0f);
    // Clips the rows to the view; without it those scrolled out would be drawn over the title and
    // the tabs.
    view.GetGameObject()->AddComponent<engine::RectMask2D>();
    // The height is fixed at once for every fort level, one row height each plus 10 spare, so the
    // scroll range does not depend on how many rows have been filled in.
    engine::RectTransform& content = UiChild(scene, view, "Content",
                                             {ShopTemplates::kRowWidth, ShopTemplates::kRowHeight * fort::kLevelCount + 10.0f});
    // Anchor and pivot are both on the top edge: the content hangs from the top of the view, opens
    // on its first row and extends downwards.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetAnchoredPosition({0.0f, -6.0f});
    auto* scroll = view.GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = &content;
    scroll->horizontal = false;
    // This is how the rows find their container. Without a shop manager in the context the list is
    // still built, but nobody is told where to put rows.
    if (ShopManager* rows = context.shopManager.Get()) rows->fortParent = &content;
}

// The level-up offer's two columns: the offered level on the left, the one above on the
// right, each with its picture, name, level, attack and rate.
void AssembleOfferFigures(Scene& scene, engine::RectTransform& pop, FortLevelUp& offer) {
    // The art kit's panel with the title on a red ribbon across its top.
    engine::RectTransform& panel = UiChild(scene, pop, "panel", {660.0f, 700.0f}, {0.0f, 60.0f});
    kit::Sprite(panel, "panel", true);  // the panel takes the taps that miss its buttons
    // The ribbon's offset counts from the panel and the title's from the pop: 60 + 338 = 398, so
    // the title at 402 sits 4 above the ribbon's middle. If the panel moves, the title has to be
    // moved by the same amount.
    engine::RectTransform& ribbon = UiChild(scene, panel, "ribbon", {460.0f, 84.0f}, {0.0f, 338.0f});
    kit::Sprite(ribbon, "btnRed");
    engine::Text& title =
        kit::KeyText(pop, "title", "LevelUpTitle", 40, {0.0f, 402.0f}, {420.0f, 66.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // Translations differ in length, so the size may shrink from 40 down to 22 to keep a long
    // title inside its 420 wide box, which is narrower than the 460 wide ribbon.
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 22;
    title.resizeTextMaxSize = 40;
    const glm::vec4 ink{0.29f, 0.18f, 0.1f, 1.0f};
    const glm::vec4 strong{0.62f, 0.26f, 0.05f, 1.0f};
    const glm::vec4 dim{0.5f, 0.4f, 0.32f, 1.0f};
    engine::Text& tip = kit::KeyText(pop, "tip", "LevelUpTip", 28, {0.0f, -105.0f}, {600.0f, 50.0f}, ink);
    tip.outline = false;
    tip.resizeTextForBestFit = true;
    tip.resizeTextMinSize = 18;
    tip.resizeTextMaxSize = 28;
    // Level with the pictures: a column stands at 110 and its picture 100 above that, which gives
    // 210.
    engine::RectTransform& arrow = UiChild(scene, pop, "arrow", {90.0f, 90.0f}, {0.0f, 210.0f});
    AddImage(arrow, {1.0f, 1.0f, 1.0f, 1.0f}).sprite = "upgrade";
    arrow.GetGameObject()->GetComponent<engine::Image>()->preserveAspect = true;
    arrow.GetGameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    // The up arrow turned to point from the offered level to the one above.
    arrow.GetGameObject()->GetTransform()->SetLocalRotation(glm::quat(glm::vec3(0.0f, 0.0f, glm::radians(-90.0f))));
    // Takes the outline off and returns the same text, so it can be wrapped round a KeyText call
    // while the result is still being stored.
    auto plain = [](engine::Text& text) -> engine::Text& {
        text.outline = false;
        return text;
    };
    // Builds one column and writes the new components into the handles passed by reference, which
    // are the offer's own fields. With a width of 280 the columns cover -300 to -20 and 20 to 300,
    // leaving 40 between them and staying inside the 660 wide panel.
    auto column = [&](const char* side, bool first, float x, engine::Handle<engine::Image>& icon, engine::Handle<UIText>& name,
                      engine::Handle<engine::Text>& level, engine::Handle<engine::Text>& atk, engine::Handle<engine::Text>& rate) {
        engine::RectTransform& root = UiChild(scene, pop, side, {280.0f, 420.0f}, {x, 110.0f});
        engine::RectTransform& back = UiChild(scene, root, "iconBg", {190.0f, 190.0f}, {0.0f, 100.0f});
        kit::Sprite(back, "rowBg");
        engine::RectTransform& picture = UiChild(scene, root, "icon", {170.0f, 170.0f}, {0.0f, 100.0f});
        engine::Image& image = AddImage(picture, {0.35f, 0.75f, 0.3f, 1.0f}, 40.0f);
        image.raycastTarget = false;
        icon = &image;
        // No key is given at creation because the name changes with the level; the UIText added
        // below is kept in the offer so that its key can be replaced.
        engine::Text& nameText = plain(kit::KeyText(root, "name", nullptr, 30, {0.0f, -15.0f}, {270.0f, 44.0f}, ink));
        nameText.resizeTextForBestFit = true;
        nameText.resizeTextMinSize = 18;
        nameText.resizeTextMaxSize = 30;
        auto* key = nameText.GetGameObject()->AddComponent<UIText>();
        name = key;
        // Filled at each opening; until then the first two levels.
        key->SetKey(first ? "PlantFort1" : "PlantFort2");
        level = &plain(kit::KeyText(root, "level", nullptr, 30, {0.0f, -58.0f}, {270.0f, 40.0f}, strong));
        level->GetGameObject()->AddComponent<UIText>()->SetFormat("FortLv", {first ? "1" : "2"});
        plain(kit::KeyText(root, "ATK", "FortAtk", 26, {-60.0f, -100.0f}, {130.0f, 36.0f}, dim));
        atk = &plain(kit::KeyText(root, "atk", nullptr, 28, {60.0f, -100.0f}, {130.0f, 36.0f}, ink));
        plain(kit::KeyText(root, "RATE", "FortRate", 26, {-60.0f, -140.0f}, {130.0f, 36.0f}, dim));
        rate = &plain(kit::KeyText(root, "rate", nullptr, 28, {60.0f, -140.0f}, {130.0f, 36.0f}, ink));
    };
    // Level, attack and rate have the same handle type, so the compiler would accept them in a
    // wrong order; keep them in the order of the lambda's parameters.
    column("last", true, -160.0f, offer.curFort, offer.lastName, offer.lastLevel, offer.lastAtk, offer.lastRate);
    column("new", false, 160.0f, offer.nextFort, offer.newName, offer.newLevel, offer.newAtk, offer.newRate);
}

constexpr glm::vec4 kRowInk{0.27f, 0.19f, 0.31f, 1.0f};
constexpr glm::vec4 kPercentInk{0.9f, 0.42f, 0.05f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Makes one text of an upgrade row or a tab. With a key the wording comes from the language table;
// without one it starts empty and gets no UIText, so other code has to write it, as for "percent"
// and "price".
engine::Text& RowText(engine::RectTransform& parent, const char* name, glm::vec2 size, glm::vec2 at, int fontSize,
                      const glm::vec4& color, engine::TextAnchor alignment, const char* key = nullptr) {
    engine::RectTransform& rect = UiChild(*parent.GetGameObject()->GetScene(), parent, name, size, at);
    engine::Text& text = AddText(rect, "", fontSize, color);
    text.alignment = alignment;
    text.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    if (key) rect.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return text;
}

// Makes a decoration that keeps its proportions and ignores the pointer. The latter matters where
// it lies on a button, as the coin does: the press has to reach the button behind it.
engine::Image& Picture(Scene& scene, engine::RectTransform& parent, const char* name, const char* sprite, glm::vec2 size,
                       glm::vec2 at) {
    engine::RectTransform& rect = UiChild(scene, parent, name, size, at);
    engine::Image& image = AddImage(rect, kWhite);
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// A caption of an upgrade row: the track's text and its "percent". The Chinese layout keeps
// both on one line; the English one gives the longer wording its own line above the figure.
void RowCaption(Scene& scene, engine::RectTransform& row, const char* name, const char* key, bool oneLine) {
    engine::RectTransform& caption = UiChild(scene, row, name, {320.0f, 110.0f}, {-50.0f, 0.0f});
    // On one line the two boxes fill the 320 wide caption exactly: the text covers -160 to 50 and
    // the percent 50 to 160. Widening one means narrowing the other.
    if (oneLine) {
        RowText(caption, "text", {210.0f, 60.0f}, {-55.0f, 0.0f}, 32, kRowInk, engine::TextAnchor::MiddleLeft, key);
        RowText(caption, "percent", {110.0f, 60.0f}, {105.0f, 0.0f}, 38, kPercentInk, engine::TextAnchor::MiddleLeft);
    } else {
        // On two lines each box has the full 320 and they stack within the height of 110: the text
        // from -4 to 52, the percent from -53 to -3.
        RowText(caption, "text", {320.0f, 56.0f}, {0.0f, 24.0f}, 26, kRowInk, engine::TextAnchor::MiddleLeft, key);
        RowText(caption, "percent", {320.0f, 50.0f}, {0.0f, -28.0f}, 38, kPercentInk, engine::TextAnchor::MiddleLeft);
    }
}

// The upgrade row template "vip" with the children the upgrade page fills in: the icon
// "sprite" with its "name", four captions (one stays), the "button" with its "price", and
// "owned", "lockBtn" and "Tips" for the other states.
GameObject* UpgradeRowTemplate(Scene& scene, engine::RectTransform& parent) {
    // Ten less than the row pitch, so rows placed one pitch apart show a gap of 10 between them.
    engine::RectTransform& row = UiChild(scene, parent, "vip", {680.0f, ShopChange::kRowPitch - 10.0f});
    row.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    row.SetPivot({0.5f, 1.0f});
    engine::Image& background = AddImage(row, kWhite);
    background.sprite = "rowBg";
    // Lets a drag that starts on a row pass to the view behind it, so the list scrolls from there
    // too.
    background.raycastTarget = false;

    engine::Image& icon = Picture(scene, row, "sprite", "discount", {92.0f, 92.0f}, {-280.0f, 14.0f});
    engine::RectTransform* iconRect = icon.GetGameObject()->GetComponent<engine::RectTransform>();
    // "Lv." and the row's number, through the language table.
    RowText(*iconRect, "name", {120.0f, 32.0f}, {0.0f, -62.0f}, 24, kRowInk, engine::TextAnchor::MiddleCenter, "LevelTag");

    // The four captions lie on the same spot, two wordings for each of the two tracks. Showing
    // more than one in a row would print them over each other.
    RowCaption(scene, row, "Chinese", "UpgradeSale", true);
    RowCaption(scene, row, "English", "UpgradeSaleLong", false);
    RowCaption(scene, row, "Chinese_Atk", "UpgradeAtk", true);
    RowCaption(scene, row, "English_Atk", "UpgradeAtkLong", false);

    // The button, the "owned" sign and the lock share this place and size, so a row can show only
    // one of them at a time. "Tips" lies below: the button ends at 10 - 42 = -32 and the tip
    // starts at -52 + 15 = -37.
    const glm::vec2 right{222.0f, 10.0f};
    engine::RectTransform& button = UiChild(scene, row, "button", {200.0f, 84.0f}, right);
    AddImage(button, kWhite).sprite = "btnGreen";
    button.GetGameObject()->AddComponent<engine::Button>();
    Picture(scene, button, "coin", "coin", {40.0f, 40.0f}, {-66.0f, 4.0f});
    engine::Text& price = RowText(button, "price", {140.0f, 50.0f}, {22.0f, 4.0f}, 30, kWhite, engine::TextAnchor::MiddleCenter);
    // Undoes the wrapping set by RowText: a long price runs past its 140 wide box instead of
    // breaking onto a second line.
    price.horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    price.outline = true;

    engine::RectTransform& owned = UiChild(scene, row, "owned", {200.0f, 84.0f}, right);
    Picture(scene, owned, "check", "check", {56.0f, 56.0f}, {-60.0f, 0.0f});
    RowText(owned, "text", {130.0f, 50.0f}, {30.0f, 0.0f}, 28, {0.2f, 0.55f, 0.2f, 1.0f}, engine::TextAnchor::MiddleLeft, "Owned");

    engine::RectTransform& locked = UiChild(scene, row, "lockBtn", {200.0f, 84.0f}, right);
    AddImage(locked, kWhite).sprite = "btnGray";
    Picture(scene, locked, "lock", "lock", {52.0f, 52.0f}, {0.0f, 4.0f});

    RowText(row, "Tips", {200.0f, 30.0f}, {right.x, -52.0f}, 22, {0.85f, 0.1f, 0.1f, 1.0f}, engine::TextAnchor::MiddleCenter,
            "LackGold");
    // Inactive, so the pattern itself does not appear beside the rows made from it.
    row.GetGameObject()->SetActive(false);
    return row.GetGameObject();
}

// Makes one tab at the place given by the layout, which also supplies its name. The press is
// registered under `owner`. Both tabs start with the unselected picture; AssembleUpgradePage then
// marks the one that is open.
GameObject* ShopTab(Scene& scene, engine::RectTransform& page, const UiPlace& place, const char* icon, const char* key,
                    const engine::Object& owner, std::function<void()> action) {
    engine::RectTransform& tab = engine::RectTransform::Create(scene, std::string(place.name), page.GetGameObject()->GetTransform());
    place.ApplyTo(tab);
    AddImage(tab, kWhite).sprite = "tabUnselected";
    tab.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    // Placed from the left edge, so it stays there at any tab width: on a tab 300 wide it stands
    // at -150 + 48 = -102 and covers -132 to -72.
    Picture(scene, tab, "icon", icon, {60.0f, 60.0f}, {-place.size.x * 0.5f + 48.0f, 2.0f});
    // Starts just where the icon ends: at a width of 300 the label is 204 wide around 30, so it
    // covers -72 to 132. The 96 and the 30 belong with the icon's 48 and 60; change them together.
    engine::Text& label = RowText(tab, "Text", {place.size.x - 96.0f, place.size.y - 10.0f}, {30.0f, 2.0f}, 32, kWhite,
                                  engine::TextAnchor::MiddleCenter, key);
    label.outline = true;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 18;
    label.resizeTextMaxSize = 32;
    return tab.GetGameObject();
}

// The shop page's two tabs and the upgrades tab's scroll list of rows; the fort tab's list is
// the page's "fortView" when the page has one.
void AssembleUpgradePage(SceneContext& context, ShopChange& upgrades) {
    Scene& scene = context.scene;
    GameObject* page = context.shopPage.Get();
    auto* pageRect = page ? page->GetComponent<engine::RectTransform>() : nullptr;
    // Without the page that AssembleQuickBuy puts in the context, there are neither tabs nor an
    // upgrades list, and the fields of `upgrades` stay as they were.
    if (!pageRect) return;
    // The tabs' callbacks capture this handle, so a press after the component is gone finds null
    // and does nothing.
    engine::Handle<ShopChange> self(&upgrades);

    // Title and back button were made with the page. They are looked up by name and moved to their
    // layout places, and a page that lacks one of them is accepted.
    if (engine::Transform* title = page->GetTransform()->Find("title")) {
        if (auto* rect = title->GetGameObject()->GetComponent<engine::RectTransform>()) MainLayout::kShopTitle.ApplyTo(*rect);
        upgrades.shopTitle = title->GetGameObject()->GetComponent<UIText>();
    }
    if (engine::Transform* back = page->GetTransform()->Find("backBtn"))
        if (auto* rect = back->GetGameObject()->GetComponent<engine::RectTransform>()) MainLayout::kShopBack.ApplyTo(*rect);

    GameObject* fortTab = ShopTab(scene, *pageRect, MainLayout::kShopFortTab, "fort", "Recruit", upgrades, [self] {
        if (ShopChange* p = self.Get()) p->OnFortBtn();
    });
    GameObject* otherTab = ShopTab(scene, *pageRect, MainLayout::kShopOtherTab, "upgrade", "SpecialUpgrade", upgrades, [self] {
        if (ShopChange* p = self.Get()) p->OnOtherBtn();
    });
    upgrades.fortBtnBG = fortTab->GetComponent<engine::Image>();
    upgrades.otherBtnBg = otherTab->GetComponent<engine::Image>();

    // Takes the same place as "fortView", so the two lists cover each other and just one of them
    // should be active.
    engine::RectTransform& view = engine::RectTransform::Create(scene, "otherView", page->GetTransform());
    MainLayout::kShopView.ApplyTo(view);
    AddImage(view, {0.97f, 0.91f, 0.8f, 1.0f}, 24.0f);
    view.GetGameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform& content = UiChild(scene, view, "content", {0.0f, 0.0f});
    // Stretched across the view's width but fixed to its top. The height starts at 0, so whoever
    // adds rows must also set it, or the list has nothing to scroll.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetAnchoredPosition({0.0f, -10.0f});
    auto* scroll = view.GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = &content;
    // The template hangs under the view and not under the content, which keeps it out of the rows'
    // container.
    upgrades.vip = UpgradeRowTemplate(scene, view);
    upgrades.vipParent = &content;
    // Two pictures for each step, so the list alternates: step s has its discount at index 2(s -
    // 1) and its attack right after. Step 3, for example, uses entries 4 and 5.
    for (int s = 1; s <= ShopChange::kSteps; ++s) {
        upgrades.levelImgs.emplace_back("discount");
        upgrades.levelImgs.emplace_back("attack");
    }
    upgrades.otherView = view.GetGameObject();
    // Found by name among the page's children, so the fort list has to be assembled before this
    // runs; AssembleShopPage sees to that.
    if (engine::Transform* forts = page->GetTransform()->Find("fortView")) upgrades.fortView = forts->GetGameObject();
    // The page opens on its fort tab until a tab or the bottom bar says otherwise.
    view.GetGameObject()->SetActive(false);
    // Must agree with the view left visible above: the upgrades list has just been hidden, so the
    // fort tab carries the selected picture.
    fortTab->GetComponent<engine::Image>()->sprite = upgrades.selectBtn;
}

}  // namespace

// Builds the sell pop as a hidden layer and returns its component with the handles to picture,
// level, price and buttons filled in. Level and price start as empty texts, so they have to be
// written before the pop is shown.
TrashPop* AssembleSellPop(SceneContext& context) {
    Scene& scene = context.scene;
    engine::Transform* canvas = context.CanvasTransform();
    engine::RectTransform& popRect = kit::PopLayer(scene, canvas, "trashcanPop");
    GameObject* popObject = popRect.GetGameObject();
    popObject->SetActive(false);
    auto* pop = popObject->AddComponent<TrashPop>();
    engine::Handle<TrashPop> self(pop);
    engine::RectTransform& panel = UiChild(scene, popRect, "trashPop", {560.0f, 640.0f});
    kit::Sprite(panel, "panel", true);  // the panel takes the taps that miss its buttons
    engine::RectTransform& ribbon = UiChild(scene, panel, "ribbon", {420.0f, 84.0f}, {0.0f, 308.0f});
    kit::Sprite(ribbon, "btnRed");
    engine::Text& sellTitle =
        kit::KeyText(panel, "title", "SellFort", 40, {0.0f, 312.0f}, {380.0f, 66.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    sellTitle.resizeTextForBestFit = true;
    sellTitle.resizeTextMinSize = 22;
    sellTitle.resizeTextMaxSize = 40;
    engine::RectTransform& picture = UiChild(scene, panel, "fort", {180.0f, 180.0f}, {0.0f, 90.0f});
    pop->fort = &AddImage(picture, {0.35f, 0.75f, 0.3f, 1.0f}, 90.0f);
    // The level stands under the fort's picture, clear of it.
    engine::RectTransform& level = UiChild(scene, picture, "Lv", {180.0f, 48.0f}, {0.0f, -92.0f});
    pop->fortLv = &AddText(level, "", 36, {0.62f, 0.26f, 0.05f, 1.0f});
    kit::KeyText(panel, "sellFor", "SellFor", 32, {0.0f, -60.0f}, {520.0f, 50.0f}, {0.29f, 0.18f, 0.1f, 1.0f}).outline = false;
    engine::RectTransform& price = UiChild(scene, panel, "gold", {400.0f, 70.0f}, {0.0f, -115.0f});
    pop->gold = &AddText(price, "", 52, {1.0f, 0.84f, 0.25f, 1.0f});
    pop->gold->outline = true;
    pop->gold->outlineColor = {0.45f, 0.22f, 0.05f, 1.0f};
    // The last argument is the horizontal offset: "confirm" goes 130 right of the middle and
    // "cancle" 130 left. The callback goes through the handle, so it does nothing once the pop is
    // gone.
    pop->confirm = kit::PopButton(panel, "confirm", "Sell", *pop, [self] {
        if (TrashPop* p = self.Get()) p->OnConfirm();
    }, 130.0f);
    pop->cancle = kit::PopButton(panel, "cancle", "Keep", *pop, [self] {
        if (TrashPop* p = self.Get()) p->OnCancel();
    }, -130.0f);
    kit::SetFace(*pop->cancle.Get(), "btnBlue");
    // The corner cross reads as "close" to a player, so it keeps the fort as "cancle" does.
    engine::RectTransform& backRect = UiChild(scene, panel, "back", {76.0f, 76.0f}, {250.0f, 290.0f});
    // With sides of 76 around 250 and 290 the cross reaches 288 and 328, which is 8 past the
    // panel's right and top edges, so it overlaps the corner.
    kit::Sprite(backRect, "close", true);
    backRect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(pop, [self] {
        if (TrashPop* p = self.Get()) p->OnCancel();
    });
    engine::RectTransform& backSign = UiChild(scene, backRect, "Text", {0.0f, 0.0f});
    backSign.Stretch();
    AddText(backSign, "", 44, {1.0f, 1.0f, 1.0f, 1.0f});  // the cross is in the picture
    pop->back = backRect.GetGameObject();
    pop->trashPop = panel.GetGameObject();
    return pop;
}

// Builds the shop page hidden and returns it without storing it in the context; the caller does
// that. The way back is passed in as `onBack` with its `owner`, so the page itself does not depend
// on ShootShop3D.
GameObject* AssembleShopPage(SceneContext& context, const engine::Object& owner, std::function<void()> onBack) {
    Scene& scene = context.scene;
    // The shop page: its title, the fort rows' scroll list "fortView" and the way back.
    engine::RectTransform& pageRect = kit::PopLayer(scene, context.CanvasTransform(), "shop");
    GameObject* page = pageRect.GetGameObject();
    engine::RectTransform& backdrop = UiChild(scene, pageRect, "panel", {730.0f, 1250.0f}, {0.0f, 0.0f});
    AddImage(backdrop, {0.17f, 0.19f, 0.28f, 0.97f}, 30.0f);
    engine::Text& title = kit::KeyText(pageRect, MainLayout::kShopTitle.name.data(), "Shop", 56, MainLayout::kShopTitle.position,
                                       MainLayout::kShopTitle.size, {1.0f, 1.0f, 1.0f, 1.0f});
    MainLayout::kShopTitle.ApplyTo(*title.GetGameObject()->GetComponent<engine::RectTransform>());
    AssembleFortView(context, pageRect);
    // The offset 0 is only a start value, since the layout's place for the back button is applied
    // on the next line.
    GameObject* back = kit::PopButton(pageRect, MainLayout::kShopBack.name.data(), "Back", owner, std::move(onBack), 0.0f);
    MainLayout::kShopBack.ApplyTo(*back->GetComponent<engine::RectTransform>());
    page->SetActive(false);
    return page;
}

// The component sits on a holder that stays active, and only the pop below it is switched off. The
// offer can therefore go on working while its pop is closed.
FortLevelUp* AssembleLevelUpPop(SceneContext& context) {
    Scene& scene = context.scene;
    engine::RectTransform& offerHolder = engine::RectTransform::Create(scene, "FortLevelUp", context.CanvasTransform());
    offerHolder.Stretch();
    GameObject* offerObject = offerHolder.GetGameObject();
    auto* offer = offerObject->AddComponent<FortLevelUp>();
    engine::Handle<FortLevelUp> self(offer);
    engine::RectTransform& offerRect = kit::PopLayer(scene, offerObject->GetTransform(), "fortLevelUpPop");
    GameObject* offerPop = offerRect.GetGameObject();
    AssembleOfferFigures(scene, offerRect, *offer);
    // The close button is the cross at the panel's top right; the two offers share the bottom.
    GameObject* close = kit::PopButton(offerRect, "closeBtn", "Close", *offer, [self] {
        if (FortLevelUp* o = self.Get()) o->ClosePop();
    }, 0.0f);
    // PopButton makes an ordinary captioned button at the bottom; the next lines turn it into the
    // corner cross by changing its picture, size and place and hiding the caption.
    kit::SetFace(*close, "close");
    close->GetComponent<engine::RectTransform>()->SetSizeDelta({76.0f, 76.0f});
    // Counted from the pop, not the panel. The panel's corner is at 330 and 60 + 350 = 410, and
    // the cross reaches 338 and 418, so it overlaps by 8 as on the sell pop.
    close->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300.0f, 380.0f});
    if (engine::Transform* caption = close->GetTransform()->Find("Text")) caption->GetGameObject()->SetActive(false);
    // The level is read from the offer when the button is pressed, not when it is built, so one
    // button serves every offer. The "5" goes only into the caption; OnDiamondBtn receives just
    // the level, so changing this text does not change what that method does.
    GameObject* diamond = kit::PopButton(offerRect, "diamondBtn", "DiamondCost", *offer, [self] {
        if (FortLevelUp* o = self.Get()) o->OnDiamondBtn(o->offeredLevel);
    }, -150.0f, {"5"});
    GameObject* video = kit::PopButton(offerRect, "adBtn", "WatchVideo", *offer, [self] {
        if (FortLevelUp* o = self.Get()) o->OnAdBtn(o->offeredLevel);
    }, 150.0f);
    // Around -150 and 150 a width of 270 gives -285 to -15 and 15 to 285: 30 between the two
    // offers, and both inside the panel's 660.
    for (GameObject* button : {diamond, video}) button->GetComponent<engine::RectTransform>()->SetSizeDelta({270.0f, 96.0f});
    kit::SetFace(*diamond, "btnBlue", "diamond");
    kit::SetFace(*video, "btnGreen", "video");
    offerPop->SetActive(false);
    offer->fortLevelUpPop = offerPop;
    return offer;
}

// Creates what the later steps build on: the fort templates, the board with its slots, the locks
// and finally the shop object. It is meant to run once, since each call would create a second set
// of these objects.
void AssembleBoard(SceneContext& context) {
    Scene& scene = context.scene;
    // The templates, the spawner and the board, in that order: the board's restore before
    // its first frame needs the other two ready.
    auto* holder = scene.CreateGameObject("FortManager3D")->AddComponent<FortManager3D>();
    // Levels count from 1 and the list from 0, so the path of level n is entry n - 1.
    for (int level = 1; level <= kFortLevelCount; ++level)
        holder->forts.push_back(FortTemplates::PathOf(level));
    GameObject* spawner = scene.CreateGameObject("FortGenerate3D");
    spawner->AddComponent<FortGenerate3D>();
    AddWipeKey(*spawner);

    GameObject* boardObject = scene.CreateGameObject("Plantform3D");
    auto* board = boardObject->AddComponent<Plantform3D>();
    board->fullAlarm = board_pops::kFullAlarmTemplate;
    // Keep this ascending: AssembleSlot appends to the board's lists, and the order of the calls
    // is what ties an entry to its slot.
    for (int i = 0; i < BoardLayout::kSlotCount; ++i) AssembleSlot(scene, boardObject, i, *board);
    AssembleFloor(scene);

    AssembleFortLvPanel(scene, context.CanvasTransform());
    // The locks are in place (and "UnlockingBase" seeded) before anything that buys exists.
    board_pops::AssembleLockedBases(context, *board);
    // Created last and kept in the context, where AssembleQuickBuy and AssembleLevelUpOffer look
    // for it.
    context.shop = scene.CreateGameObject("ShootShop3D")->AddComponent<ShootShop3D>();
}

void AssembleQuickBuy(SceneContext& context) {
    Scene& scene = context.scene;
    ShootShop3D* shop = context.shop.Get();
    // Everything below hangs on the shop object, so without it no buttons and no shop page are
    // made, and AssembleUpgradePage in turn finds no page.
    if (!shop) return;
    GameObject* shopObject = shop->GetGameObject();
    Child(scene, shopObject, "tank");
    Child(scene, shopObject, "buy");

    // The two buttons stand on the board's near edge, left and right of the middle (world +x
    // is the screen's left).
    GameObject* buy = Button(scene, shopObject, "ShootShopBuy_Button", {4.2f, 0.0f, 9.6f + BoardLayout::kBoardZ}, {0.35f, 0.75f, 0.3f, 1.0f});
    auto* buyButton = buy->AddComponent<ShootShopBuy_Button>();
    context.buyButton = buy;
    // The name is the one Button gives its mesh child. The result of Find is used at once, so
    // renaming that child means changing this line as well.
    buyButton->BuyBtn = buy->GetTransform()->Find("BuyBtn")->GetGameObject();
    buyButton->tank = Child(scene, buy, "tank");
    shop->coinText = Label(context, buy, "curPrice", {0.0f, kButtonSize.y + 0.6f, 0.3f}, "", 36);
    // A gold coin left of the price, facing the camera as the label does.
    GameObject* coin = Child(scene, shop->coinText.Get(), "coinIcon");
    // A quarter turn about x tips the thin cylinder up from lying flat, so its round face and not
    // its rim looks along the label's viewing direction.
    coin->GetTransform()->SetLocalRotation(glm::quat(glm::vec3(glm::radians(90.0f), 0.0f, 0.0f)));
    CombatArt::AttachMesh(*coin, std::make_shared<engine::Mesh>(engine::Mesh::Cylinder(0.2f, 0.06f, 20)), true,
                          {1.0f, 0.78f, 0.15f, 1.0f});
    shop->coinIcon = coin;
    // As high as the price but 0.9 further back on the board (-0.6 against 0.3), so the two texts
    // form separate lines.
    shop->buyBtnLabel = Label(context, buy, "BuyBtnText", {0.0f, kButtonSize.y + 0.6f, -0.6f}, "", 40);
    // Mirror image of the buy button. Each is 3.6 wide, so they cover 2.4 to 6.0 on either side
    // and leave 4.8 free in the middle.
    GameObject* shopButton =
        Button(scene, shopObject, "ShootShopShop_Button", {-4.2f, 0.0f, 9.6f + BoardLayout::kBoardZ}, {0.3f, 0.5f, 0.85f, 1.0f});
    shopButton->AddComponent<ShootShopShop_Button>();
    // This caption never depends on the game's state here, so a key is enough; the price and buy
    // labels start empty and are handed to the shop to fill.
    Label(context, shopButton, "ShopText", {0.0f, kButtonSize.y + 0.6f, 0.3f}, "", 36)->AddComponent<UIText>()->SetKey("Shop");

    GameObject* page = AssembleShopPage(context, *shop, [shop = context.shop] {
        if (ShootShop3D* s = shop.Get()) s->OnShopBackBtn();
    });
    shop->shop = page;
    // AssembleUpgradePage takes the page from here, so this has to be set before
    // AssembleLevelUpOffer runs.
    context.shopPage = page;
}

void AssembleLevelUpOffer(SceneContext& context) {
    Scene& scene = context.scene;
    // Copies the handle as it is now, so the free coin pop must already be in the context; one
    // stored there later would not reach the shop.
    if (ShootShop3D* shop = context.shop.Get()) shop->FreeCoinPop = context.freeCoinPop;

    AssembleLevelUpPop(context);
    // ShopChange gets its own object on the canvas, apart from the shop page, so hiding the page
    // does not make the component inactive.
    auto* upgrades = scene.CreateGameObject("ShopChange", context.CanvasTransform())->AddComponent<ShopChange>();
    AssembleUpgradePage(context, *upgrades);
    context.shopChange = upgrades;
    AssembleTrash(context);
    board_pops::AssembleUnlockPop(context);
}

}  // namespace bulwark
