#include "game/board/BoardAssembly.h"
#include "game/foundation/TargetLight.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMeshes.h"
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
#include "game/board/TrashPop.h"
#include "game/board/TrushCan.h"
#include "game/combat/CombatArt.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"

#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;
using kit::AddImage;
using kit::AddText;
using kit::Child;
using kit::UiChild;

constexpr glm::vec3 kButtonSize{3.6f, 0.8f, 2.4f};

BoardMeshes& Meshes() { return engine::Engine::Current()->Get<BoardMeshes>(); }

GameObject* AssembleFloor(Scene& scene) {
    GameObject* floor = scene.CreateGameObject("floor");
    floor->SetTag("floor");
    floor->GetTransform()->SetPosition(BoardLayout::kFloorCentre);
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->size = BoardLayout::kFloorSize;
    box->center = {0.0f, -BoardLayout::kFloorSize.y * 0.5f, 0.0f};
    // Drawn a little below the tiles' top faces so they never fight for the same depth.
    GameObject* ground = Child(scene, floor, "ground");
    ground->GetTransform()->SetLocalPosition({0.0f, -0.02f, 0.0f});
    BoardMeshes::Show(*ground, Meshes().Floor());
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
    ring->GetTransform()->SetLocalScale(glm::vec3(1.0f / TargetLight::kRestScale));
    BoardMeshes::Show(*ring, Meshes().Ring(), {1.0f, 0.9f, 0.3f, 1.0f});
    light->AddComponent<TargetLight>();
    light->SetActive(false);
    GameObject* effect = Child(scene, slot, "doubleEffect");
    effect->GetTransform()->SetLocalPosition({0.0f, 0.12f, 0.0f});
    effect->GetTransform()->SetLocalScale({0.85f, 1.0f, 0.85f});
    BoardMeshes::Show(*effect, Meshes().Ring(), {0.3f, 0.8f, 1.0f, 1.0f});
    effect->SetActive(false);

    board.plantforms.emplace_back(slot);
    board.targetLight.emplace_back(light);
    board.doubleEffects.emplace_back(effect);
    return slot;
}

void AssembleFortLvPanel(Scene& scene, engine::Transform* canvas) {
    engine::RectTransform& panelRect = engine::RectTransform::Create(scene, "FortLvPanel", canvas);
    panelRect.Stretch();
    auto* panel = panelRect.GetGameObject()->AddComponent<FortLvPanel>();

    engine::RectTransform& labels = UiChild(scene, panelRect, "LvTexts", {0.0f, 0.0f});
    labels.Stretch();
    engine::RectTransform& label = UiChild(scene, labels, "LvText", {40.0f, 32.0f});
    AddImage(label, {0.1f, 0.1f, 0.15f, 0.75f}, 10.0f).raycastTarget = false;
    engine::RectTransform& lv = UiChild(scene, label, "Lv", {0.0f, 0.0f});
    lv.Stretch();
    AddText(lv, "", 24, {1.0f, 1.0f, 1.0f, 1.0f});
    label.GetGameObject()->SetActive(false);
    panel->lvTextTemplete = label.GetGameObject();

    engine::RectTransform& buttons = UiChild(scene, panelRect, "JiesuoBtns", {0.0f, 0.0f});
    buttons.Stretch();
    engine::RectTransform& button = UiChild(scene, buttons, "JiesuoBtn", {84.0f, 84.0f});
    AddImage(button, {0.95f, 0.7f, 0.15f, 1.0f}, 42.0f);
    button.GetGameObject()->AddComponent<engine::Button>();
    engine::RectTransform& plus = UiChild(scene, button, "Text", {0.0f, 0.0f});
    plus.Stretch();
    AddText(plus, "+", 56, {1.0f, 1.0f, 1.0f, 1.0f});
    button.GetGameObject()->SetActive(false);
    panel->btnRect = button.GetGameObject();

    // World markers over the two lockable bases.
    GameObject* click = scene.CreateGameObject("Click");
    click->GetTransform()->SetPosition(BoardLayout::SlotPosition(13) + BoardLayout::kMarkerLift);
    GameObject* click1 = scene.CreateGameObject("Click1");
    click1->GetTransform()->SetPosition(BoardLayout::SlotPosition(14) + BoardLayout::kMarkerLift);
    panel->Click = click;
    panel->Click1 = click1;
}

GameObject* Button(Scene& scene, GameObject* parent, const char* name, const glm::vec3& at, const glm::vec4& color) {
    GameObject* go = Child(scene, parent, name);
    go->GetTransform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = kButtonSize;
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
    if (!canvas) return;
    auto* canvasRect = canvas->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!canvasRect) return;

    // Bottom middle, between the quick buy's two buttons.
    engine::RectTransform& can = UiChild(scene, *canvasRect, "lajitong", {150.0f, 150.0f});
    can.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    can.SetAnchoredPosition({0.0f, 150.0f});
    AddImage(can, TrushCan::kCanColor, 30.0f);
    engine::RectTransform& lid = UiChild(scene, can, "lid", {120.0f, 120.0f});
    AddImage(lid, TrushCan::kLidNormal, 24.0f).raycastTarget = false;
    engine::RectTransform& sign = UiChild(scene, lid, "Text", {0.0f, 0.0f});
    sign.Stretch();
    AddText(sign, "×", 72, {0.85f, 0.1f, 0.1f, 1.0f});
    auto* trashCan = can.GetGameObject()->AddComponent<TrushCan>();
    can.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));

    engine::RectTransform& popRect = kit::PopLayer(scene, canvas, "trashcanPop");
    GameObject* popObject = popRect.GetGameObject();
    popObject->SetActive(false);
    auto* pop = popObject->AddComponent<TrashPop>();
    engine::Handle<TrashPop> self(pop);
    engine::RectTransform& panel = UiChild(scene, popRect, "trashPop", {560.0f, 640.0f});
    AddImage(panel, {0.2f, 0.22f, 0.3f, 1.0f}, 28.0f);
    kit::KeyText(panel, "title", "SellFort", 44, {0.0f, 250.0f}, {520.0f, 70.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::RectTransform& picture = UiChild(scene, panel, "fort", {180.0f, 180.0f}, {0.0f, 90.0f});
    pop->fort = &AddImage(picture, {0.35f, 0.75f, 0.3f, 1.0f}, 90.0f);
    // The level stands under the fort's picture, clear of it.
    engine::RectTransform& level = UiChild(scene, picture, "Lv", {180.0f, 48.0f}, {0.0f, -92.0f});
    pop->fortLv = &AddText(level, "", 36, {1.0f, 1.0f, 1.0f, 1.0f});
    kit::KeyText(panel, "sellFor", "SellFor", 32, {0.0f, -60.0f}, {520.0f, 50.0f}, {0.85f, 0.85f, 0.9f, 1.0f});
    engine::RectTransform& price = UiChild(scene, panel, "gold", {400.0f, 70.0f}, {0.0f, -115.0f});
    pop->gold = &AddText(price, "", 52, {0.97f, 0.85f, 0.3f, 1.0f});
    pop->confirm = kit::PopButton(panel, "confirm", "Sell", *pop, [self] {
        if (TrashPop* p = self.Get()) p->OnConfirm();
    }, 130.0f);
    pop->cancle = kit::PopButton(panel, "cancle", "Keep", *pop, [self] {
        if (TrashPop* p = self.Get()) p->OnCancel();
    }, -130.0f);
    // The corner cross reads as "close" to a player, so it keeps the fort as "cancle" does.
    engine::RectTransform& backRect = UiChild(scene, panel, "back", {64.0f, 64.0f}, {240.0f, 280.0f});
    AddImage(backRect, {0.5f, 0.5f, 0.55f, 1.0f}, 32.0f);
    backRect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(pop, [self] {
        if (TrashPop* p = self.Get()) p->OnCancel();
    });
    engine::RectTransform& backSign = UiChild(scene, backRect, "Text", {0.0f, 0.0f});
    backSign.Stretch();
    AddText(backSign, "×", 44, {1.0f, 1.0f, 1.0f, 1.0f});
    pop->back = backRect.GetGameObject();
    pop->trashPop = panel.GetGameObject();
    trashCan->sellPop = popObject;
}

}  // namespace

void AssembleBoard(SceneContext& context) {
    Scene& scene = context.scene;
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

    AssembleFortLvPanel(scene, context.CanvasTransform());
    context.shop = scene.CreateGameObject("ShootShop3D")->AddComponent<ShootShop3D>();
}

void AssembleQuickBuy(SceneContext& context) {
    Scene& scene = context.scene;
    ShootShop3D* shop = context.shop.Get();
    if (!shop) return;
    GameObject* shopObject = shop->GetGameObject();
    Child(scene, shopObject, "tank");
    Child(scene, shopObject, "buy");

    // The two buttons stand on the board's near edge, left and right of the middle (world +x
    // is the screen's left).
    GameObject* buy = Button(scene, shopObject, "ShootShopBuy_Button", {4.2f, 0.0f, 9.6f + BoardLayout::kBoardZ}, {0.35f, 0.75f, 0.3f, 1.0f});
    auto* buyButton = buy->AddComponent<ShootShopBuy_Button>();
    context.buyButton = buy;
    buyButton->BuyBtn = buy->GetTransform()->Find("BuyBtn")->GetGameObject();
    buyButton->tank = Child(scene, buy, "tank");
    shop->coinText = Label(context, buy, "curPrice", {0.0f, kButtonSize.y + 0.6f, 0.3f}, "", 36);
    // A gold coin left of the price, facing the camera as the label does.
    GameObject* coin = Child(scene, shop->coinText.Get(), "coinIcon");
    coin->GetTransform()->SetLocalRotation(glm::quat(glm::vec3(glm::radians(90.0f), 0.0f, 0.0f)));
    CombatArt::AttachMesh(*coin, std::make_shared<engine::Mesh>(engine::Mesh::Cylinder(0.2f, 0.06f, 20)), true,
                          {1.0f, 0.78f, 0.15f, 1.0f});
    shop->coinIcon = coin;
    shop->buyBtnLabel = Label(context, buy, "BuyBtnText", {0.0f, kButtonSize.y + 0.6f, -0.6f}, "", 40);
    GameObject* shopButton =
        Button(scene, shopObject, "ShootShopShop_Button", {-4.2f, 0.0f, 9.6f + BoardLayout::kBoardZ}, {0.3f, 0.5f, 0.85f, 1.0f});
    shopButton->AddComponent<ShootShopShop_Button>();
    Label(context, shopButton, "ShopText", {0.0f, kButtonSize.y + 0.6f, 0.3f}, "", 36)->AddComponent<UIText>()->SetKey("Shop");

    // The shop page: until its rows exist it holds its title and the way back to the game.
    engine::RectTransform& pageRect = kit::PopLayer(scene, context.CanvasTransform(), "shop");
    GameObject* page = pageRect.GetGameObject();
    kit::KeyText(pageRect, "title", "Shop", 56, {0.0f, 420.0f}, {600.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    kit::PopButton(pageRect, "backBtn", "Back", *shop, [shop = context.shop] {
        if (ShootShop3D* s = shop.Get()) s->OnShopBackBtn();
    }, 0.0f);
    page->SetActive(false);
    shop->shop = page;
    context.shopPage = page;
}

void AssembleLevelUpOffer(SceneContext& context) {
    Scene& scene = context.scene;
    if (ShootShop3D* shop = context.shop.Get()) shop->FreeCoinPop = context.freeCoinPop;

    engine::RectTransform& offerHolder = engine::RectTransform::Create(scene, "FortLevelUp", context.CanvasTransform());
    offerHolder.Stretch();
    GameObject* offerObject = offerHolder.GetGameObject();
    auto* offer = offerObject->AddComponent<FortLevelUp>();
    engine::Handle<FortLevelUp> self(offer);
    engine::RectTransform& offerRect = kit::PopLayer(scene, offerObject->GetTransform(), "fortLevelUpPop");
    GameObject* offerPop = offerRect.GetGameObject();
    kit::PopButton(offerRect, "closeBtn", "Close", *offer, [self] {
        if (FortLevelUp* o = self.Get()) o->ClosePop();
    }, -220.0f);
    kit::PopButton(offerRect, "diamondBtn", "DiamondCost", *offer, [self] {
        if (FortLevelUp* o = self.Get()) o->OnDiamondBtn(o->lastLevel);
    }, 0.0f, {"5"});
    kit::PopButton(offerRect, "adBtn", "WatchVideo", *offer, [self] {
        if (FortLevelUp* o = self.Get()) o->OnAdBtn(o->lastLevel);
    }, 220.0f);
    offerPop->SetActive(false);
    offer->fortLevelUpPop = offerPop;
    scene.CreateGameObject("ShopChange", context.CanvasTransform())->AddComponent<ShopChange>();
    AssembleTrash(context);
}

}  // namespace bulwark
