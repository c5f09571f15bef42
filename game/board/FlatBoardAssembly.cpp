/*
 * Builds the flat board's objects in code: first the templates for forts and balls, then the
 * canvas with its field, slots, shop and pops. RegisterFlatBoardTemplates stores one builder per
 * template name. The board and the weapons refer to templates by those names, so both sides take
 * them from the constants below. AssembleFlatBoard lays out the scene and links its parts by
 * pointer or handle, creating the spawner before the board that the spawner looks up later. Forts
 * are built one unit across and get their size on the canvas from the scale FortGenerate gives
 * them.
 */
#include "game/board/FlatBoardAssembly.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Icons.h"
#include "game/board/BoardAssembly.h"
#include "game/board/FortGenerate.h"
#include "game/board/FortReset.h"
#include "game/board/FortTemplates.h"
#include "game/board/Plantform.h"
#include "game/board/ShootShop.h"
#include "game/board/ShopManager.h"
#include "game/board/TankMerge.h"
#include "game/board/TrashPop.h"
#include "game/combat/Ball.h"
#include "game/combat/BallAtk.h"
#include "game/combat/ShootBall.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"
#include "game/foundation/devpanels/WipeKey.h"

#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;
using kit::AddImage;
using kit::AddText;
using kit::UiChild;

constexpr const char* kFortPrefix = "FlatBoard/fort";
constexpr const char* kBallTemplate = "FlatBoard/Ball";
constexpr float kSlotSize = 140.0f;
// Slots 140 wide and 142 apart leave 2 units between neighbours; five of them span 4 * 142 + 140 =
// 708, which fits the board's width of 750.
constexpr float kSlotStep = 142.0f;
constexpr float kFlatBallPush = 25.0f;

// Where each slot stands on the canvas: the two parking rows low, the shooting row above
// them with its two outer slots (13 on the right, 14 on the left) at the ends.
glm::vec2 SlotPosition(int index) {
    if (index < Plantform::kFirstShootingSlot) {
        // Index 7 gives row 1 and column 2, so x = 142 * 0 = 0 and y = -60 - 160 = -220; index 0
        // stands at (-284, -60).
        const int row = index / 5, column = index % 5;
        return {kSlotStep * static_cast<float>(column - 2), -60.0f - 160.0f * static_cast<float>(row)};
    }
    // In the order of slots 10 to 14: slot 13 takes 2 and stands at x = 284, slot 14 takes -2 and
    // stands at x = -284. A further shooting slot without its own entry here would get 0 and land
    // on slot 11.
    static constexpr float kShootingX[Plantform::kShootingSlots] = {-1.0f, 0.0f, 1.0f, 2.0f, -2.0f};
    return {kSlotStep * kShootingX[index - Plantform::kFirstShootingSlot], 170.0f};
}

// The 1 by 1 size makes the local scale equal to the size on the canvas: with FortGenerate's scale
// of 130 the fort is 130 units across, and a larger size here would multiply that.
GameObject* BuildFort(engine::Scene& scene, int level) {
    RectTransform& rect = RectTransform::Create(scene, "fort" + std::to_string(level), nullptr);
    rect.SetSizeDelta({1.0f, 1.0f});
    auto* image = rect.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = art::FortIconName(level);
    image->preserveAspect = true;
    GameObject* fort = rect.GetGameObject();
    auto* merge = fort->AddComponent<TankMerge>();
    RectTransform& model = UiChild(scene, rect, "RealTank", {1.0f, 1.0f});
    auto* weapon = model.GetGameObject()->AddComponent<ShootBall>();
    weapon->ball = kBallTemplate;
    // The canvas is a plane a few world units across: a slow push keeps the balls in sight
    // over the field instead of gone in a frame.
    weapon->shootSpeed = kFlatBallPush;
    weapon->fortLv = level;
    // A level without weapon data is still built; its weapon then keeps ShootBall's own default
    // rate and attack.
    if (const auto data = FortTemplates::WeaponOf(FortTemplates::PathOf(level))) {
        weapon->shootRate = data->shootRate;
        weapon->shootAtack = data->shootAtack;
    }
    // Offsets inside the fort are fractions of its size: 0.5 up is the top edge, 75 units from the
    // centre at a scale of 150.
    UiChild(scene, model, "generatePos", {0.0f, 0.0f}, {0.0f, 0.5f});
    model.GetGameObject()->AddComponent<FortReset>()->tankMerge = merge;
    merge->shootBall = weapon;
    return fort;
}

GameObject* BuildBall(engine::Scene& scene) {
    RectTransform& rect = RectTransform::Create(scene, "Ball", nullptr);
    rect.SetSizeDelta({18.0f, 18.0f});
    // Neither the ball nor its trail is a raycast target, so a ball passing over a control does
    // not take the tap meant for it.
    AddImage(rect, {1.0f, 0.85f, 0.3f, 1.0f}, 9.0f).raycastTarget = false;
    // The speed-up trail: a wider glow, shown only while the quick buy's speed-up runs.
    RectTransform& trail = UiChild(scene, rect, "speed", {30.0f, 44.0f}, {0.0f, -10.0f});
    AddImage(trail, {1.0f, 0.5f, 0.2f, 0.55f}, 15.0f).raycastTarget = false;
    trail.GetGameObject()->SetActive(false);
    GameObject* go = rect.GetGameObject();
    auto* body = go->AddComponent<engine::Rigidbody>();
    // With gravity on, a ball would drop down the canvas instead of keeping the course its weapon
    // gave it.
    body->useGravity = false;
    go->AddComponent<BallAtk>();
    go->AddComponent<Ball>();
    return go;
}

// The quick buy's button: the offered fort's icon, the coin and the price.
void AssembleQuickBuy(SceneContext& context, RectTransform& canvas, ShootShop& shop) {
    engine::Scene& scene = context.scene;
    // The listeners hold a handle instead of the reference, so a tap that arrives after the shop
    // is destroyed finds null and does nothing.
    engine::Handle<ShootShop> handle(&shop);
    RectTransform& buy = UiChild(scene, canvas, "buy", {260.0f, 120.0f}, {0.0f, -470.0f});
    kit::Sprite(buy, "btnGreen", true);
    buy.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&shop, [handle] {
        if (ShootShop* s = handle.Get()) s->OnBuyBtn();
    });
    RectTransform& tank = UiChild(scene, buy, "tank", {90.0f, 90.0f}, {-78.0f, 4.0f});
    // Created without a picture, as the price below is created without text: the offered level is
    // not known while the button is built.
    kit::Sprite(tank, nullptr).preserveAspect = true;
    RectTransform& coin = UiChild(scene, buy, "Gold", {40.0f, 40.0f}, {0.0f, 4.0f});
    kit::Sprite(coin, "coin").preserveAspect = true;
    RectTransform& price = UiChild(scene, buy, "price", {130.0f, 60.0f}, {78.0f, 4.0f});
    AddText(price, "", 36, {1.0f, 1.0f, 1.0f, 1.0f});
    shop.buy = buy.GetGameObject();

    RectTransform& open = kit::FaceButton(canvas, "shopBtn", "btnBlue", nullptr, "Shop", {180.0f, 110.0f}, {260.0f, -470.0f}, shop,
                                          [handle] {
                                              if (ShootShop* s = handle.Get()) s->OnShopBtn();
                                          });
    (void)open;
    shop.shop = AssembleShopPage(context, shop, [handle] {
        if (ShootShop* s = handle.Get()) s->OnShopBackBtn();
    });
}

}  // namespace

void RegisterFlatBoardTemplates(engine::Templates& templates) {
    // The lambda copies level, because the builder runs after the loop variable is gone. Levels
    // start at 1 and include kLevelCount, matching the names AssembleFlatBoard hands to the board.
    for (int level = 1; level <= fort::kLevelCount; ++level)
        templates.Register(kFortPrefix + std::to_string(level), [level](engine::Scene& scene) { return BuildFort(scene, level); });
    templates.Register(kBallTemplate, BuildBall);
}

void AssembleFlatBoard(SceneContext& context) {
    engine::Scene& scene = context.scene;
    RectTransform* canvas = context.canvas.Get();
    // Without a canvas nothing is created, not even the spawner or the shop, which do not sit on
    // it.
    if (!canvas) return;

    // The field the balls fly over, above the board and under the balances of the top bar.
    RectTransform& field = UiChild(scene, *canvas, "field", {720.0f, 440.0f}, {0.0f, 400.0f});
    AddImage(field, {0.16f, 0.3f, 0.2f, 1.0f}, 24.0f).raycastTarget = false;
    // The field covers y 180 to 620, while the shooting slots reach up to 170 + 70 = 240. As first
    // sibling it is drawn behind the rest of the canvas, so the slots stay visible where the two
    // overlap.
    field.GetGameObject()->GetTransform()->SetAsFirstSibling();
    // The balls fly inside the field, clipped at its edges.
    field.GetGameObject()->AddComponent<engine::RectMask2D>();
    // A child of zero size at the field's centre: what is parented here comes under the field's
    // mask.
    UiChild(scene, field, "BallParent", {0.0f, 0.0f});

    GameObject* spawner = scene.CreateGameObject("FortGenerate");
    spawner->AddComponent<FortGenerate>();
    AddWipeKey(*spawner);
    RectTransform& boardRect = UiChild(scene, *canvas, "Plantform", {750.0f, 600.0f}, {0.0f, 0.0f});
    auto* board = boardRect.GetGameObject()->AddComponent<Plantform>();
    // Template names go in by level, so forts[0] is level 1 and the index is the level minus one.
    for (int level = 1; level <= fort::kLevelCount; ++level) board->forts.push_back(kFortPrefix + std::to_string(level));
    for (int i = 0; i < Plantform::kSlotCount; ++i) {
        // The name is more than a label: FortGenerate finds a shooting fort's offset by comparing
        // it with "plantform10" to "plantform14". The loop order counts too, as a slot's place in
        // plantforms is its index.
        RectTransform& slot = UiChild(scene, boardRect, "plantform" + std::to_string(i), {kSlotSize, kSlotSize}, SlotPosition(i));
        slot.GetGameObject()->SetTag("plantform");
        const bool shooting = Plantform::IsShootingSlot(i);
        AddImage(slot, shooting ? glm::vec4{0.55f, 0.36f, 0.22f, 1.0f} : glm::vec4{0.3f, 0.33f, 0.42f, 1.0f}, 22.0f);
        board->plantforms.emplace_back(slot.GetGameObject());
    }
    // The captions of the two groups, under the slots and taking no taps.
    kit::KeyText(*canvas, "shootCaption", "FlatShootRow", 28, {0.0f, 262.0f}, {700.0f, 40.0f}, {1.0f, 0.9f, 0.7f, 1.0f});
    // Centred at y 36 and 40 high, this caption fits between the rows: the parking slots end at
    // -60 + 70 = 10 and the shooting slots begin at 170 - 70 = 100.
    kit::KeyText(*canvas, "parkCaption", "FlatParkRow", 28, {0.0f, 36.0f}, {700.0f, 40.0f}, {0.85f, 0.88f, 1.0f, 1.0f});

    RectTransform& can = UiChild(scene, *canvas, "trashcan", {130.0f, 130.0f}, {-270.0f, -470.0f});
    kit::Sprite(can, "trash", true).preserveAspect = true;
    // This one belongs to the scene and has no tankMerge set here, whereas those in the fort
    // templates each point to their own fort.
    scene.CreateGameObject("FortReset")->AddComponent<FortReset>();

    auto* shop = scene.CreateGameObject("ShootShop")->AddComponent<ShootShop>();
    AssembleQuickBuy(context, *canvas, *shop);
    board->sellPop = AssembleSellPop(context);
    AssembleLevelUpPop(context);
}

}  // namespace bulwark
