#include "game/progression/ProgressionAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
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
#include "game/progression/PassAnima.h"
#include "game/progression/Progress.h"
#include "game/progression/SelectBuffPop.h"
#include "game/progression/BossBtnManager.h"
#include "game/progression/BossReChallenge.h"
#include "game/progression/TimeManage.h"
#include "game/foundation/UIText.h"
#include "engine/ui/Slider.h"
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
    // The message on the ribbon, one child a language (the pop shows the chosen language's);
    // each renders its key, so whichever shows speaks the player's language.
    auto& languages = engine::RectTransform::Create("title", panel);
    languages.SetSizeDelta({420.0f, 66.0f});
    languages.SetAnchoredPosition({0.0f, 142.0f});
    for (const char* name : {"Chinese", "English", "TrChinese"}) {
        engine::Text& text = KeyText(languages, name, "GameFaild", 40, {0.0f, 0.0f}, {420.0f, 66.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 22;
        text.resizeTextMaxSize = 40;
    }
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
    lose->Languages = languages.GetGameObject();
    return rect.GetGameObject();
}

// The retry button stands at the top right, right of the level bar it belongs to, its
// countdown under it: it hangs from the bar's child "BossChallenge" so that it leaves and comes
// back with its bar.
GameObject* AssembleRetryButton(engine::RectTransform& holder, BossChallenge& challenge, glm::vec2 offset) {
    auto& rect = engine::RectTransform::Create(std::string(MainLayout::kChallengeButton.name), holder);
    rect.SetSizeDelta(MainLayout::kChallengeButton.size);
    rect.SetAnchoredPosition(offset);
    kit::Sprite(rect, "btnRed", true);
    rect.GetGameObject()->AddComponent<BossChallengeButton>()->owner = &challenge;
    KeyText(rect, "Text", "BossChallenge", 34, {0.0f, 0.0f}, {220.0f, 90.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::Text& counter = KeyText(rect, "counter", nullptr, 32, {0.0f, -78.0f}, {220.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    challenge.counter = counter.GetGameObject();
    engine::Handle<engine::Text> label(&counter);
    challenge.showCounter = [label](const std::string& text) {
        if (auto* t = label.Get()) t->text = text;
    };
    return rect.GetGameObject();
}

glm::vec2 Centre(const glm::vec4& r) { return {0.5f * (r.x + r.z), 0.5f * (r.y + r.w)}; }

engine::Image& Fill(engine::RectTransform& rt, glm::vec4 color, float corner) {
    engine::Image& image = kit::AddImage(rt, color, corner);
    image.raycastTarget = false;
    return image;
}

// The shared screens of both challenges: the lose pop, the banner, the warning and its frame.
struct ChallengeScreens {
    GameObject* lose = nullptr;
    GameObject* banner = nullptr;
    GameObject* warning = nullptr;
    GameObject* frame = nullptr;
    GameObject* bossHp = nullptr;
};

// One level bar: its trough, fill, sparkles, pulse, ignition effect and its two homes, the two
// homes of its label, and its boss challenge with the retry button.
struct LevelBarParts {
    engine::Slider* bar = nullptr;
    engine::Image* fill = nullptr;
    GameObject* sparkles = nullptr;
    engine::Image* sparkleColor = nullptr;
    SliderPulse* pulse = nullptr;
    GameObject* ignition = nullptr;
    engine::RectTransform* home = nullptr;
    engine::RectTransform* homeHidden = nullptr;
    engine::RectTransform* textHome = nullptr;     // the label's home from 6 %
    engine::RectTransform* textHomeLow = nullptr;  // below 6 %
};

LevelBarParts AssembleLevelBar(Scene& scene, engine::RectTransform& room, const char* name, glm::vec2 at,
                               const ChallengeScreens& screens) {
    LevelBarParts parts;
    const glm::vec2 size = MainLayout::kLevelBar.size;
    engine::RectTransform& root = kit::UiChild(scene, room, name, size, at);
    root.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // The pulse breathes behind the trough (children draw over their parent, so the trough is
    // a child after it).
    engine::RectTransform& pulseRect = kit::UiChild(scene, root, "SliderDOScale", size + glm::vec2(10.0f));
    Fill(pulseRect, {1.0f, 0.95f, 0.7f, 0.35f}, 18.0f);
    parts.pulse = pulseRect.GetGameObject()->AddComponent<SliderPulse>();
    engine::RectTransform& trough = kit::UiChild(scene, root, "Background", size);
    Fill(trough, {0.08f, 0.08f, 0.12f, 0.92f}, 14.0f);
    engine::RectTransform& area = kit::UiChild(scene, root, "Fill Area", {0.0f, 0.0f});
    area.Stretch();
    engine::RectTransform& fill = kit::UiChild(scene, area, "Fill", {0.0f, 0.0f});
    parts.fill = &Fill(fill, {1.0f, 1.0f, 1.0f, 0.5f}, 14.0f);
    parts.bar = root.GetGameObject()->AddComponent<engine::Slider>();
    parts.bar->fillRect = &fill;
    parts.bar->SetInteractable(false);
    // Sparkles of a full bar: a bright rim and three dots in the level colour.
    engine::RectTransform& sparkles = kit::UiChild(scene, root, "SliderTexiao", size + glm::vec2(6.0f));
    Fill(sparkles, {1.0f, 1.0f, 0.85f, 0.18f}, 16.0f);
    engine::RectTransform& dots = kit::UiChild(scene, sparkles, "SliderTexiaoColor", {12.0f, 12.0f}, {size.x * 0.5f - 8.0f, 10.0f});
    parts.sparkleColor = &Fill(dots, {1.0f, 1.0f, 1.0f, 1.0f}, 6.0f);
    for (float x : {-0.3f, 0.1f}) {
        engine::RectTransform& dot = kit::UiChild(scene, sparkles, "spark", {8.0f, 8.0f}, {size.x * x, -11.0f});
        Fill(dot, {1.0f, 1.0f, 0.9f, 0.9f}, 4.0f);
    }
    parts.sparkles = sparkles.GetGameObject();
    parts.sparkles->SetActive(false);
    // The ignition effect glows at the start of an empty bar; its other home is hidden.
    engine::RectTransform& home = kit::UiChild(scene, root, "Parent", {0.0f, 0.0f}, {-size.x * 0.5f + 10.0f, 0.0f});
    engine::RectTransform& hidden = kit::UiChild(scene, root, "Parent_Disable", {0.0f, 0.0f});
    hidden.GetGameObject()->SetActive(false);
    engine::RectTransform& ignition = kit::UiChild(scene, home, "DianhuoTexiao", {18.0f, 18.0f});
    Fill(ignition, {1.0f, 0.62f, 0.15f, 0.95f}, 9.0f);
    parts.ignition = ignition.GetGameObject();
    parts.home = &home;
    parts.homeHidden = &hidden;
    // The label sits in the middle of the bar, or at its right end while the fill is short.
    parts.textHome = &kit::UiChild(scene, root, "ParentText", {0.0f, 0.0f});
    parts.textHomeLow = &kit::UiChild(scene, root, "ParentText1", {0.0f, 0.0f}, {size.x * 0.5f - 40.0f, 0.0f});

    // The bar's own boss challenge; its retry button keeps to the top right while the bar
    // stands at the middle mark.
    engine::RectTransform& holder = kit::UiChild(scene, root, "BossChallenge", {0.0f, 0.0f});
    auto* challenge = holder.GetGameObject()->AddComponent<BossChallenge>();
    challenge->gameFaildPop = screens.lose;
    challenge->enemyCommingPop = screens.banner;
    challenge->warningImg = screens.warning;
    challenge->BiaokuangImg = screens.frame;
    challenge->BossHp = screens.bossHp;
    const glm::vec2 offset = Centre(MainLayout::kChallengeButton.ReferenceRect()) - Centre(MainLayout::kLevelBar.ReferenceRect());
    GameObject* button = AssembleRetryButton(holder, *challenge, offset);
    button->SetActive(false);
    challenge->challengeBtn = button;
    challenge->counter->SetActive(false);
    for (auto [field, part] : {std::pair{&challenge->TipsBtn, "TipsBtn"}, std::pair{&challenge->effect, "effect"},
                               std::pair{&challenge->DizuoImg, "DizuoImg"}, std::pair{&challenge->guideFiner, "guideFiner"}}) {
        GameObject* go = kit::Child(scene, button, part);
        go->SetActive(false);
        *field = go;
    }
    // The ready button's tip blinks three times under it, where the countdown stood.
    engine::Text& tip = KeyText(*button->GetComponent<engine::RectTransform>(), "Tips", "BossRetryTip", 22, {0.0f, -72.0f},
                                {MainLayout::kChallengeButton.size.x, 36.0f}, {1.0f, 0.9f, 0.4f, 1.0f});
    tip.resizeTextForBestFit = true;  // the longest language keeps inside the screen
    tip.resizeTextMinSize = 14;
    tip.resizeTextMaxSize = 22;
    tip.GetGameObject()->AddComponent<BossTip>();
    tip.GetGameObject()->SetActive(false);
    challenge->Tips = tip.GetGameObject();
    return parts;
}

// The re-challenge button, under the retry button at the right; it flies in from the right
// after a promotion.
void AssembleReChallengeButton(Scene& scene, engine::RectTransform& room) {
    auto& holder = engine::RectTransform::Create("BossReChallenge", room);
    holder.Stretch();
    auto* owner = holder.GetGameObject()->AddComponent<BossReChallenge>();
    const glm::vec4 roomRect = MainLayout::kProgressRoom.ReferenceRect();
    const glm::vec2 at = Centre(MainLayout::kReChallengeButton.ReferenceRect()) - glm::vec2(roomRect.x, roomRect.w);
    engine::RectTransform& target = kit::UiChild(scene, holder, "TargtTransform", {0.0f, 0.0f}, at);
    target.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    engine::RectTransform& button = kit::UiChild(scene, holder, "BossReChallengeBtn", MainLayout::kReChallengeButton.size, at);
    button.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    engine::Image& face = kit::AddImage(button, {0.55f, 0.18f, 0.62f, 1.0f}, 20.0f);
    face.raycastTarget = true;
    button.GetGameObject()->AddComponent<BossReChallengeButton>()->owner = owner;
    KeyText(button, "Text", "BossReChallenge", 28, {0.0f, 0.0f}, MainLayout::kReChallengeButton.size - glm::vec2(16.0f, 8.0f),
            {1.0f, 1.0f, 1.0f, 1.0f});
    engine::RectTransform& glow = kit::UiChild(scene, button, "BtnSpecialEffects", MainLayout::kReChallengeButton.size + glm::vec2(8.0f));
    Fill(glow, {1.0f, 0.85f, 1.0f, 0.25f}, 24.0f);
    glow.GetTransform()->SetAsFirstSibling();
    engine::RectTransform& trail = kit::UiChild(scene, button, "panel", {120.0f, 20.0f}, {MainLayout::kReChallengeButton.size.x * 0.5f + 60.0f, 0.0f});
    Fill(trail, {1.0f, 0.9f, 1.0f, 0.35f}, 10.0f);
    trail.GetGameObject()->SetActive(false);
    owner->BossReChallengeBtn = button.GetGameObject();
    owner->BtnSpecialEffects = glow.GetGameObject();
    owner->panel = trail.GetGameObject();
    owner->TargtTransform = &target;
    button.GetGameObject()->SetActive(false);
}

engine::Slider* ThinBar(Scene& scene, engine::RectTransform& room, const char* name, glm::vec2 size, glm::vec2 at,
                        glm::vec4 color) {
    engine::RectTransform& root = kit::UiChild(scene, room, name, size, at);
    root.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Fill(root, {0.08f, 0.08f, 0.12f, 0.85f}, size.y * 0.5f);
    engine::RectTransform& area = kit::UiChild(scene, root, "Fill Area", {0.0f, 0.0f});
    area.Stretch();
    engine::RectTransform& fill = kit::UiChild(scene, area, "Fill", {0.0f, 0.0f});
    Fill(fill, color, size.y * 0.5f);
    auto* bar = root.GetGameObject()->AddComponent<engine::Slider>();
    bar->fillRect = &fill;
    bar->SetInteractable(false);
    return bar;
}

// The progress room at the top of the main screen: the level caption over the level bar at
// the middle mark (the other waits off the screen at the right mark), the main bar under it.
GameObject* AssembleProgressRoom(SceneContext& context, const ChallengeScreens& screens) {
    Scene& scene = context.scene;
    Progress* progress = context.progress.Get();
    auto& room = engine::RectTransform::Create(scene, std::string(MainLayout::kProgressRoom.name), context.CanvasTransform());
    MainLayout::kProgressRoom.ApplyTo(room);
    const glm::vec4 roomRect = MainLayout::kProgressRoom.ReferenceRect();
    const glm::vec2 barAt = Centre(MainLayout::kLevelBar.ReferenceRect()) - glm::vec2(roomRect.x, roomRect.w);
    auto mark = [&](const char* name, float dx) {
        engine::RectTransform& m = kit::UiChild(scene, room, name, {0.0f, 0.0f}, barAt + glm::vec2(dx, 0.0f));
        m.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        return &m;
    };
    engine::RectTransform* left = mark("Left", -MainLayout::kLevelBarTravel);
    engine::RectTransform* middle = mark("Middle", 0.0f);
    engine::RectTransform* right = mark("Right", MainLayout::kLevelBarTravel);

    engine::Text& caption = KeyText(room, "LevelDisplay", nullptr, 26, barAt + glm::vec2(0.0f, 34.0f),
                                    {MainLayout::kLevelBar.size.x, 32.0f}, {1.0f, 0.95f, 0.75f, 1.0f});
    auto* captionRect = caption.GetGameObject()->GetComponent<engine::RectTransform>();
    captionRect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    auto* levelText = caption.GetGameObject()->AddComponent<UIText>();
    levelText->SetFormat("Level", {"1"});

    LevelBarParts a = AssembleLevelBar(scene, room, "menuSlider", barAt, screens);
    LevelBarParts b = AssembleLevelBar(scene, room, "menuSlider1", barAt + glm::vec2(MainLayout::kLevelBarTravel, 0.0f), screens);
    engine::Slider* main = ThinBar(scene, room, "slider", {MainLayout::kLevelBar.size.x, 8.0f}, barAt + glm::vec2(0.0f, -27.0f),
                                   {0.98f, 0.8f, 0.25f, 1.0f});
    engine::Slider* copy = ThinBar(scene, room, "slidercopy", {64.0f, 6.0f}, {44.0f, 2.0f}, {0.98f, 0.8f, 0.25f, 1.0f});
    // The percentage labels, one a bar, start at their homes from 6 %.
    engine::Text& label = KeyText(*a.textHome, "SpeedProgress", nullptr, 22, {0.0f, 0.0f},
                                  {90.0f, 30.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::Text& label1 = KeyText(*b.textHome, "SpeedProgress1", nullptr, 22, {0.0f, 0.0f},
                                   {90.0f, 30.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    if (context.league) context.league->SetBadgeSlots(room);
    if (!progress) return room.GetGameObject();
    progress->slider = main;
    progress->slidercopy = copy;
    progress->menuSlider = a.bar;
    progress->menuSlider1 = b.bar;
    progress->menuSliderImg = a.fill;
    progress->menuSliserImg1 = b.fill;
    progress->SpeedProgress = label.GetGameObject();
    progress->SpeedProgress1 = &label1;
    progress->Left = left;
    progress->Middle = middle;
    progress->Right = right;
    progress->LevelDisplay = levelText;
    progress->SliderTexiao = a.sparkles;
    progress->SliderTexiao1 = b.sparkles;
    progress->SliderTexiaoColor = a.sparkleColor;
    progress->SliderTexiaoColor1 = b.sparkleColor;
    progress->SliderDOScaleAnim = a.pulse;
    progress->SliderDOScaleAnim1 = b.pulse;
    progress->DianhuoTexiao = a.ignition;
    progress->DianhuoTexiao1 = b.ignition;
    progress->Parent = a.home;
    progress->Parent_Disable = a.homeHidden;
    progress->Parent1 = b.home;
    progress->Parent_Disable1 = b.homeHidden;
    progress->ParentText = a.textHome;
    progress->ParentText1 = a.textHomeLow;
    progress->ParentText2 = b.textHome;
    progress->ParentText3 = b.textHomeLow;
    return room.GetGameObject();
}

// The level-pass curtain (it comes over the whole screen when it plays): two black bands that
// wait just off the top (a third of the screen tall) and the bottom (two thirds) and a veil.
void AssemblePassCurtain(SceneContext& context) {
    Scene& scene = context.scene;
    auto& root = engine::RectTransform::Create(scene, "PassAnima", context.CanvasTransform());
    root.Stretch();
    auto band = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax) {
        engine::RectTransform& b = engine::RectTransform::Create(name, root);
        b.SetAnchors(anchorMin, anchorMax);
        b.SetSizeDelta({0.0f, 0.0f});
        b.SetAnchoredPosition({0.0f, 0.0f});
        kit::AddImage(b, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f).raycastTarget = false;
        return &b;
    };
    auto* curtain = root.GetGameObject()->AddComponent<PassAnima>();
    curtain->blackUp = band("blackUp", {0.0f, 1.0f}, {1.0f, 4.0f / 3.0f});
    curtain->blackDown = band("blackDown", {0.0f, -2.0f / 3.0f}, {1.0f, 0.0f});
    engine::RectTransform& veil = engine::RectTransform::Create("image", root);
    veil.Stretch();
    engine::Image& image = kit::AddImage(veil, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    image.raycastTarget = false;
    curtain->image = &image;
    root.GetGameObject()->SetActive(false);
    if (Progress* progress = context.progress.Get()) progress->passAnima = curtain;
}

}  // namespace

void AssembleProgression(SceneContext& context) {
    Scene& scene = context.scene;
    scene.CreateGameObject("SelectBuffPop")->AddComponent<SelectBuffPop>();
    context.league = scene.CreateGameObject("League")->AddComponent<League>();
    context.progress = scene.CreateGameObject("Progress")->AddComponent<Progress>();
}

void AssembleChallengeScreens(SceneContext& context) {
    Scene& scene = context.scene;
    // Under the pops of the board and the shop, which cover them while they are open: the
    // progress room at the top, then the screens both level bars' challenges share.
    engine::RectTransform& holder = engine::RectTransform::Create(scene, "BossScreens", context.CanvasTransform());
    holder.Stretch();
    GameObject* go = holder.GetGameObject();
    ChallengeScreens screens;
    screens.lose = AssembleLosePop(holder);
    screens.lose->SetActive(false);
    engine::Text& banner = KeyText(holder, "enemyCommingPop", "EnemyComing", 48, {0.0f, 330.0f}, {700.0f, 80.0f},
                                   {1.0f, 0.9f, 0.35f, 1.0f});
    kit::AddSound(*banner.GetGameObject(), art::clip::enemyComing);
    banner.GetGameObject()->SetActive(false);
    screens.banner = banner.GetGameObject();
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
    screens.bossHp = bossHp;
    engine::Text& warning = KeyText(holder, "warningImg", "BossComing", 64, {0.0f, 250.0f}, {700.0f, 100.0f},
                                    {1.0f, 0.25f, 0.2f, 1.0f});
    warning.GetGameObject()->SetActive(false);
    screens.warning = warning.GetGameObject();
    GameObject* frame = kit::Child(scene, go, "BiaokuangImg");
    frame->SetActive(false);
    screens.frame = frame;

    GameObject* room = AssembleProgressRoom(context, screens);
    AssembleReChallengeButton(scene, *room->GetComponent<engine::RectTransform>());
    scene.CreateGameObject("TimeManage")->AddComponent<TimeManage>();
    if (GameObject* firstPop = context.shopPage.Get()) {
        room->GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
        go->GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
    }
    screens.lose->GetTransform()->SetAsLastSibling();
    AssemblePassCurtain(context);
}

}  // namespace bulwark
