/*
 * Builds the reward presentation under the canvas, all of it switched off, and connects it to the
 * components that run it. AssembleRewardShows makes the coin pop, then the banner and the rain,
 * and stores the last two in a RewardShows component on an object of its own. The pop and that
 * component are left in the SceneContext for whoever needs them afterwards. AssembleAdOffers is
 * independent of this and needs no canvas: it only creates one object for each service component.
 */
#include "game/foundation/RewardShowAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AdMobManager.h"
#include "game/foundation/AdjustManager.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/FaceBookGetLog.h"
#include "game/foundation/FacebookManager.h"
#include "game/foundation/FiveAnima.h"
#include "game/foundation/GoldDown.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/RadomCoinPop.h"
#include "game/foundation/RewardShows.h"
#include "game/foundation/StarAnima.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using kit::UiChild;

// The five-fold banner flies across the field above the barrier (MainLayout), from off one
// side of the screen to off the other.
constexpr float kBannerTravel = 820.0f;
// The panel, its rim and its face all take their size from this one value, so they stay aligned
// when the layout changes.
constexpr glm::vec2 kCoinPopPanel = MainLayout::kCoinOfferPanel.size;
constexpr glm::vec4 kPanelColor{0.16f, 0.2f, 0.34f, 0.97f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.25f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// White leaves the sprite's own colours unchanged. Raycasts are off so that a picture laid over a
// button, such as the video mark below, does not take the button's presses.
engine::Image& Picture(RectTransform& rt, const char* sprite) {
    auto& image = kit::AddImage(rt, kWhite);
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

void AssembleCoinPop(SceneContext& context) {
    Scene& scene = context.scene;
    RectTransform& layer = kit::PopLayer(scene, context.CanvasTransform(), "RadomCoinPop");
    GameObject* popObject = layer.GetGameObject();
    RectTransform& panel = UiChild(scene, layer, "panel", kCoinPopPanel);
    kit::AddImage(panel, kPanelColor, 36.0f);
    // Ten units larger than the panel both ways, so with both centred a border of 5 shows on each
    // side.
    RectTransform& rim = UiChild(scene, panel, "rim", kCoinPopPanel + glm::vec2(10.0f));
    kit::AddImage(rim, {1.0f, 0.78f, 0.2f, 1.0f}, 40.0f).raycastTarget = false;
    rim.GetGameObject()->GetTransform()->SetSiblingIndex(0);
    // The rim is drawn first, the panel over it: a gold border round the panel.
    RectTransform& face = UiChild(scene, panel, "face", kCoinPopPanel);
    // The rim is a child of the panel and so covers the panel's own image. This second face, of
    // the panel's size and colour, hides the middle of the rim and leaves only its border.
    kit::AddImage(face, kPanelColor, 36.0f).raycastTarget = false;
    kit::KeyText(panel, "title", "LuckyCoinTitle", 52, {0.0f, 230.0f}, {520.0f, 80.0f}, kGold);
    RectTransform& glow = UiChild(scene, panel, "glow", {300.0f, 300.0f}, {0.0f, 60.0f});
    Picture(glow, "glow");
    RectTransform& coin = UiChild(scene, panel, "coin", {150.0f, 150.0f}, {0.0f, 70.0f});
    Picture(coin, "coin");
    // It has no key because its text is not fixed: the pop gets the label as coinNum below.
    engine::Text& amount = kit::KeyText(panel, "coinNum", nullptr, 64, {0.0f, -40.0f}, {520.0f, 90.0f}, kWhite);
    kit::KeyText(panel, "tip", "LuckyCoinTip", 28, {0.0f, -110.0f}, {520.0f, 50.0f}, {0.8f, 0.85f, 1.0f, 1.0f});

    auto* modal = popObject->AddComponent<ModalPop>();
    modal->panel = panel.GetGameObject();
    auto* pop = popObject->AddComponent<RadomCoinPop>();
    pop->pop = modal;
    pop->coinNum = &amount;
    // The button callbacks keep a handle and not the raw pointer, so a press after the component
    // has gone reads null and does nothing.
    engine::Handle<RadomCoinPop> self(pop);
    GameObject* get = kit::PopButton(panel, "getBtn", "Claim", *pop, [self] {
        if (RadomCoinPop* p = self.Get()) p->GetClick();
    }, -135.0f);
    GameObject* video = kit::PopButton(panel, "adBtn", "TripleClaim", *pop, [self] {
        if (RadomCoinPop* p = self.Get()) p->ADClick();
    }, 135.0f);
    // Both buttons get one size and one row, and keep the x they were created with. Centred at
    // -135 and 135 and 240 wide, they span -255 to -15 and 15 to 255, which leaves a gap of 30.
    for (GameObject* button : {get, video}) {
        auto* rt = button->GetComponent<RectTransform>();
        rt->SetSizeDelta({240.0f, 96.0f});
        rt->SetAnchoredPosition({rt->GetAnchoredPosition().x, -210.0f});
    }
    kit::SetFace(*get, "btnGreen");
    // The video button carries the video mark on its left, its caption moved over for it.
    RectTransform& videoRect = *video->GetComponent<RectTransform>();
    // At 54 wide and centred on -84 the mark spans -111 to -57, just inside the button's left edge
    // at -120.
    RectTransform& mark = UiChild(scene, videoRect, "video", {54.0f, 54.0f}, {-84.0f, 0.0f});
    Picture(mark, "video");
    if (engine::Transform* caption = video->GetTransform()->Find("Text"))
        if (auto* rt = caption->GetGameObject()->GetComponent<RectTransform>()) {
            // The negative size is an inset from the button's size: 240 - 82 gives a width of 158.
            // Centred on 29 it spans -50 to 108, clear of the mark, which ends at -57.
            rt->SetSizeDelta({-82.0f, -16.0f});
            rt->SetAnchoredPosition({29.0f, 3.0f});
        }
    popObject->SetActive(false);
    context.radomCoinPop = pop;
}

// The band stays in place with its glow; only the `move` plate inside it travels, carrying the
// edge, star and text as its children. The band is returned switched off, and RewardShows starts
// the flight by activating it.
GameObject* AssembleBanner(SceneContext& context) {
    Scene& scene = context.scene;
    RectTransform& band = RectTransform::Create(scene, FiveAnima::kFiveFoldName, context.CanvasTransform());
    // The anchors span the full width at mid-height, so a size delta of 0 across means as wide as
    // the canvas, while 320 is the real height.
    band.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    band.SetSizeDelta({0.0f, 320.0f});
    band.SetAnchoredPosition({0.0f, MainLayout::kFiveFoldBannerY});
    auto& flash = kit::AddImage(band, kWhite);
    flash.sprite = "glow";
    flash.raycastTarget = false;
    // At x 820 the left edge of the 600-wide plate lies at 520, so it is out of sight while half
    // the canvas width is no more than that.
    RectTransform& move = UiChild(scene, band, "move", {600.0f, 130.0f}, {kBannerTravel, 0.0f});
    kit::AddImage(move, {0.85f, 0.2f, 0.15f, 0.95f}, 60.0f).raycastTarget = false;
    RectTransform& edge = UiChild(scene, move, "edge", {580.0f, 110.0f});
    kit::AddImage(edge, {1.0f, 0.55f, 0.15f, 1.0f}, 52.0f).raycastTarget = false;
    RectTransform& label = UiChild(scene, move, "label", {600.0f, 130.0f});
    label.GetGameObject()->AddComponent<StarAnima>();
    RectTransform& star = UiChild(scene, label, "star", {96.0f, 96.0f}, {-235.0f, 0.0f});
    Picture(star, "star");
    kit::KeyText(label, "text", "GoldFiveFold", 50, {40.0f, 0.0f}, {460.0f, 110.0f}, {1.0f, 0.95f, 0.6f, 1.0f});
    auto* anima = band.GetGameObject()->AddComponent<FiveAnima>();
    anima->move = move.GetGameObject();
    // The entry point must match the position `move` was created at. The three points run from
    // right to left: 820, 0, -820.
    anima->initPos = {kBannerTravel, 0.0f, 0.0f};
    anima->pos1 = {0.0f, 0.0f, 0.0f};
    anima->pos2 = {-kBannerTravel, 0.0f, 0.0f};
    band.GetGameObject()->SetActive(false);
    return band.GetGameObject();
}

GameObject* AssembleRain(SceneContext& context) {
    Scene& scene = context.scene;
    RectTransform& area = RectTransform::Create(scene, "GoldDown", context.CanvasTransform());
    area.Stretch();
    auto* rain = area.GetGameObject()->AddComponent<GoldDown>();
    // The falling coin waits above the top edge.
    RectTransform& coin = UiChild(scene, area, "gold", {80.0f, 80.0f});
    // Anchored to the middle of the top edge: centred 60 above it and 80 high, the coin has its
    // lower side 20 above the screen.
    coin.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    coin.SetAnchoredPosition({0.0f, 60.0f});
    Picture(coin, "coin");
    // The coin is switched off separately from its area, so it stays hidden when RewardShows
    // activates the area.
    coin.GetGameObject()->SetActive(false);
    rain->gold = coin.GetGameObject();
    area.GetGameObject()->SetActive(false);
    return area.GetGameObject();
}

}  // namespace

void AssembleAdOffers(SceneContext& context) {
    Scene& scene = context.scene;
    scene.CreateGameObject("TTADManager")->AddComponent<TTADManager>();
    scene.CreateGameObject("AdjustManager")->AddComponent<AdjustManager>();
    scene.CreateGameObject("AdMobManager")->AddComponent<AdMobManager>();
    scene.CreateGameObject("FacebookManager")->AddComponent<FacebookManager>();
    scene.CreateGameObject("FaceBookGetLog")->AddComponent<FaceBookGetLog>();
}

// Without a canvas it returns before creating anything, and the context's two pointers keep the
// values they had. The glow handle is not set here; RewardShows skips the glow while that handle
// is null.
void AssembleRewardShows(SceneContext& context) {
    if (!context.canvas) return;
    AssembleCoinPop(context);
    GameObject* banner = AssembleBanner(context);
    GameObject* rain = AssembleRain(context);
    auto* shows = context.scene.CreateGameObject("RewardShows")->AddComponent<RewardShows>();
    shows->banner = banner;
    shows->rain = rain;
    context.rewardShows = shows;
}

}  // namespace bulwark
