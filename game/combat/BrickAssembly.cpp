/*
 * Creates the field's objects in code, with AssembleBricks as the single entry point and small
 * helpers that place, size and wire them. Distances come from FieldLayout and template names from
 * BrickTemplates. The objects are tied together in two ways: through fields filled right after a
 * component is added, and through object names or tags that are looked up at run time, as the wave
 * generator does with "GuoQingBox". Renaming an object here can therefore break a lookup without a
 * compile error. Z falls towards the far end of the court, so far edges are reached by
 * subtracting.
 */
#include "game/combat/BrickAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/Alarm.h"
#include "game/combat/AlarmTrigger.h"
#include "game/combat/BrickFire.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/BrickMesh.h"
#include "game/combat/BrickTemplates.h"
#include "game/combat/DestroyBall.h"
#include "game/combat/DestroyTriiger.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/LineGold.h"
#include "game/foundation/UIText.h"
#include "game/modes/Battle.h"
#include "game/modes/GuoQing.h"
#include "game/progression/Progress.h"
#include "game/rewards/PiggyGold.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;

// Positions are given in field coordinates even for children: the alarm's strips and zone repeat
// the z of their parent instead of passing an offset from it.
GameObject* At(Scene& scene, const char* name, const glm::vec3& position, GameObject* parent = nullptr) {
    GameObject* go = scene.CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    go->GetTransform()->SetPosition(position);
    return go;
}

// A trigger box only reports overlaps and lets balls and bricks through; a solid one makes things
// bounce or stop.
engine::BoxCollider* Box(GameObject& go, const glm::vec3& size, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

// A sprite lying flat on the ground (its XY plane turned onto XZ, facing up).
engine::SpriteRenderer* GroundSprite(Scene& scene, GameObject* parent, const char* name, const glm::vec3& at,
                                     const glm::vec2& size, const glm::vec4& color) {
    GameObject* go = At(scene, name, at, parent);
    go->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    return sprite;
}

// The warning area starts at kAlarmNearZ and reaches kAlarmDepth away from it, so its centre lies
// half a depth further. With a depth of 10, the sheet and the trigger zone are both centred 5
// behind the near edge and cover the same ground.
void AssembleAlarm(Scene& scene) {
    const float depth = FieldLayout::kAlarmDepth;
    const float width = 2.0f * FieldLayout::kHalfWidth;
    const float middle = FieldLayout::kAlarmNearZ - depth * 0.5f;
    GameObject* go = At(scene, "Alarm", {0.0f, 0.0f, middle});
    auto* alarm = go->AddComponent<Alarm>();
    alarm->alarm = GroundSprite(scene, go, "alarm", {0.0f, 0.04f, middle}, {width, depth}, alarm->hideAlarm);
    // The line is 0.8 deep and centred 0.4 behind the near edge, so its own edge falls exactly on
    // kAlarmNearZ. It lies 0.02 above the sheet to keep the two flat sprites from fighting for the
    // same depth. Both start in the alarm's hidden colours.
    alarm->line = GroundSprite(scene, go, "line", {0.0f, 0.06f, FieldLayout::kAlarmNearZ - 0.4f}, {width, 0.8f}, alarm->hideLine);
    GameObject* zone = At(scene, "AlarmTrigger", {0.0f, 2.0f, middle}, go);
    // Centred at a height of 2 and 6 tall, the zone reaches from y -1 to 5, through the ground, so
    // objects resting on it are inside.
    Box(*zone, {width, 6.0f, depth}, true);
    zone->AddComponent<AlarmTrigger>();
}

void AssembleLineGold(Scene& scene) {
    GameObject* parent = scene.CreateGameObject("LineParent");
    GameObject* corner0 = At(scene, "boundary0", FieldLayout::kLineBoundary0);
    GameObject* corner1 = At(scene, "boundary1", FieldLayout::kLineBoundary1);
    // The glows flash along the near border, where most streaks end.
    GameObject* go = scene.CreateGameObject("LineGold");
    // Places the glow's centre one unit further than the second border corner, at the same height.
    go->GetTransform()->SetPosition({0.0f, FieldLayout::kLineBoundary1.y, FieldLayout::kLineBoundary1.z - 1.0f});
    go->GetTransform()->SetLocalScale({6.0f, 1.0f, 6.0f});
    // The fields are set before the component wakes: it reads the border once, at creation.
    go->SetActive(false);
    auto* gold = go->AddComponent<LineGold>();
    gold->lineParent = parent;
    gold->boundary = {corner0, corner1};
    gold->goldShadow = BrickTemplates::kGoldShadow;
    go->SetActive(true);
}

// Walls are one unit thick and their centres are moved out by half of that, so the inner faces sit
// exactly on the layout's borders. With a half width of 20, the side walls are centred at 20.5 and
// their faces at 20. Keep the 0.5 offsets in step with the thickness, or the playing area changes
// size.
void AssembleCourt(Scene& scene) {
    const float length = -FieldLayout::kCourtFarZ;
    const float wallX = FieldLayout::kCourtWallHalfWidth + 0.5f;
    for (auto [name, x] : {std::pair{"wallLeft", wallX}, std::pair{"wallRight", -wallX}}) {
        // The side walls run from z 0 to kCourtFarZ, which is negative; hence the sign change for
        // the length and the centre at half the distance.
        GameObject* wall = At(scene, name, {x, 3.0f, FieldLayout::kCourtFarZ * 0.5f});
        wall->SetLayer(FieldLayout::kCourtLayer);
        Box(*wall, {1.0f, 10.0f, length}, false);
    }
    GameObject* far = At(scene, "wallFar", {0.0f, 3.0f, FieldLayout::kCourtFarZ - 0.5f});
    far->SetLayer(FieldLayout::kCourtLayer);
    // The extra unit of width carries the far wall to the outer faces of the side walls and closes
    // the corners, where a fast ball could otherwise slip out.
    Box(*far, {2.0f * wallX + 1.0f, 10.0f, 1.0f}, false);
    GameObject* down = At(scene, "Down", {0.0f, 3.0f, FieldLayout::kDownZ});
    // Unlike the other walls this one carries a tag, so a collision with it can be told from an
    // ordinary bounce.
    down->SetTag("Down");
    down->SetLayer(FieldLayout::kCourtLayer);
    Box(*down, {2.0f * wallX + 1.0f, 10.0f, 1.0f}, false);
    // The removal zone begins at kBallZoneNearZ and extends its whole depth towards smaller z. It
    // is a trigger, so balls enter it instead of bouncing off.
    GameObject* zone = At(scene, "DestroyBall", {0.0f, 3.0f, FieldLayout::kBallZoneNearZ - FieldLayout::kBallZoneDepth * 0.5f});
    Box(*zone, {2.0f * wallX, 10.0f, FieldLayout::kBallZoneDepth}, true);
    zone->AddComponent<DestroyBall>();
    GameObject* bottom = At(scene, "DestroyTriiger", {0.0f, 2.0f, FieldLayout::kBrickTriggerZ});
    Box(*bottom, {2.0f * wallX, 6.0f, 2.0f}, true);
    bottom->AddComponent<DestroyTriiger>();
}

// Without a key no UIText is added and the text stays under the caller's control, as the counters
// need. With a key, UIText is in charge of the wording. Raycasts are off so that a label lying
// over a button does not take its taps.
engine::Text& Label(engine::RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at, glm::vec2 box,
                    const glm::vec4& color) {
    auto& rect = engine::RectTransform::Create(name, parent);
    rect.SetSizeDelta(box);
    rect.SetAnchoredPosition(at);
    auto* text = rect.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = true;
    text->raycastTarget = false;
    if (key) rect.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return *text;
}

void AssembleGuoQing(Scene& scene, GameObject* canvas) {
    engine::RectTransform& holder = engine::RectTransform::Create(scene, "GuoQing", canvas->GetTransform());
    holder.Stretch();
    auto* event = holder.GetGameObject()->AddComponent<GuoQing>();

    // The event's button on the right edge, over the field.
    auto& button = engine::RectTransform::Create("guoqing", holder);
    button.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    // With anchor and pivot both on the right edge, the x of -20 is a margin of 20 from the
    // screen's edge at any width.
    button.SetPivot({1.0f, 0.5f});
    button.SetSizeDelta({150.0f, 150.0f});
    button.SetAnchoredPosition({-20.0f, 260.0f});
    auto* face = button.GetGameObject()->AddComponent<engine::Image>();
    face->sprite = "btnRed";
    // The listeners hold a handle rather than a raw pointer: once the event component is gone,
    // Get() returns null and a tap does nothing.
    engine::Handle<GuoQing> owner(event);
    button.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([owner] {
        if (GuoQing* e = owner.Get()) e->OnGuoQingBtn();
    });
    auto& lantern = engine::RectTransform::Create("icon", button);
    lantern.SetSizeDelta({70.0f, 70.0f});
    lantern.SetAnchoredPosition({0.0f, 22.0f});
    auto* star = lantern.GetGameObject()->AddComponent<engine::Image>();
    star->sprite = "star";
    star->raycastTarget = false;
    Label(button, "Text", "GuoQingBtn", 28, {0.0f, -42.0f}, {150.0f, 44.0f}, {1.0f, 0.95f, 0.7f, 1.0f});
    event->guoqing = button.GetGameObject();

    // The "+N" counter at the top of the field while the event runs.
    engine::Text& counter = Label(holder, "starNumber", nullptr, 64, {0.0f, 430.0f}, {300.0f, 90.0f}, {1.0f, 0.86f, 0.25f, 1.0f});
    // The counter and the pop are built hidden; the wave generator has the event show the counter
    // when the holiday starts, and open the pop when it ends.
    counter.GetGameObject()->SetActive(false);
    event->starNumber = &counter;

    // The result pop: a panel in the middle, with the stars won and a close button.
    auto& pop = engine::RectTransform::Create("pop", holder);
    pop.SetSizeDelta({600.0f, 460.0f});
    pop.SetAnchoredPosition({0.0f, 120.0f});
    auto* panel = pop.GetGameObject()->AddComponent<engine::Image>();
    panel->sprite = "panel";
    Label(pop, "title", "GuoQingTitle", 52, {0.0f, 160.0f}, {560.0f, 80.0f}, {1.0f, 0.86f, 0.3f, 1.0f});
    Label(pop, "subtitle", "GuoQingStars", 34, {0.0f, 80.0f}, {560.0f, 60.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    auto& starIcon = engine::RectTransform::Create("star", pop);
    starIcon.SetSizeDelta({96.0f, 96.0f});
    starIcon.SetAnchoredPosition({-80.0f, -10.0f});
    auto* popStar = starIcon.GetGameObject()->AddComponent<engine::Image>();
    popStar->sprite = "diamond";
    popStar->raycastTarget = false;
    engine::Text& number = Label(pop, "popNumber", nullptr, 64, {50.0f, -10.0f}, {200.0f, 90.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // Left alignment keeps the first digit in place beside the star while longer numbers grow to
    // the right.
    number.alignment = engine::TextAnchor::MiddleLeft;
    event->popNumber = &number;
    auto& close = engine::RectTransform::Create("closeBtn", pop);
    close.SetSizeDelta({220.0f, 90.0f});
    close.SetAnchoredPosition({0.0f, -150.0f});
    close.GetGameObject()->AddComponent<engine::Image>()->sprite = "btnYellow";
    close.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([owner] {
        if (GuoQing* e = owner.Get()) e->ClosePop();
    });
    Label(close, "Text", "Close", 36, {0.0f, 0.0f}, {220.0f, 90.0f}, {0.2f, 0.1f, 0.05f, 1.0f}).outline = false;
    pop.GetGameObject()->SetActive(false);
    event->pop = pop.GetGameObject();
}

}  // namespace

// Each call creates a fresh set of objects, so it is meant to run once per scene. A null
// generator, progress or canvas only skips the wiring or the interface that needs it; the field
// itself is still built.
void AssembleBricks(Scene& scene, GameObject* canvas, BrickGenerate* generator, Progress* progress) {
    GameObject* balls = scene.CreateGameObject("BallParent");
    if (progress) progress->ballParent = balls;
    At(scene, "BrickMesh", {0.0f, 0.0f, FieldLayout::kBrickMeshZ})->AddComponent<BrickMesh>();
    GameObject* initPos = At(scene, "brickInitPos", FieldLayout::kBrickInitPos);
    // The generator must have these before it lays out the field: GenerateInitBrick measures from
    // brickInitPos and falls back to the origin without it, and MakeBrick replaces a kind missing
    // from brickDic with a pooled normal brick.
    if (generator) {
        generator->brickInitPos = initPos;
        generator->brickDic = BrickTemplates::BrickDic();
        generator->qingzhu = BrickTemplates::kQingzhu;
        generator->kuaile = BrickTemplates::kKuaile;
    }
    // The generator finds this box by its name and hangs the holiday formations under it.
    At(scene, "GuoQingBox", FieldLayout::kGuoQingBoxPosition);
    AssembleAlarm(scene);
    AssembleLineGold(scene);
    AssembleCourt(scene);
    scene.CreateGameObject("BrickFire")->AddComponent<BrickFire>();
    scene.CreateGameObject("Battle")->AddComponent<Battle>();
    scene.CreateGameObject("PiggyGold")->AddComponent<PiggyGold>();
    if (canvas) AssembleGuoQing(scene, canvas);
}

}  // namespace bulwark
