#include "game/progression/ProgressionAssembly.h"

#include "engine/core/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Sounds.h"
#include "game/combat/HpSlider.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/GameFaildLanguge.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"
#include "game/progression/SelectBuffPop.h"
#include "game/scenes/SceneContext.h"

#include <string>
#include <utility>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;
using kit::KeyText;

constexpr float kBossBarScale = 40.0f;  // the zombies' bar template, 4.8 units wide

// The lose pop: a dim layer that a tap closes, its message and the loss counter of ten.
GameObject* AssembleLosePop(engine::RectTransform& holder) {
    auto& rect = engine::RectTransform::Create("gameFaildPop", holder);
    rect.Stretch();
    rect.GetGameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
    // The art kit's panel with the message on a red ribbon, the boss's skull and the bar.
    auto& panel = engine::RectTransform::Create("panel", rect);
    panel.SetSizeDelta({600.0f, 300.0f});
    panel.SetAnchoredPosition({0.0f, 190.0f});
    kit::Sprite(panel, "panel");  // taps go through to the layer, which closes the pop
    auto& ribbon = engine::RectTransform::Create("ribbon", panel);
    ribbon.SetSizeDelta({460.0f, 84.0f});
    ribbon.SetAnchoredPosition({0.0f, 138.0f});
    kit::Sprite(ribbon, "btnRed");
    engine::Text& title = KeyText(panel, "title", "GameFaild", 40, {0.0f, 142.0f}, {420.0f, 66.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 22;
    title.resizeTextMaxSize = 40;
    auto& skull = engine::RectTransform::Create("icon", panel);
    skull.SetSizeDelta({110.0f, 110.0f});
    skull.SetAnchoredPosition({0.0f, 30.0f});
    kit::Sprite(skull, "bossSkull").preserveAspect = true;
    auto& barBack = engine::RectTransform::Create("bar", panel);
    barBack.SetSizeDelta({400.0f, 36.0f});
    barBack.SetAnchoredPosition({-50.0f, -80.0f});
    kit::Sprite(barBack, "barFrame");
    auto& barFill = engine::RectTransform::Create("fill", barBack);
    barFill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    barFill.SetSizeDelta({-10.0f, -10.0f});
    engine::Image* fill = &kit::Sprite(barFill, "barFillRed");
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    engine::Text& number =
        KeyText(panel, "numText", nullptr, 34, {210.0f, -80.0f}, {120.0f, 50.0f}, {0.29f, 0.18f, 0.1f, 1.0f});
    number.outline = false;
    auto* lose = rect.GetGameObject()->AddComponent<GameFaildLanguge>();
    lose->fillImage = fill;
    lose->numText = &number;
    return rect.GetGameObject();
}

// The retry button stands at the top right of the field, its countdown under it.
GameObject* AssembleRetryButton(engine::RectTransform& holder, BossChallenge& challenge) {
    auto& rect = engine::RectTransform::Create(std::string(MainLayout::kChallengeButton.name), holder);
    MainLayout::kChallengeButton.ApplyTo(rect);
    kit::Sprite(rect, "btnRed", true);
    rect.GetGameObject()->AddComponent<BossChallengeButton>();
    KeyText(rect, "Text", "BossChallenge", 34, {0.0f, 0.0f}, {220.0f, 90.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::Text& counter = KeyText(rect, "counter", nullptr, 32, {0.0f, -78.0f}, {220.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    challenge.counter = counter.GetGameObject();
    engine::Handle<engine::Text> label(&counter);
    challenge.showCounter = [label](const std::string& text) {
        if (auto* t = label.Get()) t->text = text;
    };
    return rect.GetGameObject();
}

}  // namespace

void AssembleProgression(SceneContext& context) {
    Scene& scene = context.scene;
    scene.CreateGameObject("SelectBuffPop")->AddComponent<SelectBuffPop>();
    scene.CreateGameObject("League")->AddComponent<League>();
    context.progress = scene.CreateGameObject("Progress")->AddComponent<Progress>();
}

void AssembleChallengeScreens(SceneContext& context) {
    Scene& scene = context.scene;
    // Under the pops of the board and the shop, which cover it while they are open.
    engine::RectTransform& holder = engine::RectTransform::Create(scene, "BossChallenge", context.CanvasTransform());
    holder.Stretch();
    GameObject* go = holder.GetGameObject();
    if (GameObject* firstPop = context.shopPage.Get())
        go->GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
    auto* challenge = go->AddComponent<BossChallenge>();
    GameObject* lose = AssembleLosePop(holder);
    lose->SetActive(false);
    challenge->gameFaildPop = lose;
    engine::Text& banner = KeyText(holder, "enemyCommingPop", "EnemyComing", 48, {0.0f, 330.0f}, {700.0f, 80.0f},
                                   {1.0f, 0.9f, 0.35f, 1.0f});
    kit::AddSound(*banner.GetGameObject(), art::clip::enemyComing);
    banner.GetGameObject()->SetActive(false);
    challenge->enemyCommingPop = banner.GetGameObject();
    // The boss's health bar stands in the field over its head (the boss moves it there).
    GameObject* bossHp = scene.CreateGameObject("BossHp");
    GameObject* slider = engine::Engine::Current()->GetTemplates().Instantiate("HpSlider", bossHp->GetTransform());
    if (slider) {
        slider->SetName("Slider");
        slider->GetTransform()->SetLocalScale(glm::vec3(kBossBarScale));
    } else {
        kit::Child(scene, bossHp, "Slider")->AddComponent<HpSlider>();
    }
    bossHp->SetActive(false);
    challenge->BossHp = bossHp;

    // The retry button with its countdown, tip and effect, hidden until a challenge fails.
    GameObject* button = AssembleRetryButton(holder, *challenge);
    button->SetActive(false);
    challenge->challengeBtn = button;
    challenge->counter->SetActive(false);
    for (auto [field, name] : {std::pair{&challenge->TipsBtn, "TipsBtn"}, std::pair{&challenge->Tips, "Tips"},
                               std::pair{&challenge->effect, "effect"}, std::pair{&challenge->DizuoImg, "DizuoImg"},
                               std::pair{&challenge->guideFiner, "guideFiner"}}) {
        GameObject* part = kit::Child(scene, button, name);
        part->SetActive(false);
        *field = part;
    }
    engine::Text& warning = KeyText(holder, "warningImg", "BossComing", 64, {0.0f, 250.0f}, {700.0f, 100.0f},
                                    {1.0f, 0.25f, 0.2f, 1.0f});
    warning.GetGameObject()->SetActive(false);
    challenge->warningImg = warning.GetGameObject();
    GameObject* frame = kit::Child(scene, go, "BiaokuangImg");
    frame->SetActive(false);
    challenge->BiaokuangImg = frame;
    lose->GetTransform()->SetAsLastSibling();  // the lose pop covers the retry button
}

}  // namespace bulwark
