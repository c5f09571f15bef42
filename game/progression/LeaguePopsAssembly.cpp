/*
 * Builds the league's pop windows in code: the boss reward, the rank-up, the challenge reward, the
 * boss re-challenge and the buff choice. The first four are registered as templates, and their
 * builders create a layer, attach the pop's component and store the parts it needs in its handles.
 * The buff choice is instead built straight into the scene's canvas, for a component that already
 * exists there. Buttons reach their component through Call, except on the buff cards, whose own
 * actions are empty. Child names and creation order matter, since children are looked up by name
 * and later siblings are drawn over earlier ones.
 */
#include "game/progression/LeaguePopsAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/progression/BossChallengePop.h"
#include "game/progression/BossRankPop.h"
#include "game/progression/ChallengeReward.h"
#include "game/progression/RankPop.h"
#include "game/progression/SelectBuffPop.h"
#include "game/scenes/SceneContext.h"

#include <functional>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using kit::UiChild;

constexpr glm::vec4 kInk{0.36f, 0.22f, 0.1f, 1.0f};

// Wraps a component's method as a button action. The action holds a handle, not a reference, so a
// press after the component is gone does nothing.
template <typename T>
std::function<void()> Call(T& component, void (T::*method)()) {
    engine::Handle<T> handle(&component);
    return [handle, method] {
        if (T* c = handle.Get()) (c->*method)();
    };
}

// Keeps the sprite's proportions, so one that is not square fits inside its box without being
// stretched.
engine::Image& Picture(RectTransform& rt, const char* sprite) {
    engine::Image& image = kit::Sprite(rt, sprite);
    image.preserveAspect = true;
    return image;
}

// Text shrinks from `size` down to 18 to fit its box, so `size` should not be below 18. A null key
// is passed where the text has no fixed wording.
engine::Text& Label(RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at, glm::vec2 box,
                    glm::vec4 color) {
    engine::Text& text = kit::KeyText(parent, name, key, size, at, box, color);
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = size;
    return text;
}

// An icon with its amount beside it ("x 12.5K").
engine::Text& Amount(Scene& scene, RectTransform& parent, const char* name, const char* icon, glm::vec2 at) {
    RectTransform& row = UiChild(scene, parent, name, {240.0f, 80.0f}, at);
    RectTransform& pic = UiChild(scene, row, "icon", {72.0f, 72.0f}, {-70.0f, 0.0f});
    Picture(pic, icon);
    // The icon ends at x = -34 and the number's box begins at -25, so left-aligned text starts 9
    // beside the icon whatever its length.
    engine::Text& text = Label(row, "num", nullptr, 40, {50.0f, 0.0f}, {150.0f, 70.0f}, kInk);
    text.alignment = engine::TextAnchor::MiddleLeft;
    return text;
}

GameObject* BuildBossChallengePop(Scene& scene) {
    RectTransform& root = kit::PopLayer(scene, nullptr, "BossChallengePop");
    auto* pop = root.GetGameObject()->AddComponent<BossChallengePop>();
    // The panel's own action is the same method as the claim button's, so both ways out of the pop
    // go through GetBossChallengeReward.
    RectTransform& panel = kit::TitledPanel(root, "bg", "BossRewardTitle", {600.0f, 620.0f}, {0.0f, 40.0f}, *pop,
                                            Call(*pop, &BossChallengePop::GetBossChallengeReward));
    RectTransform& glow = UiChild(scene, panel, "glow", {300.0f, 300.0f}, {0.0f, 110.0f});
    Picture(glow, "glow");
    RectTransform& skull = UiChild(scene, panel, "boss", {170.0f, 170.0f}, {0.0f, 110.0f});
    Picture(skull, "bossSkull");
    Label(panel, "des", "BossRewardDes", 30, {0.0f, -30.0f}, {520.0f, 60.0f}, kInk);
    RectTransform& coin = UiChild(scene, panel, "coin", {80.0f, 80.0f}, {-140.0f, -110.0f});
    Picture(coin, "coin");
    engine::Text& number = Label(panel, "Goldnum", nullptr, 48, {35.0f, -110.0f}, {250.0f, 80.0f}, kInk);
    number.alignment = engine::TextAnchor::MiddleLeft;
    // The amount has no language key; the pop gets a handle to the label instead.
    pop->Goldnum = &number;
    kit::FaceButton(panel, "claimBtn", "btnGreen", nullptr, "Claim", {280.0f, 100.0f}, {0.0f, -230.0f}, *pop,
                    Call(*pop, &BossChallengePop::GetBossChallengeReward));
    pop->bg = panel.GetGameObject();
    return root.GetGameObject();
}

GameObject* BuildRankPop(Scene& scene) {
    RectTransform& root = kit::PopLayer(scene, nullptr, "RankPop");
    auto* pop = root.GetGameObject()->AddComponent<RankPop>();
    RectTransform& panel = kit::TitledPanel(root, "panel", "RankUpTitle", {640.0f, 780.0f}, {0.0f, 20.0f}, *pop,
                                            Call(*pop, &RankPop::OnClaimBtn));
    // Created before the rank slots, so the glow lies behind them. It starts hidden, and the pop
    // holds the handle needed to show it.
    RectTransform& passed = UiChild(scene, panel, "LevelPassPs", {520.0f, 320.0f}, {0.0f, 230.0f});
    Picture(passed, "glow");
    passed.GetGameObject()->SetActive(false);
    pop->LevelPassPs = passed.GetGameObject();

    // The two rank slots are left without a badge and mirror each other at x = -170 and 170, with
    // the arrow between them and each rank name 110 below its slot.
    RectTransform& cur = UiChild(scene, panel, "curRankParent", {160.0f, 160.0f}, {-170.0f, 240.0f});
    pop->curRankParent = cur.GetGameObject();
    RectTransform& to = UiChild(scene, panel, "toTrans", {90.0f, 90.0f}, {0.0f, 240.0f});
    Picture(to, "upgrade");
    pop->toTrans = to.GetGameObject();
    RectTransform& next = UiChild(scene, panel, "nextRankParent", {160.0f, 160.0f}, {170.0f, 240.0f});
    pop->nextRankParent = next.GetGameObject();
    RectTransform& shine = UiChild(scene, next, "effect", {220.0f, 220.0f});
    Picture(shine, "sparkle");
    shine.GetGameObject()->SetActive(false);
    // First among the slot's children, so a badge added to the slot later is drawn over the
    // sparkle.
    shine.GetTransform()->SetSiblingIndex(0);
    pop->effect = shine.GetGameObject();
    pop->lastRankname = &Label(panel, "lastRankname", nullptr, 28, {-170.0f, 130.0f}, {240.0f, 50.0f}, kInk);
    pop->rankName = &Label(panel, "rankName", nullptr, 32, {170.0f, 130.0f}, {240.0f, 50.0f}, {0.85f, 0.35f, 0.08f, 1.0f});

    RectTransform& award = UiChild(scene, panel, "awardTrans", {560.0f, 200.0f}, {0.0f, -20.0f});
    pop->awardTrans = award.GetGameObject();
    Label(award, "title", "RankUpReward", 30, {0.0f, 70.0f}, {520.0f, 50.0f}, kInk);
    pop->awardText = &Amount(scene, award, "gold", "coin", {-130.0f, 0.0f});
    pop->starText = &Amount(scene, award, "star", "diamond", {130.0f, 0.0f});
    // The sale and attack icons share the spot at (-150, -75), so only one of them can be seen
    // clearly at a time.
    RectTransform& sale = UiChild(scene, award, "saleAward", {64.0f, 64.0f}, {-150.0f, -75.0f});
    Picture(sale, "discount");
    pop->saleAward = sale.GetGameObject();
    RectTransform& atk = UiChild(scene, award, "atkAward", {64.0f, 64.0f}, {-150.0f, -75.0f});
    Picture(atk, "attack");
    pop->atkAward = atk.GetGameObject();
    // The button's left edge is at -90 (40 - 130) and the icons end at -118, which leaves a gap of
    // 28.
    RectTransform& bonus = kit::FaceButton(award, "bonusBtn", "btnPurple", "video", "RankUpBonus", {260.0f, 70.0f},
                                           {40.0f, -75.0f}, *pop, Call(*pop, &RankPop::OnAdBtn));
    // The bonus button's object also serves as `generateStarPos`, so moving the button moves that
    // point too.
    pop->generateStarPos = bonus.GetGameObject();

    // Claim and video buttons are 250 wide and centred at -140 and 140, so 30 stays free between
    // them.
    RectTransform& claim = kit::FaceButton(panel, "claimBtn", "btnGreen", nullptr, "Claim", {250.0f, 100.0f},
                                           {-140.0f, -250.0f}, *pop, Call(*pop, &RankPop::OnClaimBtn));
    pop->claimTrans = claim.GetGameObject();
    RectTransform& ad = kit::FaceButton(panel, "adBtn", "btnYellow", "video", "RankUpDouble", {250.0f, 100.0f},
                                        {140.0f, -250.0f}, *pop, Call(*pop, &RankPop::OnAdPressed));
    pop->adTrans = ad.GetGameObject();
    // The pop keeps the video button twice: `adTrans` is the whole object, `newADBtn` only its
    // Button component.
    pop->newADBtn = ad.GetGameObject()->GetComponent<engine::Button>();
    return root.GetGameObject();
}

// Laid out like the boss reward pop, but without the glow and the description. The panel and the
// claim button both call OnAdPressed.
GameObject* BuildChallengeReward(Scene& scene) {
    RectTransform& root = kit::PopLayer(scene, nullptr, "ChallengeReward");
    auto* pop = root.GetGameObject()->AddComponent<ChallengeReward>();
    RectTransform& panel = kit::TitledPanel(root, "bg", "ReChallengeRewardTitle", {600.0f, 560.0f}, {0.0f, 40.0f}, *pop,
                                            Call(*pop, &ChallengeReward::OnAdPressed));
    RectTransform& skull = UiChild(scene, panel, "boss", {160.0f, 160.0f}, {0.0f, 100.0f});
    Picture(skull, "bossSkull");
    RectTransform& coin = UiChild(scene, panel, "coin", {80.0f, 80.0f}, {-140.0f, -40.0f});
    Picture(coin, "coin");
    engine::Text& number = Label(panel, "awardText", nullptr, 48, {35.0f, -40.0f}, {250.0f, 80.0f}, kInk);
    number.alignment = engine::TextAnchor::MiddleLeft;
    pop->awardText = &number;
    kit::FaceButton(panel, "claimBtn", "btnGreen", nullptr, "Claim", {280.0f, 100.0f}, {0.0f, -180.0f}, *pop,
                    Call(*pop, &ChallengeReward::OnAdPressed));
    pop->bg = panel.GetGameObject();
    return root.GetGameObject();
}

// The re-challenge panel the re-challenge button opens: last league's boss again for a video.
GameObject* BuildBossReChallenge(Scene& scene) {
    RectTransform& root = kit::PopLayer(scene, nullptr, "BossReChallenge");
    // Build comes first because the panel needs the component for its action. This also means the
    // panel is created after the parts Build adds, and has to be moved behind them below.
    BossRankPop& pop = BossRankPop::Build(root);
    RectTransform& panel = kit::TitledPanel(root, "bg", "BossReChallenge", {600.0f, 560.0f}, {0.0f, 40.0f}, pop,
                                            Call(pop, &BossRankPop::OnClaimBtn));
    panel.GetTransform()->SetAsFirstSibling();  // the offer's buttons stand on the panel
    RectTransform& skull = UiChild(scene, panel, "boss", {180.0f, 180.0f}, {0.0f, 60.0f});
    Picture(skull, "bossSkull");
    engine::Text& offer = Label(panel, "des", "ReChallengeDes", 28, {0.0f, -85.0f}, {500.0f, 80.0f}, kInk);
    // Wrapping lets a long translation run over several lines within the 500 wide box.
    offer.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    return root.GetGameObject();
}

// One card: its title, picture, description, the video marks and the two take buttons.
GameObject* BuildCard(Scene& scene, RectTransform& parent, SelectBuffPop& owner) {
    // No handles to the card's children are stored here, so code that fills a card has only their
    // names and order to go by. Keep both when changing the layout.
    RectTransform& card = UiChild(scene, parent, "item", {190.0f, 420.0f});
    kit::Sprite(card, "rowBg");
    Label(card, "Name", nullptr, 28, {0.0f, 170.0f}, {170.0f, 50.0f}, kInk);
    RectTransform& icon = UiChild(scene, card, "Icon", {110.0f, 110.0f}, {0.0f, 75.0f});
    Picture(icon, "star");
    engine::Text& des = Label(card, "Des", nullptr, 24, {0.0f, -50.0f}, {170.0f, 120.0f}, kInk);
    des.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // At 44 wide, the mark juts out 9 past the card's right edge and 26 above its top.
    RectTransform& mark = UiChild(scene, card, "IsAd", {44.0f, 44.0f}, {82.0f, 214.0f});  // on the card's corner, clear of the title
    Picture(mark, "video");
    RectTransform& frame = UiChild(scene, card, "tf_UI_1_04", {190.0f, 420.0f});
    engine::Image& rim = kit::Sprite(frame, "glow");
    rim.color = {1.0f, 0.85f, 0.3f, 0.35f};
    // Puts the golden frame behind the title, icon and buttons, although it is created after them.
    frame.GetTransform()->SetSiblingIndex(0);
    // Both take buttons cover the same rectangle, so a card can usefully show only one at a time.
    // Their actions are empty; what a press does has to be attached elsewhere.
    kit::FaceButton(card, "ADGet", "btnYellow", "video", "BuffTake", {170.0f, 76.0f}, {0.0f, -160.0f}, owner, [] {});
    kit::FaceButton(card, "NormalGet", "btnGreen", nullptr, "BuffTake", {170.0f, 76.0f}, {0.0f, -160.0f}, owner, [] {});
    return card.GetGameObject();
}

}  // namespace

// Three paths come from the pop classes, while the re-challenge path is written out here, so
// whatever opens that pop must use the same text.
void RegisterLeaguePopTemplates(engine::Templates& templates) {
    templates.Register(BossChallengePop::kTemplate, BuildBossChallengePop);
    templates.Register(RankPop::kTemplate, BuildRankPop);
    templates.Register(ChallengeReward::kTemplate, BuildChallengeReward);
    templates.Register("UI/BossReChallenge", BuildBossReChallenge);
}

// Needs the canvas and an object named "SelectBuffPop" that carries the component. If either is
// missing, nothing is built and the component's handles stay as they were.
void AssembleBuffChoice(SceneContext& context) {
    RectTransform* canvas = context.canvas.Get();
    Scene& scene = context.scene;
    // The scene is still being built: the component is found by its object, not its instance.
    GameObject* holder = scene.Find("SelectBuffPop");
    SelectBuffPop* buffs = holder ? holder->GetComponent<SelectBuffPop>() : nullptr;
    if (!canvas || !buffs) return;
    // The new root has the same name as the object looked up above, so the lookup has to come
    // first; afterwards the name would fit two objects.
    RectTransform& root = RectTransform::Create("SelectBuffPop", *canvas);
    root.Stretch();
    engine::Image& dim = kit::Sprite(root, nullptr, true);
    dim.sprite.clear();
    // Black at 60 percent over the whole canvas dims the scene behind the panel.
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
    RectTransform& panel = kit::TitledPanel(root, "bg", "BuffTitle", {700.0f, 720.0f}, {0.0f, 20.0f}, *buffs, [] {});
    // With the close button hidden and the panel's action empty, the panel itself gives no way to
    // leave without choosing.
    if (engine::Transform* close = panel.GetTransform()->Find("closeBtn")) close->GetGameObject()->SetActive(false);
    Label(panel, "des", "BuffDes", 28, {0.0f, 260.0f}, {600.0f, 50.0f}, kInk);
    // Three cards of 190 take 570 of the row's 640; a fourth would not fit at full size.
    RectTransform& row = UiChild(scene, panel, "grids", {640.0f, 440.0f}, {0.0f, -50.0f});
    // The card template stays outside the row, so clearing the row never takes it.
    GameObject* card = BuildCard(scene, panel, *buffs);
    // Stays inactive as the pattern for the cards, so a copy may have to be switched on before it
    // shows.
    card->SetActive(false);
    // The component lives on its own object, not under this root, so hiding the mask does not
    // switch the component off.
    buffs->mask = root.GetGameObject();
    buffs->bg = panel.GetGameObject();
    buffs->grids = row.GetGameObject();
    buffs->item = card;
    root.GetGameObject()->SetActive(false);
}

}  // namespace bulwark
