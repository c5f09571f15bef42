#include "game/rewards/RewardsAssembly.h"

#include "game/rewards/OfflineReward.h"
#include "game/rewards/PiggyGold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/core/Transform.h"

#include <string>
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/rewards/envelopeRewardPop.h"
#include "game/rewards/Envelope.h"
#include "game/rewards/EnvelopePanel.h"
#include "game/rewards/ToCommentPop.h"
#include "game/foundation/Menu.h"
#include "game/scenes/SceneContext.h"

namespace bulwark {

namespace {

// A pop's offer: a coin and the gold beside it (up to 44 px, smaller when long), `size` high
// at height `y` of the panel.
engine::Text& CoinAmount(engine::Scene& scene, engine::RectTransform& panel, const char* name, float y, float size) {
    engine::RectTransform& coin = kit::UiChild(scene, panel, "coin", {size, size}, {-80.0f, y});
    kit::Sprite(coin, "coin").preserveAspect = true;
    engine::Text& amount = kit::KeyText(panel, name, nullptr, 44, {50.0f, y}, {200.0f, size}, {1.0f, 0.85f, 0.2f, 1.0f});
    amount.alignment = engine::TextAnchor::MiddleLeft;
    amount.resizeTextForBestFit = true;
    amount.resizeTextMinSize = 24;
    amount.resizeTextMaxSize = 44;
    return amount;
}

}  // namespace

void AssembleEnvelopePop(SceneContext& context) {
    engine::RectTransform& freeCoinRect = kit::PopLayer(context.scene, context.CanvasTransform(), "envelopeRewardPop");
    engine::GameObject* freeCoin = freeCoinRect.GetGameObject();
    auto* envelope = freeCoin->AddComponent<envelopeRewardPop>();
    engine::Handle<envelopeRewardPop> self(envelope);
    // The art kit's panel with its title on a red ribbon, the envelope and a line on what the
    // video gives.
    engine::RectTransform& panel = kit::UiChild(context.scene, freeCoinRect, "panel", {580.0f, 520.0f}, {0.0f, -20.0f});
    kit::Sprite(panel, "panel", true);  // the panel takes the taps that miss its buttons
    engine::RectTransform& ribbon = kit::UiChild(context.scene, panel, "ribbon", {440.0f, 84.0f}, {0.0f, 248.0f});
    kit::Sprite(ribbon, "btnRed");
    engine::Text& title =
        kit::KeyText(ribbon, "title", "EnvelopeTitle", 40, {0.0f, 4.0f}, {400.0f, 66.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 22;
    title.resizeTextMaxSize = 40;
    engine::RectTransform& glow = kit::UiChild(context.scene, panel, "glow", {300.0f, 300.0f}, {0.0f, 100.0f});
    kit::Sprite(glow, "glow").preserveAspect = true;
    engine::RectTransform& picture = kit::UiChild(context.scene, panel, "icon", {190.0f, 190.0f}, {0.0f, 100.0f});
    kit::Sprite(picture, "envelope").preserveAspect = true;
    engine::Text& tip =
        kit::KeyText(panel, "tip", "EnvelopeTip", 28, {0.0f, -35.0f}, {520.0f, 80.0f}, {0.29f, 0.18f, 0.1f, 1.0f});
    tip.outline = false;
    tip.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    tip.resizeTextForBestFit = true;
    tip.resizeTextMinSize = 18;
    tip.resizeTextMaxSize = 28;
    // The offer: a coin and "X" with the gold, between the line and the buttons.
    engine::Text& offer = CoinAmount(context.scene, panel, "GoldText", -100.0f, 56.0f);
    envelope->GoldText = &offer;
    engine::GameObject* video = kit::PopButton(freeCoinRect, "adBtn", "WatchVideo", *envelope, [self] {
        if (envelopeRewardPop* e = self.Get()) e->getEnvelope();
    }, 130.0f);
    engine::GameObject* close = kit::PopButton(freeCoinRect, "backBtn", "Close", *envelope, [self] {
        if (envelopeRewardPop* e = self.Get()) e->back();
    }, -130.0f);
    for (engine::GameObject* button : {video, close})
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({240.0f, 96.0f});
    kit::SetFace(*video, "btnGreen", "video");
    kit::SetFace(*close, "btnGray");
    envelope->adBtn = video->GetComponent<engine::Button>();
    envelope->backBtn = close->GetComponent<engine::Button>();
    freeCoin->SetActive(false);
    context.freeCoinPop = freeCoin;
}

namespace {

constexpr glm::vec4 kDarkText{0.29f, 0.18f, 0.1f, 1.0f};
// Where the envelope first shows, inside its box (x within 200, y within 300 of the middle):
// up and right, so that its first drift, down and left, crosses the screen.
constexpr glm::vec2 kEnvelopeStart{150.0f, 220.0f};
constexpr float kEnvelopeSpeed = 100.0f;

// The drifting envelope: its glow and picture, a button over the middle of the screen.
engine::GameObject* BuildEnvelope(engine::Scene& scene, engine::RectTransform& holder, engine::GameObject* pop) {
    engine::RectTransform& rect = kit::UiChild(scene, holder, "envelope", {120.0f, 120.0f}, kEnvelopeStart);
    engine::RectTransform& glow = kit::UiChild(scene, rect, "glow", {190.0f, 190.0f});
    kit::Sprite(glow, "glow").preserveAspect = true;
    engine::RectTransform& picture = kit::UiChild(scene, rect, "icon", {120.0f, 120.0f});
    kit::Sprite(picture, "envelope", true).preserveAspect = true;
    rect.GetGameObject()->AddComponent<engine::Button>();
    auto* drift = rect.GetGameObject()->AddComponent<Envelope>();
    drift->panel = pop;
    drift->Speed = kEnvelopeSpeed;
    return rect.GetGameObject();
}

// The accelerate panel: a shortcut on the main screen to the accelerate pop, at the right
// edge under the pepper upgrade button.
engine::GameObject* BuildAcceleratePanel(engine::RectTransform& holder, Menu* menu) {
    engine::RectTransform& panel = engine::RectTransform::Create("AccleratePanel", holder);
    panel.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    panel.SetPivot({1.0f, 0.5f});
    panel.SetSizeDelta({124.0f, 124.0f});
    panel.SetAnchoredPosition({-12.0f, -70.0f});
    if (menu) {
        engine::Handle<Menu> side(menu);
        kit::FaceButton(panel, "accelerateBtn", "btnYellow", "accelerate", nullptr, {100.0f, 100.0f}, {0.0f, 14.0f}, *menu,
                        [side] {
                            if (Menu* m = side.Get()) m->AccelerateGuidMerge();
                        });
    }
    engine::Text& name = kit::KeyText(panel, "name", "MenuAccelerate", 26, {0.0f, -50.0f}, {124.0f, 34.0f},
                                      {1.0f, 1.0f, 1.0f, 1.0f});
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 16;
    name.resizeTextMaxSize = 26;
    panel.GetGameObject()->SetActive(false);
    return panel.GetGameObject();
}

// A caption over a button's face that fits it (one line, shrunk to fit).
engine::Text& Caption(engine::RectTransform& button, const char* name, const char* key) {
    engine::Text& text = kit::KeyText(button, name, key, 34, {0.0f, 3.0f}, {0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    auto* rect = text.GetGameObject()->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({-24.0f, -16.0f});
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = 34;
    return text;
}

// The rating prompt over the pages: a title, five stars, the request, the reward and the two
// buttons (later, and rate, which turns into the claim).
engine::GameObject* BuildToCommentPop(engine::Scene& scene, engine::Transform* canvas) {
    engine::RectTransform& layer = kit::PopLayer(scene, canvas, "ToCommentPop");
    engine::GameObject* root = layer.GetGameObject();
    auto* prompt = root->AddComponent<ToCommentPop>();  // built hidden: it wakes at its first showing
    engine::Handle<ToCommentPop> self(prompt);
    engine::RectTransform& panel = kit::UiChild(scene, layer, "panel", {600.0f, 560.0f}, {0.0f, 20.0f});
    kit::Sprite(panel, "panel", true);
    engine::RectTransform& ribbon = kit::UiChild(scene, panel, "ribbon", {460.0f, 84.0f}, {0.0f, 268.0f});
    kit::Sprite(ribbon, "btnRed");
    engine::Text& title =
        kit::KeyText(ribbon, "title", "CommentTitle", 40, {0.0f, 4.0f}, {420.0f, 66.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 22;
    title.resizeTextMaxSize = 40;
    for (int i = 0; i < 5; ++i) {
        engine::RectTransform& star =
            kit::UiChild(scene, panel, "star" + std::to_string(i), {76.0f, 76.0f}, {-168.0f + 84.0f * static_cast<float>(i), 150.0f});
        kit::Sprite(star, "star").preserveAspect = true;
    }
    engine::Text& tip = kit::KeyText(panel, "tip", "CommentTip", 30, {0.0f, 50.0f}, {520.0f, 96.0f}, kDarkText);
    tip.outline = false;
    tip.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    tip.resizeTextForBestFit = true;
    tip.resizeTextMinSize = 18;
    tip.resizeTextMaxSize = 30;
    engine::Text& reward = CoinAmount(scene, panel, "RewardText", -50.0f, 60.0f);
    engine::RectTransform& later = kit::FaceButton(panel, "closeBtn", "btnGray", nullptr, "CommentLater", {230.0f, 96.0f},
                                                   {-135.0f, -185.0f}, *prompt, [self] {
                                                       if (ToCommentPop* p = self.Get()) p->ClosePopBtnAction();
                                                   });
    engine::RectTransform& rate = kit::FaceButton(panel, "rateBtn", "btnGreen", nullptr, nullptr, {230.0f, 96.0f},
                                                  {135.0f, -185.0f}, *prompt, [self] {
                                                      if (ToCommentPop* p = self.Get()) p->ToCommentBtnAction();
                                                  });
    engine::Text& ask = Caption(rate, "AD_text", "CommentRate");
    engine::Text& claim = Caption(rate, "ADGetReward_text", "Claim");
    claim.GetGameObject()->SetActive(false);
    prompt->toCommentPop = root;
    prompt->RewardText = &reward;
    prompt->claimTrans = later.GetGameObject();
    prompt->adTrans = rate.GetGameObject();
    prompt->AD_text = ask.GetGameObject();
    prompt->ADGetReward_text = claim.GetGameObject();
    root->SetActive(false);
    return root;
}

}  // namespace

void AssembleEnvelope(SceneContext& context) {
    engine::Scene& scene = context.scene;
    if (!context.canvas) return;
    // The controller's own object holds the envelope and the accelerate panel on the main
    // screen, under the pages and pops; it wakes once its objects are wired.
    engine::RectTransform& holder = engine::RectTransform::Create(scene, "EnvelopePanel", context.CanvasTransform());
    holder.Stretch();
    engine::GameObject* go = holder.GetGameObject();
    if (engine::GameObject* firstPop = context.shopPage.Get())
        go->GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
    go->SetActive(false);
    auto* panel = go->AddComponent<EnvelopePanel>();
    panel->envelope = BuildEnvelope(scene, holder, context.freeCoinPop.Get());
    panel->AccleratePanel = BuildAcceleratePanel(holder, context.menu.Get());
    panel->ToCommentPop = BuildToCommentPop(scene, context.CanvasTransform());
    go->SetActive(true);
}

void AssemblePiggyGold(SceneContext& context) { context.scene.CreateGameObject("PiggyGold")->AddComponent<PiggyGold>(); }

void AssemblePiggyBank(SceneContext& context) {
    engine::RectTransform* canvas = context.canvas.Get();
    engine::GameObject* host = context.scene.Find("PiggyGold");
    PiggyGold* bank = host ? host->GetComponent<PiggyGold>() : nullptr;
    if (!canvas || !bank) return;
    engine::Handle<PiggyGold> self(bank);
    auto call = [self](void (PiggyGold::*method)()) {
        return [self, method] {
            if (PiggyGold* b = self.Get()) (b->*method)();
        };
    };
    constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    constexpr glm::vec4 kBrown{0.29f, 0.18f, 0.1f, 1.0f};

    // The gauge: the pig on its left (the bank button), on its right a dark pill holding the
    // amount over the bar (the gauge stands where the sky meets the field).
    const UiPlace& place = MainLayout::kPiggyBank;
    engine::RectTransform& gauge = engine::RectTransform::Create(std::string(place.name), *canvas);
    place.ApplyTo(gauge);
    // A main-screen control: with the pepper's buttons, under every pop made before it.
    if (engine::GameObject* pepper = context.scene.Find(std::string("Canvas/") + std::string(MainLayout::kPepperUpgradeButton.name)))
        gauge.GetGameObject()->GetTransform()->SetSiblingIndex(pepper->GetTransform()->GetSiblingIndex() + 1);
    const float pig = place.size.y;
    const float left = -0.5f * place.size.x;
    engine::RectTransform& pill = kit::UiChild(context.scene, gauge, "bg", {place.size.x - 0.5f * pig, place.size.y - 10.0f},
                                               {0.25f * pig, 0.0f});
    kit::AddImage(pill, {0.05f, 0.05f, 0.12f, 0.6f}, 31.0f).raycastTarget = false;
    const float roomLeft = left + pig + 2.0f, roomRight = 0.5f * place.size.x - 10.0f;
    const float roomX = 0.5f * (roomLeft + roomRight), roomWidth = roomRight - roomLeft;
    engine::RectTransform& amount = kit::UiChild(context.scene, gauge, "gold", {roomWidth, 30.0f}, {roomX, 11.0f});
    engine::Text& amountText = kit::AddText(amount, "0", 26, kWhite);
    amountText.outline = true;
    amountText.resizeTextForBestFit = true;
    amountText.resizeTextMinSize = 14;
    amountText.resizeTextMaxSize = 26;
    engine::RectTransform& frame = kit::UiChild(context.scene, gauge, "goldSlider", {roomWidth, 18.0f}, {roomX, -14.0f});
    kit::Sprite(frame, "barFrame");
    engine::RectTransform& area = kit::UiChild(context.scene, frame, "Fill Area", {-6.0f, -6.0f});
    area.Stretch();
    area.SetSizeDelta({-6.0f, -6.0f});
    engine::RectTransform& fill = kit::UiChild(context.scene, area, "Fill", {0.0f, 0.0f});
    kit::Sprite(fill, "barFillGold");
    auto* slider = frame.GetGameObject()->AddComponent<engine::Slider>();
    slider->fillRect = &fill;
    slider->transition = engine::Selectable::Transition::None;
    slider->SetInteractable(false);
    engine::RectTransform& button = kit::FaceButton(gauge, "piggyBtn", "btnYellow", "piggyBank", nullptr, {pig, pig},
                                                    {left + 0.5f * pig, 0.0f}, *bank, call(&PiggyGold::OnPiggyBtn));
    (void)button;
    bank->goldSlider = slider;
    bank->gold = &amountText;

    // The pop: the dim layer, the panel with the pig, what the bank holds, a line on where the
    // gold comes from, the video claim and under it the free claim.
    engine::RectTransform& pop = kit::PopLayer(context.scene, context.CanvasTransform(), "piggyPop");
    const UiPlace& panelPlace = MainLayout::kPiggyPanel;
    engine::RectTransform& panel = kit::TitledPanel(pop, std::string(panelPlace.name).c_str(), "PiggyTitle", panelPlace.size,
                                                    panelPlace.position, *bank, call(&PiggyGold::OnBackBtn));
    engine::RectTransform& glow = kit::UiChild(context.scene, panel, "glow", {250.0f, 250.0f}, {0.0f, 120.0f});
    kit::Sprite(glow, "glow").preserveAspect = true;
    engine::RectTransform& picture = kit::UiChild(context.scene, panel, "icon", {170.0f, 170.0f}, {0.0f, 120.0f});
    kit::Sprite(picture, "piggyBank").preserveAspect = true;
    engine::RectTransform& holds = kit::UiChild(context.scene, panel, "amount", {300.0f, 56.0f}, {0.0f, 10.0f});
    // The coin close to the number's left (a short number sits near the middle).
    engine::RectTransform& coin = kit::UiChild(context.scene, holds, "coin", {48.0f, 48.0f}, {-60.0f, 0.0f});
    kit::Sprite(coin, "coin").preserveAspect = true;
    engine::RectTransform& holdsText = kit::UiChild(context.scene, holds, "gold", {170.0f, 56.0f}, {62.0f, 0.0f});
    engine::Text& popGold = kit::AddText(holdsText, "0", 40, {1.0f, 0.85f, 0.3f, 1.0f});
    popGold.alignment = engine::TextAnchor::MiddleLeft;
    popGold.outline = true;
    popGold.resizeTextForBestFit = true;
    popGold.resizeTextMinSize = 20;
    popGold.resizeTextMaxSize = 40;
    engine::Text& tip = kit::KeyText(panel, "tip", "PiggyTip", 24, {0.0f, -55.0f}, {460.0f, 70.0f}, kBrown);
    tip.outline = false;
    tip.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    tip.resizeTextForBestFit = true;
    tip.resizeTextMinSize = 16;
    tip.resizeTextMaxSize = 24;
    kit::FaceButton(panel, "claimBtn", "btnGreen", "video", "PiggyVideoClaim", {300.0f, 88.0f}, {0.0f, -140.0f}, *bank,
                    call(&PiggyGold::OnClaimBtn));
    engine::RectTransform& freeClaim = kit::FaceButton(panel, "freeBtn", "btnYellow", nullptr, "PiggyFreeClaim", {220.0f, 64.0f},
                                                  {0.0f, -232.0f}, *bank, call(&PiggyGold::OnFreeBtn));
    panel.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    pop.GetGameObject()->SetActive(false);
    bank->piggyPop = pop.GetGameObject();
    bank->scalePop = panel.GetGameObject();
    bank->freeBtn = freeClaim.GetGameObject();
    bank->popGold = &popGold;
}

void AssembleOfflineReward(SceneContext& context) {
    context.offlineReward = context.scene.CreateGameObject("OfflineReward")->AddComponent<OfflineReward>();
}

}  // namespace bulwark
