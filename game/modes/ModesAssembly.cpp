/*
 * Builds the battle, invitation and holiday event objects of a scene in code and wires them to
 * their controllers. AssembleModes is the entry: with a canvas it makes the battle's templates,
 * entry buttons, 3-D field, screen and pops, then the holiday event. The steps depend on order,
 * because later ones find earlier objects by name and because creation order among siblings sets
 * what is drawn on top. Most screens are built once, hidden, and handed over as handles for the
 * controllers to switch on.
 */
#include "game/modes/ModesAssembly.h"

#include "engine/core/Scene.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/TextMesh.h"
#include "game/art/BrickArt.h"
#include "game/combat/BrickTemplates.h"
#include "game/combat/CombatArt.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/Pool.h"
#include "game/modes/BattleAlarm.h"
#include "game/modes/BattleAnima.h"
#include "game/modes/BattleBrick.h"
#include "game/modes/BattleBrickGenerate.h"
#include "game/modes/BattleCircle.h"
#include "game/modes/BattleEndTrigger.h"
#include "game/modes/BattleFort.h"
#include "game/modes/BattleLoading.h"
#include "game/modes/BattleRank.h"
#include "game/modes/BattleSettle.h"
#include "game/modes/BattleTargeting.h"
#include "game/modes/BattleTargetingSelf.h"
#include "game/modes/BattleUnlockAnima.h"
#include "game/modes/BettleSettleMask.h"
#include "game/modes/Gauntlet.h"
#include "game/modes/PKSlider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/modes/Battle.h"
#include "game/modes/GuoQing.h"
#include "game/scenes/SceneContext.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <memory>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;

// Creates the event's button, counter and result pop under one stretched holder and stores them in
// the GuoQing component, whose methods do nothing visible until these handles are filled.
void AssembleGuoQing(SceneContext& context) {
    engine::RectTransform& holder = engine::RectTransform::Create(context.scene, "GuoQing", context.CanvasTransform());
    // Under the pops of the board and the shop, which cover it while they are open.
    if (GameObject* firstPop = context.shopPage.Get())
        holder.GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
    holder.Stretch();
    auto* event = holder.GetGameObject()->AddComponent<GuoQing>();

    // The event's button, top left beside the far end of the field.
    auto& button = engine::RectTransform::Create("guoqing", holder);
    // Position and size come from MainLayout, so moving the button is done there and not here.
    MainLayout::kGuoQingButton.ApplyTo(button);
    auto* face = button.GetGameObject()->AddComponent<engine::Image>();
    face->sprite = "btnRed";
    // The listeners hold a handle instead of the raw pointer; after the component is gone a press
    // finds null and does nothing.
    engine::Handle<GuoQing> owner(event);
    button.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([owner] {
        if (GuoQing* e = owner.Get()) e->OnGuoQingBtn();
    });
    auto& lantern = engine::RectTransform::Create("icon", button);
    lantern.SetSizeDelta({58.0f, 58.0f});
    lantern.SetAnchoredPosition({0.0f, 16.0f});
    auto* star = lantern.GetGameObject()->AddComponent<engine::Image>();
    star->sprite = "star";
    // The decoration takes no pointer hits, leaving the press to the button's own face.
    star->raycastTarget = false;
    kit::KeyText(button, "Text", "GuoQingBtn", 24, {0.0f, -32.0f}, {110.0f, 36.0f}, {1.0f, 0.95f, 0.7f, 1.0f});
    // The button is left active: GuoQing::Start sets its visibility from the stored key.
    event->guoqing = button.GetGameObject();

    // The "+N" counter with its star, in the button's room while the event runs.
    engine::Text& counter = kit::KeyText(holder, "starNumber", nullptr, 52, {0.0f, 0.0f},
                                         MainLayout::kGuoQingCounter.size, {1.0f, 0.86f, 0.25f, 1.0f});
    auto* counterRect = counter.GetGameObject()->GetComponent<engine::RectTransform>();
    // Replaces the zero position given at creation. No text key is passed for the counter either,
    // because GuoQing writes its "+N" at run time.
    MainLayout::kGuoQingCounter.ApplyTo(*counterRect);
    counter.alignment = engine::TextAnchor::MiddleLeft;
    auto& counterStar = engine::RectTransform::Create("star", *counterRect);
    // Anchored to the middle of the counter's left edge, so the star stays beside the beginning of
    // the left-aligned number whatever the counter's width.
    counterStar.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    counterStar.SetSizeDelta({60.0f, 60.0f});
    counterStar.SetAnchoredPosition({-32.0f, 0.0f});
    auto* counterIcon = counterStar.GetGameObject()->AddComponent<engine::Image>();
    counterIcon->sprite = "diamond";
    counterIcon->raycastTarget = false;
    // Hidden until ShowHideStarText(true).
    counter.GetGameObject()->SetActive(false);
    event->starNumber = &counter;

    // The result pop: a panel in the middle, with the stars won and a close button.
    auto& pop = engine::RectTransform::Create("pop", holder);
    pop.SetSizeDelta({600.0f, 460.0f});
    pop.SetAnchoredPosition({0.0f, 120.0f});
    auto* panel = pop.GetGameObject()->AddComponent<engine::Image>();
    panel->sprite = "panel";
    kit::KeyText(pop, "title", "GuoQingTitle", 52, {0.0f, 160.0f}, {560.0f, 80.0f}, {0.86f, 0.2f, 0.14f, 1.0f});
    kit::KeyText(pop, "subtitle", "GuoQingStars", 34, {0.0f, 80.0f}, {560.0f, 60.0f}, {0.42f, 0.26f, 0.12f, 1.0f}).outline = false;
    auto& starIcon = engine::RectTransform::Create("star", pop);
    starIcon.SetSizeDelta({96.0f, 96.0f});
    starIcon.SetAnchoredPosition({-90.0f, -10.0f});
    auto* popStar = starIcon.GetGameObject()->AddComponent<engine::Image>();
    popStar->sprite = "diamond";
    popStar->raycastTarget = false;
    engine::Text& number = kit::KeyText(pop, "popNumber", nullptr, 64, {70.0f, -10.0f}, {200.0f, 90.0f}, {0.95f, 0.55f, 0.1f, 1.0f});
    number.alignment = engine::TextAnchor::MiddleLeft;
    event->popNumber = &number;
    // Closing only deactivates the pop; the count in GuoQing is untouched.
    auto& close = engine::RectTransform::Create("closeBtn", pop);
    close.SetSizeDelta({220.0f, 90.0f});
    close.SetAnchoredPosition({0.0f, -150.0f});
    close.GetGameObject()->AddComponent<engine::Image>()->sprite = "btnYellow";
    close.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([owner] {
        if (GuoQing* e = owner.Get()) e->ClosePop();
    });
    kit::KeyText(close, "Text", "Close", 36, {0.0f, 0.0f}, {220.0f, 90.0f}, {0.2f, 0.1f, 0.05f, 1.0f}).outline = false;
    pop.GetGameObject()->SetActive(false);
    event->pop = pop.GetGameObject();
}

// ---- the IO battle -------------------------------------------------------------------------

// The battle field lies on the main field, which is hidden while it is shown: the player's
// row of platforms near the barrier, the opponent's at the far end, the bricks falling in the
// middle and running along the middle lane.
struct BattleField {
    static constexpr float kOwnZ = -4.0f;       ///< the player's platforms
    static constexpr float kOwnEndZ = -8.0f;    ///< the player's end line
    static constexpr float kSpawnZ = -48.5f;    ///< where the bricks land (40.5 from each end)
    static constexpr float kIoEndZ = -89.0f;    ///< the opponent's end line
    // Mirrors the player's row about the landing point: -4 and -93 are both 44.5 away from -48.5.
    // Moving one row alone would give the two sides unequal distances.
    static constexpr float kIoZ = -93.0f;       ///< the opponent's platforms
    static constexpr float kSpacing = 3.4f;     ///< between two platforms of a row
    static constexpr float kAimZ = -30.0f;      ///< where the player's forts' shots meet the lane
    static constexpr float kAlarmDepth = 12.0f; ///< each alarm zone, in front of its end line
    static constexpr float kBrickSize = 3.2f;
    static constexpr float kBrickDrop = 4.0f;   ///< height the bricks fall from above the ground
    // Belongs with the -31 in the brick template. The height is 31 + 1.6 = 32.6, so a brick at
    // local height -31 has its centre at 1.6, half its size, and its underside at 0.
    static constexpr float kParentHeight = 31.0f + kBrickSize * 0.5f;  ///< landed bricks stand on the ground
};

// Keys into the engine's template registry. The generator, the leaderboard and the pool are given
// these strings, not objects, so a key must be the same at registration and at use.
constexpr const char* kBattleBrick = "Battle/BattleBrick";
constexpr const char* kBattleCell = "Battle/BattleCell";
constexpr const char* kCircle = "circle";

// The position is in world space even with a parent, as it is set after parenting. That is why
// children of a raised object can still be given ground heights directly.
engine::GameObject* FieldChild(Scene& scene, const char* name, const glm::vec3& at, GameObject* parent) {
    GameObject* go = scene.CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    go->GetTransform()->SetPosition(at);
    return go;
}

// The quarter turn about x lays the sprite on the ground, so the y of its size becomes its depth
// along the field. The position is in world space, as in FieldChild.
engine::SpriteRenderer* FlatSprite(Scene& scene, GameObject* parent, const char* name, const glm::vec3& at, glm::vec2 size,
                                   const glm::vec4& color) {
    GameObject* go = FieldChild(scene, name, at, parent);
    go->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    return sprite;
}

// The first key stands for the whole set: when it is present the others were registered with it,
// and a later scene assembly returns at once.
void RegisterBattleTemplates(engine::Templates& templates) {
    if (templates.Has(kBattleBrick)) return;
    // Captured by the template, so the bricks share one mesh instead of building the model per
    // brick.
    auto mesh = std::make_shared<engine::Mesh>(art::BrickModel(art::BrickLook::Normal));
    templates.Register(kBattleBrick, [mesh](Scene& scene) {
        GameObject* go = scene.CreateGameObject("BattleBrick");
        go->SetLayer(FieldLayout::kCourtLayer);  // the balls bounce off it
        // Under BrickParent at 32.6 this gives a centre height of 5.6, which is 4 above the 1.6 of
        // a landed brick.
        go->GetTransform()->SetLocalPosition({0.0f, -31.0f + BattleField::kBrickDrop, 0.0f});
        go->GetTransform()->SetLocalEulerAngles({0.0f, 25.0f, 8.0f});
        go->GetTransform()->SetLocalScale(glm::vec3(BattleField::kBrickSize));
        go->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->collisionMask = 1u;  // lands on the ground ("floor", the default layer)
        CombatArt::AttachMesh(*go, mesh);
        GameObject* label = scene.CreateGameObject("healthText", go->GetTransform());
        // The brick's box reaches 0.5 in its own units, so 0.56 holds the number 0.06 in front of
        // that face, about 0.19 after the scale of 3.2. At 0.5 or less it would sink into the
        // brick.
        label->GetTransform()->SetLocalPosition({0.0f, 0.05f, 0.56f});
        auto* text = label->AddComponent<engine::TextMesh>();
        text->fontSize = 40;
        text->characterSize = 0.1f;
        text->color = {1.0f, 1.0f, 1.0f, 1.0f};
        auto* brick = go->AddComponent<BattleBrick>();
        brick->healthText = text;
        brick->brickShadow = BrickTemplates::kShadow;
        return go;
    });
    // One leaderboard row: four text columns and three medals over the rank column. The texts have
    // no key, since their content is filled in per row.
    templates.Register(kBattleCell, [](Scene& scene) {
        auto& row = engine::RectTransform::Create(scene, "BattleCell", nullptr);
        row.SetSizeDelta({600.0f, 35.0f});
        kit::AddImage(row, {1.0f, 1.0f, 1.0f, 0.35f}, 10.0f).raycastTarget = false;
        const glm::vec4 ink{0.35f, 0.2f, 0.08f, 1.0f};
        auto column = [&row, &ink](const char* name, float x, float width, engine::TextAnchor anchor) {
            engine::Text& t = kit::KeyText(row, name, nullptr, 22, {x, 0.0f}, {width, 34.0f}, ink);
            t.outline = false;
            t.alignment = anchor;
            return &t;
        };
        // The four centres -262, -95, 85 and 215 appear again in AssembleBattlePop, for the
        // headings and for the player's own line. Change them together or the columns no longer
        // line up.
        column("rank", -262.0f, 60.0f, engine::TextAnchor::MiddleCenter);
        column("name", -95.0f, 250.0f, engine::TextAnchor::MiddleLeft);
        column("integral", 85.0f, 100.0f, engine::TextAnchor::MiddleCenter);
        column("power", 215.0f, 150.0f, engine::TextAnchor::MiddleRight);
        const std::array<std::pair<const char*, glm::vec4>, 3> medals{
            std::pair{"jin", glm::vec4(1.0f, 0.8f, 0.15f, 1.0f)}, std::pair{"yin", glm::vec4(0.78f, 0.8f, 0.85f, 1.0f)},
            std::pair{"tong", glm::vec4(0.85f, 0.5f, 0.25f, 1.0f)}};
        for (const auto& [name, color] : medals) {
            auto& medal = kit::Rect(row, name, {32.0f, 32.0f}, {-262.0f, 0.0f});
            kit::AddImage(medal, color, 16.0f).raycastTarget = false;
            // Moved to the front of the sibling list so the medal is drawn behind the rank number.
            // The three share one spot and start hidden, so a row shows no medal until one is
            // switched on.
            medal.GetGameObject()->GetTransform()->SetSiblingIndex(0);
            medal.GetGameObject()->SetActive(false);
        }
        return row.GetGameObject();
    });
    templates.Register(kCircle, [](Scene& scene) {
        auto& mark = engine::RectTransform::Create(scene, "circle", nullptr);
        mark.SetSizeDelta({110.0f, 110.0f});
        mark.GetTransform()->SetLocalScale(glm::vec3(0.6f));
        engine::Image& ring = kit::AddImage(mark, {1.0f, 0.85f, 0.35f, 1.0f}, 55.0f);
        // The marks lie above the tap area; as raycast targets they would swallow taps meant for
        // it.
        ring.raycastTarget = false;
        mark.GetGameObject()->AddComponent<BattleCircle>()->image = &ring;
        return mark.GetGameObject();
    });
}

struct BattleParts {
    GameObject* field = nullptr;
    GameObject* hud = nullptr;
};

// The 3-D battle field, hidden until a battle starts.
GameObject* AssembleBattleField(Scene& scene, Battle& battle) {
    // Root of everything in the 3-D battle, so one SetActive shows or hides the platforms, end
    // lines, alarms and bricks. The battle components sit on the root itself.
    GameObject* field = scene.CreateGameObject("BattleField");
    auto* forts = field->AddComponent<BattleFort>();
    field->AddComponent<BattleTargeting>();
    for (int i = 0; i < BattleFort::kPlatforms; ++i) {
        // Index 2 is taken as the middle of the row: 0 to 4 give -6.8, -3.4, 0, 3.4 and 6.8. The
        // same x sets the turn towards the lane, 26 ahead of the row: at 6.8 it is atan2(6.8, 26),
        // about 14.7 degrees, and the middle platform is not turned.
        const float x = (static_cast<float>(i) - 2.0f) * BattleField::kSpacing;
        GameObject* own = FieldChild(scene, ("plantform" + std::to_string(i)).c_str(), {x, 0.0f, BattleField::kOwnZ}, field);
        // The forts do not aim: each platform turns its fort towards the lane.
        own->GetTransform()->SetRotation(glm::angleAxis(std::atan2(x, BattleField::kOwnZ - BattleField::kAimZ), glm::vec3(0.0f, 1.0f, 0.0f)));
        forts->plantform[static_cast<std::size_t>(i)] = own;
        // Placed straight across from the player's platform of the same index, but left unturned.
        GameObject* io = FieldChild(scene, ("ioPlantform" + std::to_string(i)).c_str(), {x, 0.0f, BattleField::kIoZ}, field);
        forts->ioPlantform[static_cast<std::size_t>(i)] = io;
    }

    // The template's local heights count from this object, so its height and the -31 there must
    // change together.
    GameObject* bricks = FieldChild(scene, "BrickParent", {0.0f, BattleField::kParentHeight, BattleField::kSpawnZ}, field);
    auto* generator = field->AddComponent<BattleBrickGenerate>();
    // A template key, while parent is a live object in this field.
    generator->brick = kBattleBrick;
    generator->parent = bricks;
    generator->moveToMe = true;
    generator->ioMat = std::make_shared<engine::Material>(engine::Material::Lit({0.55f, 0.75f, 1.0f, 1.0f}));

    const float width = 2.0f * FieldLayout::kHalfWidth;
    // Builds one end line: a trigger box 6 high around height 2, reaching from -1 to 5, so it
    // takes in a landed brick whose centre is at 1.6. As a trigger it reports the contact without
    // stopping the brick. The white mark is only the visible line on the ground.
    auto endLine = [&](const char* name, float z) {
        GameObject* line = FieldChild(scene, name, {0.0f, 2.0f, z}, field);
        auto* box = line->AddComponent<engine::BoxCollider>();
        box->size = {width, 6.0f, 1.0f};
        box->isTrigger = true;
        line->AddComponent<BattleEndTrigger>();
        FlatSprite(scene, line, "mark", {0.0f, 0.05f, z}, {width, 0.5f}, {1.0f, 1.0f, 1.0f, 0.55f});
        return line;
    };
    // AssembleBattleHud finds these two lines by the names "downPos" and "topPos" for the
    // PKSlider; a renamed line would leave its handle empty without an error.
    GameObject* downEnd = endLine("downPos", BattleField::kOwnEndZ);
    GameObject* topEnd = endLine("topPos", BattleField::kIoEndZ);

    auto* alarms = field->AddComponent<BattleAlarm>();
    // Each zone runs from its end line into the field. The player's covers -20 to -8 with its
    // middle at -14, the opponent's -89 to -77 with its middle at -83.
    const float ownMiddle = BattleField::kOwnEndZ - BattleField::kAlarmDepth * 0.5f;
    const float ioMiddle = BattleField::kIoEndZ + BattleField::kAlarmDepth * 0.5f;
    // Fully transparent, so the alarm sprites are present but cannot be seen until their colour
    // changes.
    const glm::vec4 off{0.0f};
    // Zones lie at 0.04, the end marks at 0.05 and the alarm lines at 0.06: separate heights keep
    // overlapping flat sprites from flickering through one another.
    alarms->alarm = FlatSprite(scene, field, "alarm", {0.0f, 0.04f, ownMiddle}, {width, BattleField::kAlarmDepth}, off);
    alarms->line = FlatSprite(scene, field, "line", {0.0f, 0.06f, BattleField::kOwnEndZ - 0.4f}, {width, 0.8f}, off);
    alarms->ioAlarm = FlatSprite(scene, field, "ioAlarm", {0.0f, 0.04f, ioMiddle}, {width, BattleField::kAlarmDepth}, off);
    alarms->ioLine = FlatSprite(scene, field, "ioLine", {0.0f, 0.06f, BattleField::kIoEndZ + 0.4f}, {width, 0.8f}, off);
    // The triggers use the same middles and depth as the coloured zones, so what is detected
    // matches what is drawn. Their boxes reach from -1 to 5 in height, like the end lines.
    for (auto [name, z] : {std::pair{"AlarmTrigger", ownMiddle}, std::pair{"IOAlarmTrigger", ioMiddle}}) {
        GameObject* zone = FieldChild(scene, name, {0.0f, 2.0f, z}, field);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->size = {width, 6.0f, BattleField::kAlarmDepth};
        box->isTrigger = true;
        zone->AddComponent<BattleAlarmTrigger>();
    }
    // The player's alarm stops once no brick is inside its zone; the opponent's once no brick
    // has passed the player's end.
    battle.alarmPos = FieldChild(scene, "alarmPos", {0.0f, 0.0f, BattleField::kOwnEndZ - BattleField::kAlarmDepth}, field);
    battle.ioAlarmPos = FieldChild(scene, "ioAlarmPos", {0.0f, 0.0f, BattleField::kOwnEndZ}, field);
    (void)downEnd;
    (void)topEnd;
    // Switched off last, once the handles are filled; the children can still be reached through
    // the transform while it is hidden.
    field->SetActive(false);
    return field;
}

// Shortens the many label calls by defaulting to white. A null key marks a text whose content is
// written at run time; otherwise the key names a stored text.
engine::Text& Label(engine::RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at, glm::vec2 box,
                    glm::vec4 color = {1.0f, 1.0f, 1.0f, 1.0f}) {
    return kit::KeyText(parent, name, key, size, at, box, color);
}

// Returns the inner fill, not the frame, because the fill amount is what changes during a battle.
// The fill is 10 smaller than the frame in both directions, 5 per side: a 640 by 30 bar has a 630
// by 20 fill. To move a bar, take the parent of the returned image.
engine::Image& Bar(engine::RectTransform& parent, const char* name, glm::vec2 size, glm::vec2 at, const char* fill) {
    auto& frame = kit::Rect(parent, name, size, at);
    kit::Sprite(frame, "barFrame");
    auto& inner = kit::Rect(frame, "fill", size - glm::vec2(10.0f, 10.0f));
    engine::Image& image = kit::Sprite(inner, fill);
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillAmount = 1.0f;
    return image;
}

// The battle's screen: names, bars, the tap area, the intro, the settlement pop and its mask.
GameObject* AssembleBattleHud(SceneContext& context, engine::RectTransform& holder, Battle& battle, GameObject* field) {
    // The children are created from bottom to top: tap area, marks, info panels, intro, settlement
    // pop. A later sibling covers and catches presses before an earlier one, so the order must be
    // kept.
    auto& hud = engine::RectTransform::Create("BattleUI", holder);
    hud.Stretch();
    engine::Handle<Battle> owner(&battle);

    // The tap area under everything else of the battle screen.
    auto& area = engine::RectTransform::Create("aimArea", hud);
    area.Stretch();
    // Invisible but still a raycast target: the image exists to receive taps over the whole
    // screen.
    kit::AddImage(area, {0.0f, 0.0f, 0.0f, 0.0f}).raycastTarget = true;
    auto* targeting = area.GetGameObject()->AddComponent<BattleTargetingSelf>();
    // Stretched like the tap area, so both cover the same rectangle, but kept as a sibling so that
    // switching the area off does not hide marks still on screen.
    auto& circles = engine::RectTransform::Create("circleParent", hud);
    circles.Stretch();
    targeting->circleParent = circles.GetGameObject();
    // Inactive until the battle enables aiming through battle.aimArea; left on, it would catch
    // taps too early.
    area.GetGameObject()->SetActive(false);
    battle.aimArea = area.GetGameObject();

    // The opponent at the top, the player above the barrier.
    auto& top = kit::Rect(hud, "ioInfo", {750.0f, 190.0f});
    // Anchored to the middle of the top edge. An offset of -95 is half the height of 190, which
    // puts the panel flush with that edge.
    top.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    top.SetAnchoredPosition({0.0f, -95.0f});
    kit::AddImage(top, {0.05f, 0.08f, 0.2f, 0.96f}).raycastTarget = false;
    engine::Text& ioName = Label(top, "ioName", nullptr, 34, {-90.0f, 38.0f}, {480.0f, 50.0f}, {0.17f, 0.97f, 1.0f, 1.0f});
    ioName.alignment = engine::TextAnchor::MiddleLeft;
    battle.ioNameText = &ioName;
    Label(top, "integralCaption", "BattleIntegral", 24, {-250.0f, -8.0f}, {160.0f, 36.0f}).alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& ioIntegral = Label(top, "ioIntegral", nullptr, 26, {-100.0f, -8.0f}, {140.0f, 36.0f}, {1.0f, 0.86f, 0.3f, 1.0f});
    ioIntegral.alignment = engine::TextAnchor::MiddleLeft;
    battle.ioIntegral = &ioIntegral;
    Label(top, "powerCaption", "BattlePower", 24, {60.0f, -8.0f}, {140.0f, 36.0f}).alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& ioPower = Label(top, "ioPower", nullptr, 26, {220.0f, -8.0f}, {200.0f, 36.0f}, {1.0f, 0.86f, 0.3f, 1.0f});
    ioPower.alignment = engine::TextAnchor::MiddleLeft;
    battle.ioPower = &ioPower;

    // One component drives both sides' bars. It sits on the screen's root, so it is active only
    // while that root is.
    auto* bars = hud.GetGameObject()->AddComponent<PKSlider>();
    bars->top = &Bar(top, "top", {640.0f, 30.0f}, {0.0f, -52.0f}, "barFillBlue");
    bars->topBowImage = &Bar(top, "topBow", {200.0f, 18.0f}, {230.0f, 38.0f}, "barFillGold");
    // Bar hands back a full fill, and this one has to start empty; the player's counterpart below
    // is treated alike.
    bars->topBowImage->fillAmount = 0.0f;

    auto& own = kit::Rect(hud, "myInfo", {750.0f, 130.0f}, {0.0f, -95.0f});
    kit::AddImage(own, {0.2f, 0.06f, 0.05f, 0.96f}).raycastTarget = false;
    engine::Text& myName = Label(own, "myName", nullptr, 32, {-130.0f, 28.0f}, {400.0f, 46.0f}, {1.0f, 0.9f, 0.5f, 1.0f});
    myName.alignment = engine::TextAnchor::MiddleLeft;
    battle.myNameText = &myName;
    Label(own, "bowCaption", "BattlePowerBar", 22, {200.0f, 28.0f}, {260.0f, 36.0f});
    bars->down = &Bar(own, "down", {640.0f, 30.0f}, {0.0f, -30.0f}, "barFillRed");
    bars->downBowImage = &Bar(own, "downBow", {220.0f, 22.0f}, {200.0f, 2.0f}, "barFillGold");
    bars->downBowImage->fillAmount = 0.0f;
    // Goes through the parent because Bar returned the fill: the frame is what has to stand at
    // this spot, carrying the fill with it.
    bars->downBowImage->GetGameObject()->GetTransform()->GetParent()->SetLocalPosition({200.0f, 2.0f, 0.0f});
    // The end lines are children of the field, so the field has to be assembled before this
    // screen. A missing field or line leaves the handle empty.
    if (GameObject* fieldGo = field) {
        engine::Transform* t = fieldGo->GetTransform();
        if (engine::Transform* e = t->Find("topPos")) bars->topPos = e->GetGameObject();
        if (engine::Transform* e = t->Find("downPos")) bars->downPos = e->GetGameObject();
    }

    // The intro.
    auto& intro = engine::RectTransform::Create("startAnima", hud);
    intro.Stretch();
    auto* anima = intro.GetGameObject()->AddComponent<BattleAnima>();
    // Opaque and a raycast target: while the intro is active it covers the battle and keeps
    // presses from the layers below.
    engine::Image& dark = kit::AddImage(intro, {0.0f, 0.0f, 0.0f, 1.0f});
    dark.raycastTarget = true;
    anima->mask = &dark;
    // Makes a hidden name plate at its resting place and, separately, a small empty marker at the
    // place it comes from. The marker is a sibling, not a child, so it stays put when the plate
    // moves. The text goes out through the reference parameter and the two objects through the
    // returned pair.
    auto plate = [&](const char* name, const char* fromName, glm::vec2 at, glm::vec2 from, glm::vec4 color, engine::Text*& text) {
        auto& p = kit::Rect(intro, name, {560.0f, 110.0f}, at);
        kit::Sprite(p, "btnBlue");
        text = &Label(p, "Text", nullptr, 38, {0.0f, 4.0f}, {520.0f, 80.0f}, color);
        auto& origin = kit::Rect(intro, fromName, {10.0f, 10.0f}, from);
        p.GetGameObject()->SetActive(false);
        return std::pair{p.GetGameObject(), origin.GetGameObject()};
    };
    engine::Text* ioPlateText = nullptr;
    engine::Text* myPlateText = nullptr;
    // The opponent's plate has its marker 900 to the left, the player's 900 to the right. Marker
    // and plate share a height, 140 above or below the middle, so the line between them is level.
    auto [ioPlate, ioFrom] = plate("ioName", "ioPos", {0.0f, 140.0f}, {-900.0f, 140.0f}, {0.17f, 0.97f, 1.0f, 1.0f}, ioPlateText);
    auto [myPlate, myFrom] = plate("myName", "myPos", {0.0f, -140.0f}, {900.0f, -140.0f}, {1.0f, 0.9f, 0.5f, 1.0f}, myPlateText);
    anima->ioName = ioPlate;
    anima->ioPos = ioFrom;
    anima->myName = myPlate;
    anima->myPos = myFrom;
    battle.ioNameText2 = ioPlateText;
    (void)myPlateText;
    engine::Text& vs = Label(intro, "start", "BattleStart", 96, {0.0f, 0.0f}, {600.0f, 140.0f}, {1.0f, 0.85f, 0.2f, 1.0f});
    vs.GetGameObject()->SetActive(false);
    anima->start = &vs;
    auto& tip = kit::Rect(intro, "tip", {620.0f, 110.0f}, {0.0f, -320.0f});
    kit::AddImage(tip, {0.0f, 0.0f, 0.0f, 0.65f}, 16.0f).raycastTarget = false;
    Label(tip, "Text", "BattleTip", 28, {0.0f, 0.0f}, {590.0f, 100.0f});
    tip.GetGameObject()->SetActive(false);
    anima->tip = tip.GetGameObject();
    // Hidden as a whole, while the plates, title and tip are also hidden one by one. Activating
    // the intro therefore shows just the dark cover at first.
    intro.GetGameObject()->SetActive(false);
    battle.startAnima = intro.GetGameObject();

    // The settlement pop and its mask.
    auto& settleLayer = kit::PopLayer(context.scene, hud.GetTransform(), "settlePop");
    auto* settle = settleLayer.GetGameObject()->AddComponent<BattleSettle>();
    auto& panel = kit::Rect(settleLayer, "panel", {600.0f, 520.0f}, {0.0f, 60.0f});
    kit::Sprite(panel, "panel", true);
    // The win and fail banners occupy the same spot and are both built active, the second covering
    // the first, so the result has to choose which one stays on.
    auto& win = kit::Rect(settleLayer, "win", {560.0f, 110.0f}, {0.0f, 290.0f});
    kit::Sprite(win, "btnGreen");
    Label(win, "Text", "BattleWin", 52, {0.0f, 4.0f}, {520.0f, 90.0f});
    auto& fail = kit::Rect(settleLayer, "fail", {560.0f, 110.0f}, {0.0f, 290.0f});
    kit::Sprite(fail, "btnGray");
    Label(fail, "Text", "BattleFail", 52, {0.0f, 4.0f}, {520.0f, 90.0f});
    const glm::vec4 ink{0.42f, 0.26f, 0.12f, 1.0f};
    Label(panel, "rewardCaption", "BattleReward", 30, {-120.0f, 110.0f}, {240.0f, 60.0f}, ink).outline = false;
    auto& starIcon = kit::Rect(panel, "star", {70.0f, 70.0f}, {20.0f, 110.0f});
    kit::Sprite(starIcon, "diamond");
    engine::Text& reward = Label(panel, "rewardText", nullptr, 34, {160.0f, 110.0f}, {280.0f, 60.0f}, {0.95f, 0.55f, 0.1f, 1.0f});
    reward.outline = false;
    settle->rewardText = &reward;
    Label(panel, "integralCaption", "BattleIntegral", 30, {-120.0f, 10.0f}, {240.0f, 60.0f}, ink).outline = false;
    engine::Text& change = Label(panel, "integralText", nullptr, 38, {120.0f, 10.0f}, {240.0f, 60.0f}, {0.95f, 0.55f, 0.1f, 1.0f});
    change.outline = false;
    settle->integralText = &change;
    // The button's callback goes through a handle, as elsewhere here, so a press after the pop is
    // destroyed has no effect.
    engine::Handle<BattleSettle> settleOwner(settle);
    kit::FaceButton(panel, "sureBtn", "btnYellow", nullptr, "BattleSure", {260.0f, 96.0f}, {0.0f, -160.0f}, *settle, [settleOwner] {
        if (BattleSettle* s = settleOwner.Get()) s->OnSureBtn();
    });
    settleLayer.GetGameObject()->SetActive(false);
    battle.settlePop = settleLayer.GetGameObject();

    // Parented to the holder instead of the battle screen, so it stays visible when that screen is
    // switched off. Being created after it, the mask is also drawn over it. AssembleBattle looks
    // it up by this name to attach the unlock animation.
    auto& maskRect = engine::RectTransform::Create("BettleSettleMask", holder);
    maskRect.Stretch();
    // Starts transparent, yet blocks presses from the moment it is activated because it is a
    // raycast target.
    engine::Image& black = kit::AddImage(maskRect, {0.0f, 0.0f, 0.0f, 0.0f});
    black.raycastTarget = true;
    auto* settleMask = maskRect.GetGameObject()->AddComponent<BettleSettleMask>();
    settleMask->mask = &black;
    maskRect.GetGameObject()->SetActive(false);
    settle->mask = maskRect.GetGameObject();
    (void)owner;
    hud.GetGameObject()->SetActive(false);
    return hud.GetGameObject();
}

// The battle pop: the leaderboard, the player's own line and the enter button; the matching
// overlay over it.
void AssembleBattlePop(SceneContext& context, engine::RectTransform& holder, Battle& battle) {
    engine::Handle<Battle> owner(&battle);
    auto& layer = kit::PopLayer(context.scene, holder.GetTransform(), "battlePop");
    battle.battlePop = layer.GetGameObject();
    // The layer's own backdrop image, not an object of its own, so changing it affects the
    // darkening behind the panel and nothing in the panel.
    battle.mask = layer.GetGameObject()->GetComponent<engine::Image>();
    auto& panel = kit::TitledPanel(layer, "battle", "BattleTitle", {680.0f, 1080.0f}, {0.0f, 20.0f}, battle, [owner] {
        if (Battle* b = owner.Get()) b->CloseBattle();
    });
    battle.battle = panel.GetGameObject();

    auto& board = engine::RectTransform::Create("rank", panel);
    board.SetSizeDelta({620.0f, 900.0f});
    board.SetAnchoredPosition({0.0f, 0.0f});
    const glm::vec4 ink{0.42f, 0.26f, 0.12f, 1.0f};
    // Column headings at height 400, above the rows. Their x values are the column centres of the
    // row template.
    auto heading = [&](const char* name, const char* key, float x, float w) {
        Label(board, name, key, 24, {x, 400.0f}, {w, 40.0f}, ink).outline = false;
    };
    heading("rankHead", "BattleRankHead", -262.0f, 90.0f);
    heading("nameHead", "BattleNameHead", -95.0f, 250.0f);
    heading("integralHead", "BattleIntegral", 85.0f, 120.0f);
    heading("powerHead", "BattlePower", 215.0f, 150.0f);
    // Vertical layout of the board, with centred rectangles: headings take 380 to 420, the rows
    // -360 to 380, and the player's own line -424 to -372. The enter button reaches up to -437, so
    // a taller row area would have to push both down.
    auto& cells = engine::RectTransform::Create("cellParent", board);
    cells.SetSizeDelta({600.0f, 740.0f});
    cells.SetAnchoredPosition({0.0f, 10.0f});
    auto& mine = kit::Rect(board, "mine", {620.0f, 52.0f}, {0.0f, -398.0f});
    kit::AddImage(mine, {1.0f, 0.85f, 0.4f, 0.8f}, 12.0f).raycastTarget = false;
    auto* rank = board.GetGameObject()->AddComponent<BattleRank>();
    // The rows are made from this template key at run time; here the board gets just an empty
    // parent for them.
    rank->battleCell = kBattleCell;
    rank->cellParent = cells.GetGameObject();
    // Same centres as the row template, in a larger font, so the player's own line reads as one
    // more row under the list.
    auto column = [&](const char* name, float x, float w, engine::TextAnchor anchor) {
        engine::Text& t = Label(mine, name, nullptr, 24, {x, 0.0f}, {w, 44.0f}, {0.3f, 0.12f, 0.05f, 1.0f});
        t.outline = false;
        t.alignment = anchor;
        return &t;
    };
    rank->myRank = column("myRank", -262.0f, 70.0f, engine::TextAnchor::MiddleCenter);
    rank->myName = column("myName", -95.0f, 250.0f, engine::TextAnchor::MiddleLeft);
    rank->myIntegral = column("myIntegral", 85.0f, 100.0f, engine::TextAnchor::MiddleCenter);
    rank->myPower = column("myPower", 215.0f, 150.0f, engine::TextAnchor::MiddleRight);

    auto& enter = kit::FaceButton(panel, "enterBattleBtn", "btnGreen", "battle", "BattleEnter", {300.0f, 96.0f}, {0.0f, -485.0f},
                                  battle, [owner] {
                                      if (Battle* b = owner.Get()) b->EnterBattle();
                                  });
    battle.enterBattleBtn = enter.GetGameObject();

    // A child of the battle pop, so closing the pop takes the matching overlay away too. Created
    // after the panel, it covers it and the enter button while it is active.
    auto& match = kit::PopLayer(context.scene, layer.GetTransform(), "match");
    match.GetGameObject()->GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.75f};
    auto& spinner = kit::Rect(match, "loading", {120.0f, 120.0f}, {0.0f, 80.0f});
    kit::Sprite(spinner, "settings");
    spinner.GetGameObject()->AddComponent<BattleLoading>();
    Label(match, "Text", "BattleMatching", 40, {0.0f, -40.0f}, {600.0f, 70.0f});
    kit::FaceButton(match, "cancelBtn", "btnGray", nullptr, "BattleCancel", {240.0f, 90.0f}, {0.0f, -180.0f}, battle, [owner] {
        if (Battle* b = owner.Get()) b->CancelBattle();
    });
    // Hidden on its own as well as with the pop; otherwise opening the leaderboard would show the
    // matching overlay at once.
    match.GetGameObject()->SetActive(false);
    battle.match = match.GetGameObject();
    layer.GetGameObject()->SetActive(false);
}

// The invitation pop, and the animation that unlocks the battle entry.
void AssembleInvitation(SceneContext& context, engine::RectTransform& holder, Gauntlet& gauntlet) {
    engine::Handle<Gauntlet> owner(&gauntlet);
    auto& pop = kit::PopLayer(context.scene, holder.GetTransform(), "gauntletPop");
    // The panel's own callback declines just like the reject button, so leaving the pop either way
    // books the next invitation. There is no way to close it without an answer.
    auto& panel = kit::TitledPanel(pop, "panel", "BattleInvitation", {620.0f, 520.0f}, {0.0f, 40.0f}, gauntlet, [owner] {
        if (Gauntlet* g = owner.Get()) g->OnCancelBtn();
    });
    auto& icon = kit::Rect(panel, "icon", {120.0f, 120.0f}, {0.0f, 110.0f});
    kit::Sprite(icon, "battle");
    engine::Text& content = Label(panel, "content", nullptr, 30, {0.0f, -30.0f}, {540.0f, 150.0f}, {0.42f, 0.26f, 0.12f, 1.0f});
    content.outline = false;
    // The invitation is one long sentence with a generated name in it; wrapping keeps it inside
    // the 540 wide box.
    content.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    gauntlet.content = &content;
    kit::FaceButton(panel, "sureBtn", "btnGreen", nullptr, "BattleAccept", {230.0f, 90.0f}, {-130.0f, -185.0f}, gauntlet, [owner] {
        if (Gauntlet* g = owner.Get()) g->OnSureBtn();
    });
    kit::FaceButton(panel, "cancelBtn", "btnGray", nullptr, "BattleReject", {230.0f, 90.0f}, {130.0f, -185.0f}, gauntlet, [owner] {
        if (Gauntlet* g = owner.Get()) g->OnCancelBtn();
    });
    // The same closed state as Gauntlet::ClosePop leaves, scale 0 and inactive, so the first
    // opening grows like the later ones.
    pop.GetTransform()->SetLocalScale(glm::vec3(0.0f));
    pop.GetGameObject()->SetActive(false);
    gauntlet.gauntletPop = pop.GetGameObject();
}

// "Canvas/Battle": the controller, with its child "battle" holding the battle entry (with the
// achievement red dot "sp") and the invitation button; the pops, the battle screen and the
// field.
void AssembleBattle(SceneContext& context) {
    Scene& scene = context.scene;
    // Comes first, because the pool definition and the generator and leaderboard set up below
    // refer to these templates by key.
    RegisterBattleTemplates(engine::Engine::Current()->GetTemplates());
    Pool::Define(kCircle);
    engine::RectTransform& holder = engine::RectTransform::Create(scene, "Battle", context.CanvasTransform());
    // Taking the shop page's index puts the entry buttons just below that page, so it covers them
    // when open. The battle's own screens go into a separate holder that is not moved here.
    if (GameObject* firstPop = context.shopPage.Get())
        holder.GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
    holder.Stretch();
    // Both controllers sit on the holder, which stays active; on one of the hidden screens their
    // timers and starts would depend on that screen being shown.
    auto* battle = holder.GetGameObject()->AddComponent<Battle>();
    auto* gauntlet = holder.GetGameObject()->AddComponent<Gauntlet>();
    engine::Handle<Battle> owner(battle);
    engine::Handle<Gauntlet> invitation(gauntlet);

    auto& entries = engine::RectTransform::Create("battle", holder);
    entries.Stretch();
    auto& entry = engine::RectTransform::Create(std::string(MainLayout::kBattleEntry.name), entries);
    MainLayout::kBattleEntry.ApplyTo(entry);
    kit::Sprite(entry, "btnRed", true);
    entry.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(battle, [owner] {
        if (Battle* b = owner.Get()) b->OpenBattle();
    });
    auto& icon = kit::Rect(entry, "icon", {64.0f, 64.0f}, {0.0f, 10.0f});
    kit::Sprite(icon, "battle");
    kit::KeyText(entry, "Text", "BattleBtn", 22, {0.0f, -34.0f}, {96.0f, 30.0f}, {1.0f, 0.95f, 0.7f, 1.0f});
    auto& dot = kit::Rect(entry, "sp", {26.0f, 26.0f});
    dot.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    dot.SetAnchoredPosition({-8.0f, -8.0f});
    engine::Image& dotImage = kit::AddImage(dot, {0.95f, 0.12f, 0.1f, 1.0f}, 13.0f);
    dotImage.raycastTarget = false;
    // The dot starts hidden and is handed over as an image; showing it is up to the Battle
    // controller.
    dot.GetGameObject()->SetActive(false);
    battle->sp = &dotImage;
    // The entry is shared by Battle, Gauntlet and the unlock animation. Gauntlet::OnCancelBtn
    // checks whether it is active to decide if the animation should run, so all of them must refer
    // to the same object.
    battle->battleUI = entry.GetGameObject();
    gauntlet->battle = entry.GetGameObject();

    auto& invite = engine::RectTransform::Create(std::string(MainLayout::kInvitationButton.name), entries);
    MainLayout::kInvitationButton.ApplyTo(invite);
    kit::Sprite(invite, "btnPurple", true);
    invite.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(gauntlet, [invitation] {
        if (Gauntlet* g = invitation.Get()) g->OpenGauntlet();
    });
    auto& inviteIcon = kit::Rect(invite, "icon", {64.0f, 64.0f}, {0.0f, 10.0f});
    kit::Sprite(inviteIcon, "envelope");
    kit::KeyText(invite, "Text", "BattleInviteBtn", 22, {0.0f, -34.0f}, {96.0f, 30.0f}, {1.0f, 0.95f, 0.7f, 1.0f});
    invite.GetGameObject()->AddComponent<Punch>();
    gauntlet->gauntletBtn = invite.GetGameObject();

    // The battle's pops and screen sit over the whole interface of the main screen: the
    // controller moves them to the top of the canvas when the scene starts.
    engine::RectTransform& screens = engine::RectTransform::Create(scene, "BattleScreens", context.CanvasTransform());
    screens.Stretch();
    battle->screens = screens.GetGameObject();
    // The field precedes the screen, which looks up the end lines in it. The pops follow the
    // screen so that they are drawn above it.
    GameObject* field = AssembleBattleField(scene, *battle);
    GameObject* hud = AssembleBattleHud(context, screens, *battle, field);
    // The objects belonging to a battle; normalGOs, filled at the end, holds the ones they
    // replace.
    battle->battleGOs = {field, hud};
    AssembleBattlePop(context, screens, *battle);
    AssembleInvitation(context, screens, *gauntlet);

    // The unlock animation: the entry's picture grows in the middle and flies to the entry.
    auto& unlock = engine::RectTransform::Create("battleUnlock", screens);
    unlock.Stretch();
    auto* unlockAnima = unlock.GetGameObject()->AddComponent<BattleUnlockAnima>();
    auto& picture = kit::Rect(unlock, "battleImage", {124.0f, 124.0f});
    kit::Sprite(picture, "battle");
    auto& landing = engine::RectTransform::Create("battleTrans", unlock);
    // Half the sum of the two corners gives the entry's centre, and subtracting half the reference
    // size measures it from the middle of the screen. With a reference width of 750, an entry from
    // 600 to 700 has its centre at 650 and its landing point at 275. Deriving it keeps the flight
    // on target when the layout moves the entry.
    const glm::vec4 spot = MainLayout::kBattleEntry.ReferenceRect();
    landing.SetAnchoredPosition({0.5f * (spot.x + spot.z) - 0.5f * MainLayout::kReference.x,
                                 0.5f * (spot.y + spot.w) - 0.5f * MainLayout::kReference.y});
    unlockAnima->battleImage = picture.GetGameObject();
    unlockAnima->battleTrans = landing.GetGameObject();
    unlockAnima->battle = entry.GetGameObject();
    unlock.GetGameObject()->SetActive(false);
    battle->battleUnlock = unlock.GetGameObject();
    gauntlet->battleUnlock = unlock.GetGameObject();
    // Wired here because the mask is built with the battle screen, before the unlock animation
    // exists. The name must match the one given in AssembleBattleHud, or the mask keeps an empty
    // handle.
    if (engine::Transform* t = screens.GetTransform()->Find("BettleSettleMask"))
        if (auto* mask = t->GetGameObject()->GetComponent<BettleSettleMask>()) mask->battleUnlock = unlock.GetGameObject();

    // The main field, hidden during a battle.
    for (const char* name : {"ZombieParent", "BrickGenerate", "LanGan", "LaserCleaner", "BrickMesh", "GuoQingBox", "Alarm",
                             "LineParent", "DestroyTriiger", "Environment", "BrickFire"})
        if (GameObject* go = scene.Find(name, true)) battle->normalGOs.emplace_back(go);
    // Also part of normalGOs above, but kept under a handle of its own so the controller can reach
    // the lines without searching the list. Names the scene does not contain are skipped in both
    // places.
    if (GameObject* lines = scene.Find("LineParent", true)) battle->lineParent = lines;
}

}  // namespace

// Without a canvas the scene still gets a bare Battle component, but no invitation, field, screens
// or holiday event, so its handles stay empty there.
void AssembleModes(SceneContext& context) {
    if (context.canvas)
        AssembleBattle(context);
    else
        context.scene.CreateGameObject("Battle")->AddComponent<Battle>();
    // After the battle on purpose of order: both holders move to just below the shop page, so the
    // one placed second ends up above the first.
    if (context.canvas) AssembleGuoQing(context);
}

}  // namespace bulwark
