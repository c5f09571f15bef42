/*
 * Builds the combat side of the main scene object by object: each helper creates its game objects,
 * adds components and hands those components the objects, anchors and tuning values they work
 * with. AssembleCombat registers the sound clips first, then sets up the zombie generator,
 * barrier, sweep, aiming object and boss challenge screens. AssembleQuickBuy adds the board
 * buttons and the canvas pops around one ShootShop3D, whose callbacks the pop buttons call. Pops
 * are filled while active and then switched off, so the scene starts with them hidden but already
 * wired. Nothing here runs per frame; the components take over once the scene is built.
 */
#include "game/scenes/CombatAssembly.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/art/PropArt.h"
#include "game/art/Sounds.h"
#include "game/board/FortLevelUp.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShootShopBuy_Button.h"
#include "game/board/ShootShopShop_Button.h"
#include "game/board/ShopChange.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/CombatArt.h"
#include "game/combat/CombatTemplates.h"
#include "game/board/BoardLayout.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/HpSlider.h"
#include "game/combat/LanGan.h"
#include "game/combat/LaserCleaner.h"
#include "game/combat/Targeting.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/UIText.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/GameFaildLanguge.h"
#include "game/rewards/envelopeRewardPop.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bulwark::scenes {

namespace {

using engine::GameObject;
using engine::Scene;

// Full extents in world units. The collider, the visible body and the label heights are all
// computed from this one value, so a change keeps them in step.
constexpr glm::vec3 kButtonSize{3.6f, 0.8f, 2.4f};
constexpr float kBossBarScale = 40.0f;  // the zombies' bar template, 4.8 units wide

// A null parent makes a root object, since CreateGameObject then gets no transform to attach to.
GameObject* Child(Scene& scene, GameObject* parent, std::string name) {
    return scene.CreateGameObject(std::move(name), parent ? parent->GetTransform() : nullptr);
}

// The source is given the clip's name, not sound data, so the name has to be one that
// RegisterGameSounds has put in the library.
engine::AudioSource* AddSound(GameObject& go, std::string_view clip) {
    auto* source = go.AddComponent<engine::AudioSource>();
    source->SetClip(std::string(clip));
    return source;
}

void AssembleGenerator(Scene& scene) {
    // The zombies' parent is a root object of its own, not a child of the generator, so objects
    // placed under it do not inherit the generator's position.
    GameObject* zombies = scene.CreateGameObject("ZombieParent");
    GameObject* go = scene.CreateGameObject("BrickGenerate");
    go->GetTransform()->SetPosition(FieldLayout::kGeneratorPosition);
    auto* generator = go->AddComponent<BrickGenerate>();
    generator->zombieNames = CombatTemplates::ZombieNames();
    generator->elites = CombatTemplates::EliteNames();
    generator->boss = CombatTemplates::BossNames();
    generator->parent = zombies;
    generator->attackZ = FieldLayout::kAttackZ;
    // Both ranges are filled as a pair of lower and upper bound; the elite range starts at zero.
    generator->waveNumber = {FieldLayout::kWaveMin, FieldLayout::kWaveMax};
    generator->maxEliteNum = {0.0f, FieldLayout::kMaxElites};
    // The anchors are copied in the order SpawnAnchors gives them, so an index into zombieInitPos
    // matches an index into that list.
    for (const glm::vec3& anchor : FieldLayout::SpawnAnchors()) generator->zombieInitPos.push_back(anchor);
}

// The root stands on the barrier line and its parts hang below it with local offsets, so moving
// the root moves the model and the bar together. LanGan is added last because it is handed parts
// that must exist by then.
void AssembleBarrier(Scene& scene) {
    GameObject* go = scene.CreateGameObject("LanGan");
    go->GetTransform()->SetPosition({0.0f, 0.0f, FieldLayout::kBarrierZ});
    AddSound(*go, art::clip::barrierHit);
    GameObject* model = Child(scene, go, "mesh");
    // The model is as wide as the whole field, from -kHalfWidth to +kHalfWidth, hence the factor
    // of two.
    CombatArt::AttachMesh(*model, std::make_shared<engine::Mesh>(art::BarrierModel(2.0f * FieldLayout::kHalfWidth)));
    // The countdown bar floats over the palisade's middle.
    GameObject* bar = Child(scene, go, "LanGanSlider");
    bar->GetTransform()->SetLocalPosition({0.0f, FieldLayout::kBarHeight, 0.0f});
    // The dark back is 0.3 larger than the green fill in both directions, 0.9 against 0.6 in
    // height, which leaves a rim showing around the fill.
    CombatArt::AttachBar(*bar, FieldLayout::kBarWidth + 0.3f, 0.9f, {0.1f, 0.1f, 0.1f, 0.85f}, 0);
    GameObject* fill = Child(scene, bar, "langanSlider");
    CombatArt::AttachBar(*fill, FieldLayout::kBarWidth, 0.6f, {0.35f, 0.85f, 0.3f, 1.0f}, 1);
    auto* barrier = go->AddComponent<LanGan>();
    barrier->countDownTime = FieldLayout::kBarrierSeconds;
    // The renderer is looked up on the model, so this has to come after AttachMesh has put one
    // there.
    barrier->mesh = model->GetComponent<engine::Renderer>();
    // The barrier gets the inner fill and not the back, so what it does to its slider leaves the
    // dark frame alone.
    barrier->langanSlider = fill;
}

// The end points and lines are children of the LaserCleaner object, so the whole curtain travels
// with it when it moves off its rest position.
void AssembleSweep(Scene& scene) {
    GameObject* go = scene.CreateGameObject("LaserCleaner");
    go->GetTransform()->SetPosition({0.0f, 0.0f, FieldLayout::kSweepRestZ});
    AddSound(*go, art::clip::lightningSweep);
    auto* cleaner = go->AddComponent<LaserCleaner>();
    cleaner->duration = FieldLayout::kSweepLegSeconds;
    // Four electric lines across the field, one above the other.
    for (int i = 0; i < 4; ++i) {
        // The four heights come out as 0.8, 2.0, 3.2 and 4.4 above the field.
        const float y = 0.8f + 1.2f * static_cast<float>(i);
        GameObject* from = Child(scene, go, "start" + std::to_string(i));
        from->GetTransform()->SetLocalPosition({-FieldLayout::kHalfWidth, y, 0.0f});
        GameObject* to = Child(scene, go, "end" + std::to_string(i));
        to->GetTransform()->SetLocalPosition({FieldLayout::kHalfWidth, y, 0.0f});
        GameObject* lineObject = Child(scene, go, "line" + std::to_string(i));
        auto* line = lineObject->AddComponent<engine::LineRenderer>();
        // Two points, one for each end object. Only their number is set here, not their positions.
        line->SetPositionCount(2);
        line->startColor = line->endColor = {0.75f, 0.9f, 1.0f, 0.9f};
        LaserCleaner::Line entry;
        entry.start = from;
        entry.end = to;
        entry.renderer = line;
        // Each trail entry ties a line to its two end objects. All three belong together, so an
        // added line needs its own pair of ends.
        cleaner->trail.push_back(entry);
    }
}

// A text on the canvas showing the translation of `key`; it lets taps through.
engine::Text& KeyText(engine::RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at,
                      glm::vec2 box, const glm::vec4& color) {
    // The size and position are in canvas units relative to the parent rect, not to the screen, so
    // a text moves along with the panel or button it is created under.
    auto& rect = engine::RectTransform::Create(name, parent);
    rect.SetSizeDelta(box);
    rect.SetAnchoredPosition(at);
    auto* text = rect.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = true;
    text->raycastTarget = false;
    // Without a key there is no UIText, and the text stays blank for its caller to write into; the
    // loss number and the retry countdown are made this way.
    if (key) rect.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return *text;
}

// The lose pop: a dim layer that a tap closes, its message and the loss counter of ten.
GameObject* AssembleLosePop(Scene& scene, engine::RectTransform& holder) {
    // The pop is one stretched layer with a panel on it. The panel, bar and texts all turn
    // raycastTarget off, so a tap on them falls through to the layer behind and closes the pop
    // just as a tap beside the panel does.
    auto& rect = engine::RectTransform::Create("gameFaildPop", holder);
    rect.Stretch();
    rect.GetGameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
    auto& panel = engine::RectTransform::Create("panel", rect);
    panel.SetSizeDelta({600.0f, 280.0f});
    panel.SetAnchoredPosition({0.0f, 200.0f});
    auto* panelImage = panel.GetGameObject()->AddComponent<engine::Image>();
    panelImage->color = {0.45f, 0.08f, 0.08f, 0.92f};
    panelImage->cornerRadius = 28.0f;
    panelImage->raycastTarget = false;
    KeyText(panel, "title", "GameFaild", 44, {0.0f, 60.0f}, {560.0f, 80.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    auto& barBack = engine::RectTransform::Create("bar", panel);
    barBack.SetSizeDelta({400.0f, 28.0f});
    barBack.SetAnchoredPosition({-40.0f, -50.0f});
    auto* back = barBack.GetGameObject()->AddComponent<engine::Image>();
    back->color = {0.1f, 0.1f, 0.1f, 0.9f};
    back->cornerRadius = 8.0f;
    back->raycastTarget = false;
    auto& barFill = engine::RectTransform::Create("fill", barBack);
    // The fill always covers the whole bar back; fillAmount decides how much of it is drawn, so
    // progress is shown without resizing the rect.
    barFill.Stretch();
    auto* fill = barFill.GetGameObject()->AddComponent<engine::Image>();
    fill->color = {0.95f, 0.35f, 0.2f, 1.0f};
    fill->cornerRadius = 8.0f;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // Zero means an empty bar, the state before any loss has been counted.
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    engine::Text& number = KeyText(panel, "numText", nullptr, 34, {210.0f, -50.0f}, {120.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // The component sits on the dim layer itself, the object that takes the taps, and is handed
    // the two parts that show the loss count.
    auto* lose = rect.GetGameObject()->AddComponent<GameFaildLanguge>();
    lose->fillImage = fill;
    lose->numText = &number;
    (void)scene;
    return rect.GetGameObject();
}

// The retry button stands at the top right of the field, its countdown under it.
GameObject* AssembleRetryButton(engine::RectTransform& holder, BossChallenge& challenge) {
    // The object's name and its placement both come from the same MainLayout entry, so they have
    // to be changed there and not here.
    auto& rect = engine::RectTransform::Create(std::string(MainLayout::kChallengeButton.name), holder);
    MainLayout::kChallengeButton.ApplyTo(rect);
    auto* image = rect.GetGameObject()->AddComponent<engine::Image>();
    image->color = {0.85f, 0.2f, 0.18f, 1.0f};
    image->cornerRadius = 24.0f;
    rect.GetGameObject()->AddComponent<BossChallengeButton>();
    KeyText(rect, "Text", "BossChallenge", 34, {0.0f, 0.0f}, {220.0f, 90.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::Text& counter = KeyText(rect, "counter", nullptr, 32, {0.0f, -78.0f}, {220.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // AssembleChallengeScreens switches this object off right after the call, so it must be set
    // before this function returns.
    challenge.counter = counter.GetGameObject();
    // The callback keeps a handle and not a plain pointer: if the text has been destroyed by the
    // time the countdown writes to it, Get gives null and the call does nothing.
    engine::Handle<engine::Text> label(&counter);
    challenge.showCounter = [label](const std::string& text) {
        if (auto* t = label.Get()) t->text = text;
    };
    return rect.GetGameObject();
}

// One stretched holder carries BossChallenge and its screen parts, while the boss's health bar is
// a root object in the world. The holder stays active; only the parts are hidden, so the component
// can switch them on one by one.
void AssembleChallengeScreens(Scene& scene, GameObject* canvas) {
    // Under the pops of the board and the shop, which cover it while they are open.
    engine::RectTransform& holder = engine::RectTransform::Create(scene, "BossChallenge", canvas->GetTransform());
    holder.Stretch();
    GameObject* go = holder.GetGameObject();
    // Later siblings are drawn over earlier ones. With the shop at index 4, the holder takes 4 and
    // the shop moves to 5, above it. When no shop exists yet the holder keeps its place, and pops
    // created afterwards are added behind it in the order, which also puts them on top.
    if (engine::Transform* firstPop = canvas->GetTransform()->Find("shop")) go->GetTransform()->SetSiblingIndex(firstPop->GetSiblingIndex());
    auto* challenge = go->AddComponent<BossChallenge>();
    GameObject* lose = AssembleLosePop(scene, holder);
    lose->SetActive(false);
    challenge->gameFaildPop = lose;
    engine::Text& banner = KeyText(holder, "enemyCommingPop", "EnemyComing", 48, {0.0f, 330.0f}, {700.0f, 80.0f},
                                   {1.0f, 0.9f, 0.35f, 1.0f});
    // The sound belongs to the banner's own object, which is hidden together with it.
    AddSound(*banner.GetGameObject(), art::clip::enemyComing);
    banner.GetGameObject()->SetActive(false);
    challenge->enemyCommingPop = banner.GetGameObject();
    // The boss's health bar stands in the field over its head (the boss moves it there).
    GameObject* bossHp = scene.CreateGameObject("BossHp");
    // Instantiate can return null. The other branch then builds a bare child with an HpSlider, so
    // in both cases BossHp has a child named "Slider".
    GameObject* slider = engine::Engine::Current()->GetTemplates().Instantiate("HpSlider", bossHp->GetTransform());
    if (slider) {
        slider->SetName("Slider");
        slider->GetTransform()->SetLocalScale(glm::vec3(kBossBarScale));
    } else {
        Child(scene, bossHp, "Slider")->AddComponent<HpSlider>();
    }
    bossHp->SetActive(false);
    challenge->BossHp = bossHp;

    // The retry button with its countdown, tip and effect, hidden until a challenge fails.
    GameObject* button = AssembleRetryButton(holder, *challenge);
    button->SetActive(false);
    challenge->challengeBtn = button;
    // The countdown is hidden separately from the button, so showing the button alone does not
    // bring up an empty counter. The pointer was filled in by AssembleRetryButton above.
    challenge->counter->SetActive(false);
    // Each pair joins the address of a BossChallenge field with an object name. The loop makes an
    // empty, hidden child of the button for it and stores the child through that address, so none
    // of these fields is left null.
    for (auto [field, name] : {std::pair{&challenge->TipsBtn, "TipsBtn"}, std::pair{&challenge->Tips, "Tips"},
                               std::pair{&challenge->effect, "effect"}, std::pair{&challenge->DizuoImg, "DizuoImg"},
                               std::pair{&challenge->guideFiner, "guideFiner"}}) {
        GameObject* part = Child(scene, button, name);
        part->SetActive(false);
        *field = part;
    }
    engine::Text& warning = KeyText(holder, "warningImg", "BossComing", 64, {0.0f, 250.0f}, {700.0f, 100.0f},
                                    {1.0f, 0.25f, 0.2f, 1.0f});
    warning.GetGameObject()->SetActive(false);
    challenge->warningImg = warning.GetGameObject();
    GameObject* frame = Child(scene, go, "BiaokuangImg");
    frame->SetActive(false);
    challenge->BiaokuangImg = frame;
    // Keep this after the last child is added to the holder: the lose pop is created first, and
    // anything added after this line would be drawn over it.
    lose->GetTransform()->SetAsLastSibling();  // the lose pop covers the retry button
}

// A full-screen pop on the canvas: a dim layer that takes the taps meant for the game below.
engine::RectTransform& PopLayer(Scene& scene, engine::Transform* parent, const char* name) {
    // The layer is returned active. Each caller adds its contents and then switches the pop off
    // itself.
    auto& rect = engine::RectTransform::Create(scene, name, parent);
    rect.Stretch();
    rect.GetGameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    return rect;
}

// A pop's button with the caption of `key` (filled with `values`), bound to `action`.
GameObject* PopButton(engine::RectTransform& pop, const char* name, const char* key, std::function<void()> action, float x,
                      std::vector<std::string> values = {}) {
    // All pop buttons share one row at y = -200 and a width of 200, so the x values of neighbours
    // must differ by more than 200. The pairs at -120 and 120 leave a gap of 40, the trio at -220,
    // 0 and 220 leaves gaps of 20.
    auto& rect = engine::RectTransform::Create(name, pop);
    rect.SetSizeDelta({200.0f, 90.0f});
    rect.SetAnchoredPosition({x, -200.0f});
    auto* image = rect.GetGameObject()->AddComponent<engine::Image>();
    image->color = {0.95f, 0.75f, 0.2f, 1.0f};
    image->cornerRadius = 20.0f;
    // The listener keeps the action as long as the button lives, so whatever the action captures
    // has to stay valid for that time.
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(std::move(action));
    auto& label = engine::RectTransform::Create("Text", rect);
    label.Stretch();
    auto* text = label.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = 34;
    text->color = {0.1f, 0.1f, 0.1f, 1.0f};
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    label.GetGameObject()->AddComponent<UIText>()->SetFormat(key, std::move(values));
    return rect.GetGameObject();
}

// The position is given in world space even though the button gets a parent. Its origin is at the
// base, on the board's surface.
GameObject* Button(Scene& scene, GameObject* parent, const char* name, const glm::vec3& at, const glm::vec4& color) {
    GameObject* go = Child(scene, parent, name);
    go->GetTransform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = kButtonSize;
    // A box is centred on its own middle, so the collider and the body below are both raised by
    // half the height, 0.4, to rest on the origin. Shifting only one would part the tap area from
    // what is seen.
    box->center = {0.0f, 0.5f * kButtonSize.y, 0.0f};
    GameObject* body = Child(scene, go, "BuyBtn");
    body->GetTransform()->SetLocalPosition({0.0f, 0.5f * kButtonSize.y, 0.0f});
    CombatArt::AttachMesh(*body, std::make_shared<engine::Mesh>(engine::Mesh::RoundedBox(kButtonSize, 0.25f)), false, color);
    return go;
}

// A label on the board that reads towards the camera.
GameObject* Label(Scene& scene, GameObject* parent, const char* name, const glm::vec3& local, const std::string& text,
                  int size) {
    // The offset is local to the parent, while the rotation set next is a world rotation, so the
    // text faces the same way whatever way its parent is turned.
    GameObject* go = Child(scene, parent, name);
    go->GetTransform()->SetLocalPosition(local);
    // The camera's rotation is copied once, so the label does not follow a camera that turns
    // later. The camera has to exist before this runs, or the label keeps its parent's
    // orientation.
    if (GameObject* camera = scene.Find("Main Camera")) go->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->text = text;
    mesh->fontSize = size;
    mesh->characterSize = 0.12f;
    return go;
}

}  // namespace

// The canvas is used without a check in the challenge screens, so it must not be null.
void AssembleCombat(Scene& scene, GameObject* canvas) {
    // The clips the field's own sound sources hold must be in the library before they bind.
    art::RegisterGameSounds(engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary());
    AssembleGenerator(scene);
    AssembleBarrier(scene);
    AssembleSweep(scene);
    scene.CreateGameObject("Targeting")->AddComponent<Targeting>();
    AssembleChallengeScreens(scene, canvas);
}

// Call it once for a scene. The shop object and its component are reused when present, but the
// buttons, labels and pops are created anew on every call.
void AssembleQuickBuy(Scene& scene, GameObject* canvas) {
    GameObject* shopObject = scene.FindAnywhere("ShootShop3D");
    if (!shopObject) shopObject = scene.CreateGameObject("ShootShop3D");
    auto* shop = shopObject->GetComponent<ShootShop3D>();
    if (!shop) shop = shopObject->AddComponent<ShootShop3D>();
    Child(scene, shopObject, "tank");
    Child(scene, shopObject, "buy");

    // The two buttons stand on the board's near edge, left and right of the middle (world +x
    // is the screen's left).
    GameObject* buy = Button(scene, shopObject, "ShootShopBuy_Button", {4.2f, 0.0f, 9.6f + BoardLayout::kBoardZ}, {0.35f, 0.75f, 0.3f, 1.0f});
    auto* buyButton = buy->AddComponent<ShootShopBuy_Button>();
    // Button has just created the child under this exact name; renaming it there without changing
    // it here would make Find return null.
    buyButton->BuyBtn = buy->GetTransform()->Find("BuyBtn")->GetGameObject();
    buyButton->tank = Child(scene, buy, "tank");
    // The price starts blank and is left to the shop, which keeps the label. It stands 1.4 above
    // the button's base, while the caption below it lies at 0.85, just over the 0.8 high top face.
    shop->coinText = Label(scene, buy, "curPrice", {0.0f, kButtonSize.y + 0.6f, 0.3f}, "", 36);
    Label(scene, buy, "BuyBtnText", {0.0f, kButtonSize.y + 0.05f, -0.4f}, "", 22);
    // This button mirrors the first one. At 3.6 wide and centred 4.2 from the middle, each covers
    // 2.4 to 6.0 on its side, so 4.8 units between them stay free.
    GameObject* shopButton =
        Button(scene, shopObject, "ShootShopShop_Button", {-4.2f, 0.0f, 9.6f + BoardLayout::kBoardZ}, {0.3f, 0.5f, 0.85f, 1.0f});
    shopButton->AddComponent<ShootShopShop_Button>();
    // The text is passed empty because the UIText added to the label supplies the translated word.
    Label(scene, shopButton, "ShopText", {0.0f, kButtonSize.y + 0.6f, 0.3f}, "", 36)->AddComponent<UIText>()->SetKey("Shop");

    // The shop page: until its rows exist it holds its title and the way back to the game.
    engine::RectTransform& pageRect = PopLayer(scene, canvas->GetTransform(), "shop");
    GameObject* page = pageRect.GetGameObject();
    KeyText(pageRect, "title", "Shop", 56, {0.0f, 420.0f}, {600.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // The callback holds a plain pointer to the shop component, which lives outside the canvas, so
    // the shop object has to last as long as this page.
    PopButton(pageRect, "backBtn", "Back", [shop] { shop->OnShopBackBtn(); }, 0.0f);
    page->SetActive(false);
    shop->shop = page;
    engine::RectTransform& freeCoinRect = PopLayer(scene, canvas->GetTransform(), "envelopeRewardPop");
    GameObject* freeCoin = freeCoinRect.GetGameObject();
    // The component sits on the pop itself, so it is inactive while the pop is hidden; the shop
    // opens it through FreeCoinPop.
    auto* envelope = freeCoin->AddComponent<envelopeRewardPop>();
    PopButton(freeCoinRect, "adBtn", "WatchVideo", [envelope] { envelope->getEnvelope(); }, 120.0f);
    PopButton(freeCoinRect, "backBtn", "Close", [envelope] { envelope->OnCloseBtn(); }, -120.0f);
    freeCoin->SetActive(false);
    shop->FreeCoinPop = freeCoin;

    // FortLevelUp sits on a holder that stays active, and only the pop under it is hidden. The
    // component can therefore open its own pop again.
    engine::RectTransform& offerHolder = engine::RectTransform::Create(scene, "FortLevelUp", canvas->GetTransform());
    offerHolder.Stretch();
    GameObject* offerObject = offerHolder.GetGameObject();
    auto* offer = offerObject->AddComponent<FortLevelUp>();
    engine::RectTransform& offerRect = PopLayer(scene, offerObject->GetTransform(), "fortLevelUpPop");
    GameObject* offerPop = offerRect.GetGameObject();
    PopButton(offerRect, "closeBtn", "Close", [offer] { offer->ClosePop(); }, -220.0f);
    // lastLevel is read when the button is tapped, not when the scene is built, so the offer
    // applies to the level current at that moment. The 5 only fills the caption and is not passed
    // to OnDiamondBtn, so the two have to be kept in agreement by hand.
    PopButton(offerRect, "diamondBtn", "DiamondCost", [offer] { offer->OnDiamondBtn(offer->lastLevel); }, 0.0f, {"5"});
    PopButton(offerRect, "adBtn", "WatchVideo", [offer] { offer->OnAdBtn(offer->lastLevel); }, 220.0f);
    offerPop->SetActive(false);
    offer->fortLevelUpPop = offerPop;
    Child(scene, canvas, "ShopChange")->AddComponent<ShopChange>();
}

}  // namespace bulwark::scenes
