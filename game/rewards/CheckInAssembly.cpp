/*
 * Builds the interface of two popups, the seven-day check-in and the prize wheel, each with its
 * button on the main screen. Each function makes a host object with the component, creates the
 * widgets and stores them in the component's fields, which is how the component reaches them
 * later. Button presses come back through callbacks that hold a handle to the component. Both
 * popups are left hidden at the end. The wheel's button takes its place in the sibling order from
 * the check-in button, so for that placement the check-in has to be assembled first.
 */
#include "game/rewards/CheckInAssembly.h"

#include "game/tutorial/BtnLimitType.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/UIText.h"
#include "game/rewards/CheckIn.h"
#include "game/rewards/TurnTable.h"
#include "game/scenes/SceneContext.h"

#include <cmath>
#include <string>

namespace bulwark {
namespace {

using engine::RectTransform;

constexpr glm::vec4 kBrown{0.29f, 0.18f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::Button* ButtonOf(RectTransform& rect) { return rect.GetGameObject()->GetComponent<engine::Button>(); }
// Takes null, so a search that found nothing can be passed straight in. The result is null then,
// and also when the object has no Button.
engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

// A text that shrinks to its box, plain (no outline) in brown, or outlined in white.
engine::Text& Label(RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at, glm::vec2 box,
                    bool light = false) {
    engine::Text& text = kit::KeyText(parent, name, key, size, at, box, light ? kWhite : kBrown);
    text.outline = light;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 14;
    // The size asked for is the upper limit: a label of size 26 can shrink to 14 for a long text
    // but does not grow past 26.
    text.resizeTextMaxSize = size;
    return text;
}

// A small red dot at the top right of `button`.
engine::Image& RedDot(RectTransform& button, const char* name) {
    const glm::vec2 size = button.GetSizeDelta();
    // Half the button's size less 14 puts the dot just inside the corner: on a 120 by 120 button
    // its centre is at (46, 46).
    RectTransform& dot = kit::Rect(button, name, {26.0f, 26.0f}, {0.5f * size.x - 14.0f, 0.5f * size.y - 14.0f});
    engine::Image& image = kit::Sprite(dot, nullptr);
    image.color = {0.93f, 0.16f, 0.16f, 1.0f};
    image.cornerRadius = 13.0f;
    return image;
}

// A round main-screen button with an icon and a caption under it.
RectTransform& MainButton(SceneContext& context, const UiPlace& place, const char* icon, const char* key,
                          const engine::Object& owner, std::function<void()> action) {
    RectTransform& button = kit::FaceButton(*context.canvas.Get(), std::string(place.name).c_str(), "btnBlue", nullptr, nullptr,
                                            place.size, {0.0f, 0.0f}, owner, std::move(action));
    place.ApplyTo(button);
    RectTransform& picture = kit::Rect(button, "icon", place.size * 0.72f, {0.0f, 6.0f});
    kit::Sprite(picture, icon).preserveAspect = true;
    // The caption's centre is 8 above the lower edge and its box is 30 wider than the button: a
    // 100 by 100 button puts it at y -42 with a width of 130.
    engine::Text& caption = Label(button, "Text", key, 22, {0.0f, -0.5f * place.size.y + 8.0f}, {place.size.x + 30.0f, 30.0f}, true);
    caption.resizeTextMinSize = 12;
    return button;
}

// The cards show fixed amounts that are not read from CheckIn. They have to match what
// CheckIn::Start and CheckIn::Pay give for a free claim, so a changed reward needs its entry here
// changed too. Day 3, for example, says 3 minutes for the 180 seconds before buffs.
struct Day {
    const char* icon;
    const char* key;    // the amount line
    const char* value;  // its placeholder
};

// What each day of the cycle pays (the free claim).
constexpr Day kDays[CheckIn::kDays] = {
    {"diamond", "CheckInTimes", "5"},      {"pepperBomb", "CheckInTimes", "2"}, {"speedUp", "CheckInMinutes", "3"},
    {"coin", "CheckInGoldFive", "3"},      {"diamond", "CheckInTimes", "5"},    {"fort", "CheckInTimes", "4"},
    {"diamond", "CheckInTimes", "30"},
};

}  // namespace

// Needs the canvas: without it not even the component is made, and CheckIn::Open then treats the
// check-in as closed at once.
void AssembleCheckIn(SceneContext& context) {
    RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    engine::GameObject* host = context.scene.CreateGameObject("CheckInManager");
    auto* checkIn = host->AddComponent<CheckIn>();
    engine::Handle<CheckIn> self(checkIn);
    // Turns a member function into a button callback. It captures the handle by value, so a press
    // after the component is gone does nothing.
    auto call = [self](void (CheckIn::*method)()) {
        return [self, method] {
            if (CheckIn* c = self.Get()) (c->*method)();
        };
    };

    RectTransform& button = MainButton(context, MainLayout::kCheckInBtn, "checkIn", "CheckInBtn", *checkIn, call(&CheckIn::OnOpenBtn));
    checkIn->checkInButton = button.GetGameObject();
    context.mainButtons[static_cast<std::size_t>(BtnLimitType::CheckIn)] = button.GetGameObject();
    // A main-screen button: with the pepper's buttons, under every pop made before it.
    if (engine::GameObject* pepper = context.scene.Find(std::string("Canvas/") + std::string(MainLayout::kPepperUpgradeButton.name)))
        button.GetGameObject()->GetTransform()->SetSiblingIndex(pepper->GetTransform()->GetSiblingIndex() + 1);
    checkIn->sp = &RedDot(button, "sp");

    RectTransform& pop = kit::PopLayer(context.scene, context.CanvasTransform(), "CheckIn");
    // The outer layer is what CheckIn turns on and off, while the inner panel kept in content is
    // what it scales, so the mask does not shrink with the panel.
    checkIn->checkInPop = pop.GetGameObject();
    RectTransform& panel = kit::TitledPanel(pop, "content", "CheckInTitle", {680.0f, 940.0f}, {0.0f, 10.0f}, *checkIn,
                                            call(&CheckIn::OnCloseBtn));
    checkIn->content = panel.GetGameObject();
    Label(panel, "des", "CheckInDes", 26, {0.0f, 360.0f}, {580.0f, 50.0f});

    // Days 1 to 6 in two rows of three, day 7 wide across the third row.
    const glm::vec2 card{190.0f, 200.0f};
    for (int d = 0; d < CheckIn::kDays; ++d) {
        const bool last = d == CheckIn::kDays - 1;
        const glm::vec2 size = last ? glm::vec2(600.0f, 150.0f) : card;
        // Index 4 gives column 1 and row 1, and so the centre (0, -5). The steps of 205 and 220
        // leave 15 and 20 between cards of 190 by 200.
        const glm::vec2 at = last ? glm::vec2(0.0f, -205.0f) : glm::vec2(-205.0f + 205.0f * (d % 3), 215.0f - 220.0f * (d / 3));
        RectTransform& item = kit::UiChild(context.scene, panel, "day" + std::to_string(d + 1), size, at);
        kit::Sprite(item, "rowBg");
        engine::Text& title = Label(item, "title", nullptr, 26, {0.0f, 0.5f * size.y - 26.0f}, {size.x - 20.0f, 36.0f});
        title.GetGameObject()->AddComponent<UIText>()->SetFormat("CheckInDayN", {std::to_string(d + 1)});
        // Day 7's wide card has its amount beside the picture.
        RectTransform& picture = kit::Rect(item, "icon", {92.0f, 92.0f}, last ? glm::vec2(-50.0f, -14.0f) : glm::vec2(0.0f, 2.0f));
        kit::Sprite(picture, kDays[d].icon).preserveAspect = true;
        engine::Text& amount = last ? Label(item, "num", nullptr, 36, {60.0f, -14.0f}, {140.0f, 50.0f})
                                    : Label(item, "num", nullptr, 26, {0.0f, -0.5f * size.y + 26.0f}, {size.x - 16.0f, 34.0f});
        amount.GetGameObject()->AddComponent<UIText>()->SetFormat(kDays[d].key, {kDays[d].value});
        // The stamp over a claimed day.
        RectTransform& stamp = kit::Rect(item, "getted", size);
        // The stamp covers the full card: a sheet of 45% black with the check picture beside it
        // under one parent, so switching or scaling the stamp affects both.
        engine::Image& shade = kit::Sprite(stamp, nullptr);
        shade.color = {0.0f, 0.0f, 0.0f, 0.45f};
        shade.cornerRadius = 18.0f;
        RectTransform& check = kit::Rect(stamp, "check", {110.0f, 110.0f});
        kit::Sprite(check, "check").preserveAspect = true;
        stamp.GetGameObject()->SetActive(false);
        checkIn->gettedGOs[static_cast<std::size_t>(d)] = stamp.GetGameObject();
    }

    RectTransform& starFrom = kit::Rect(panel, "generateStarPos", {10.0f, 10.0f}, {0.0f, 0.0f});
    checkIn->generateStarPos = starFrom.GetGameObject();

    engine::GameObject* claim = kit::PopButton(panel, "claimBtn", "Claim", *checkIn, call(&CheckIn::OnClaimBtn), -150.0f);
    engine::GameObject* video = kit::PopButton(panel, "adBtn", "CheckInDouble", *checkIn, call(&CheckIn::OnAdBtn), 150.0f);
    // PopButton has set the x of each button, which is kept; the row moves to y -365. At 260 wide
    // around -150 and 150, the two leave a gap of 40.
    for (engine::GameObject* b : {claim, video}) {
        auto* rect = b->GetComponent<RectTransform>();
        rect->SetSizeDelta({260.0f, 100.0f});
        rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, -365.0f});
    }
    kit::SetFace(*claim, "btnGreen");
    kit::SetFace(*video, "btnYellow", "video");
    checkIn->claimBtn = ButtonOf(claim);
    checkIn->adBtn = ButtonOf(video);
    // Shares the place of the two claim buttons, so it starts hidden; CheckIn shows it once
    // today's reward is taken.
    engine::Text& later = Label(panel, "tomorrow", "CheckInTomorrow", 34, {0.0f, -365.0f}, {560.0f, 80.0f});
    later.GetGameObject()->SetActive(false);
    checkIn->tomorrow = later.GetGameObject();
    // CheckIn::IsOpen reads the active flag, so a pop left on here would count as open from the
    // start.
    pop.GetGameObject()->SetActive(false);

    // The red dot that shows elsewhere whether today's reward waits (it has no picture of
    // its own on this screen).
    context.scene.CreateGameObject("CheckInTip")->AddComponent<CheckInTip>();
}

void AssembleTurnTable(SceneContext& context) {
    RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    engine::GameObject* host = context.scene.CreateGameObject("TurnTableManager");
    auto* wheel = host->AddComponent<TurnTable>();
    engine::Handle<TurnTable> self(wheel);
    auto call = [self](void (TurnTable::*method)()) {
        return [self, method] {
            if (TurnTable* t = self.Get()) (t->*method)();
        };
    };

    RectTransform& button =
        MainButton(context, MainLayout::kTurnTableBtn, "turntable", "TurnTableBtn", *wheel, call(&TurnTable::OnOpenBtn));
    wheel->turntableButton = button.GetGameObject();
    context.mainButtons[static_cast<std::size_t>(BtnLimitType::LucklyTurn)] = button.GetGameObject();
    // Beside the check-in button, under the pops.
    if (engine::GameObject* checkInButton = context.scene.Find("Canvas/checkInBtn"))
        button.GetGameObject()->GetTransform()->SetSiblingIndex(checkInButton->GetTransform()->GetSiblingIndex() + 1);

    RectTransform& pop = kit::PopLayer(context.scene, context.CanvasTransform(), "TurnTable");
    wheel->turntableGO = pop.GetGameObject();
    RectTransform& panel = kit::TitledPanel(pop, "turntable", "TurnTableTitle", {680.0f, 1060.0f}, {0.0f, 0.0f}, *wheel,
                                            call(&TurnTable::OnBackBtn));
    wheel->turntable = panel.GetGameObject();
    // The close button comes with TitledPanel, so it is looked up by its child name; if that name
    // is not found, backBtn is set to null.
    engine::Transform* close = panel.GetGameObject()->GetTransform()->Find("closeBtn");
    wheel->backBtn = ButtonOf(close ? close->GetGameObject() : nullptr);

    // The level over the wheel.
    Label(panel, "levelName", "TurnTableLevel", 28, {-60.0f, 420.0f}, {200.0f, 44.0f});
    wheel->turntableLv = &Label(panel, "turntableLv", nullptr, 32, {60.0f, 420.0f}, {100.0f, 44.0f});

    // The wheel: its looks (one rim a level), the turning face with the six prizes, the pointer.
    const glm::vec2 centre{0.0f, 110.0f};
    // The holder stays still. Prizes and glows hang under the face and turn with it, while the
    // rims and the pointer hang under the holder and do not.
    RectTransform& holder = kit::UiChild(context.scene, panel, "wheel", {560.0f, 560.0f}, centre);
    RectTransform& face = kit::UiChild(context.scene, holder, "fg", {520.0f, 520.0f});
    kit::Sprite(face, "wheelFace");
    wheel->fg = face.GetGameObject();
    // Both lists are indexed by the numeric value of a row's prize, so they need the same order
    // and an entry for each prize value used in kRows.
    static constexpr const char* kIcons[6] = {"diamond", "pepperBomb", "coin", "fort", "sunflower", "speedUp"};
    static constexpr const char* kNames[6] = {"TurnDiamonds", "TurnPeppers", "TurnGold", "TurnForts", "TurnSunflower", "TurnSpeedUp"};
    for (const TurnRow& row : TurnTable::kRows) {
        const int k = static_cast<int>(row.prize);
        // The sector's middle, counter-clockwise from the top of the face.
        const float mid = -0.5f * static_cast<float>(row.fromAngle + row.toAngle);
        const float rad = mid * 3.14159265f / 180.0f;
        // For -30 degrees this is about (0.5, 0.87), up and to the right, so the prize sits near
        // (85, 147) on the face.
        const glm::vec2 dir{-std::sin(rad), std::cos(rad)};
        RectTransform& glow = kit::UiChild(context.scene, face, "bound" + std::to_string(row.frame), {200.0f, 200.0f}, dir * 160.0f);
        kit::Sprite(glow, "glow");
        glow.GetGameObject()->AddComponent<TurntableBound>();
        glow.GetGameObject()->SetActive(false);
        // Glows are stored by the row's frame, while prizes are named by the prize value. The two
        // numbers are separate fields and must not be swapped.
        wheel->bounds[static_cast<std::size_t>(row.frame)] = glow.GetGameObject();
        RectTransform& prize = kit::UiChild(context.scene, face, std::string("prize") + std::to_string(k), {96.0f, 96.0f}, dir * 170.0f);
        // Turned by the same angle, so the picture's top points away from the centre and a prize
        // stands upright when its sector is at the top.
        prize.GetGameObject()->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, mid});
        kit::Sprite(prize, kIcons[k]).preserveAspect = true;
        engine::Text& name = Label(prize, "name", kNames[k], 22, {0.0f, -62.0f}, {130.0f, 30.0f}, true);
        name.resizeTextMinSize = 12;
    }
    static constexpr glm::vec4 kLooks[4] = {{1.0f, 0.84f, 0.35f, 1.0f}, {0.55f, 0.9f, 0.55f, 1.0f},
                                            {0.5f, 0.75f, 1.0f, 1.0f}, {0.85f, 0.55f, 1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        // The four rims lie on one another and reach 25 past the face on each side. They all start
        // hidden, so one must be switched on before a rim is seen.
        RectTransform& look = kit::UiChild(context.scene, holder, "turntableBG" + std::to_string(i), {570.0f, 570.0f});
        kit::Sprite(look, "wheelRim").color = kLooks[i];
        look.GetGameObject()->SetActive(false);
        wheel->turntableBG[static_cast<std::size_t>(i)] = look.GetGameObject();
    }
    RectTransform& pointer = kit::UiChild(context.scene, holder, "pointer", {70.0f, 90.0f}, {0.0f, 262.0f});
    kit::Sprite(pointer, "wheelPointer").preserveAspect = true;
    RectTransform& starFrom = kit::Rect(panel, "generatePos", {10.0f, 10.0f}, centre);
    wheel->generatePos = starFrom.GetGameObject();

    // The spins left today (or that none is left), and the two spins.
    wheel->freeCountText = &Label(panel, "freeCountText", nullptr, 30, {-150.0f, -240.0f}, {240.0f, 44.0f});
    // Takes the same place as the count of spins left, so it starts hidden and the two should not
    // be shown together.
    engine::Text& notice = Label(panel, "NoticeText", "TurnNoVideo", 26, {-150.0f, -240.0f}, {280.0f, 44.0f});
    notice.GetGameObject()->SetActive(false);
    wheel->NoticeText = &notice;
    // This label has a key, so its UIText is there to be fetched, unlike the day titles, which
    // have a null key and add their own. The price comes from the wheel's constant, so the text
    // follows a change of it.
    Label(panel, "starSpinPrice", "TurnStarPrice", 26, {150.0f, -240.0f}, {280.0f, 44.0f})
        .GetGameObject()
        ->GetComponent<UIText>()
        ->SetFormat("TurnStarPrice", {std::to_string(TurnTable::kSpinPrice)});
    engine::GameObject* video = kit::PopButton(panel, "adBtn", "TurnAdSpin", *wheel, call(&TurnTable::OnAdBtn), -150.0f);
    engine::GameObject* paid = kit::PopButton(panel, "freeBtn", "TurnStarSpin", *wheel, call(&TurnTable::OnFreeBtn), 150.0f);
    for (engine::GameObject* b : {video, paid}) {
        auto* rect = b->GetComponent<RectTransform>();
        rect->SetSizeDelta({260.0f, 100.0f});
        rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, -320.0f});
    }
    kit::SetFace(*video, "btnGreen", "video");
    kit::SetFace(*paid, "btnYellow", "diamond");
    wheel->adBtn = ButtonOf(video);
    wheel->freeBtn = ButtonOf(paid);
    RectTransform& upgrade = kit::FaceButton(panel, "upgradeBtn", "btnBlue", "upgrade", "TurnUpgrade", {300.0f, 90.0f},
                                             {0.0f, -440.0f}, *wheel, call(&TurnTable::OnUpgradeTurnBtn));
    (void)upgrade;

    // The upgrade panel: this level, the next, and the purchase.
    // The upgrade and reward panels dim the whole screen over the wheel.
    RectTransform& upgradePop = kit::PopLayer(context.scene, pop.GetGameObject()->GetTransform(), "upgradePop");
    RectTransform& upPanel = kit::TitledPanel(upgradePop, "panel", "TurnUpgrade", {560.0f, 520.0f}, {0.0f, 0.0f}, *wheel,
                                              call(&TurnTable::OnUpgradeBackBtn));
    Label(upPanel, "des", "TurnUpgradeDes", 26, {0.0f, 120.0f}, {480.0f, 90.0f}).horizontalOverflow =
        engine::Text::HorizontalOverflow::Wrap;
    wheel->curText = &Label(upPanel, "curText", nullptr, 44, {-120.0f, 10.0f}, {140.0f, 60.0f});
    Label(upPanel, "arrow", nullptr, 44, {0.0f, 10.0f}, {80.0f, 60.0f}).text = ">";
    wheel->nextText = &Label(upPanel, "nextText", nullptr, 44, {120.0f, 10.0f}, {140.0f, 60.0f});
    RectTransform& buy = kit::FaceButton(upPanel, "starBtn", "btnYellow", "diamond", nullptr, {260.0f, 100.0f}, {0.0f, -150.0f},
                                         *wheel, call(&TurnTable::OnStarBtn));
    wheel->starBtn = ButtonOf(buy);
    // The icon starts where FaceButton put it; it is made 70 square and moved left so the price
    // fits beside it. The test covers a button without an icon child.
    if (engine::Transform* icon = buy.GetGameObject()->GetTransform()->Find("icon")) {
        auto* picture = icon->GetGameObject()->GetComponent<RectTransform>();
        picture->SetSizeDelta({70.0f, 70.0f});
        picture->SetAnchoredPosition({-55.0f, 3.0f});
    }
    wheel->starText = &Label(buy, "starText", nullptr, 40, {35.0f, 3.0f}, {120.0f, 60.0f}, true);
    RectTransform& burstAt = kit::Rect(upPanel, "upgradePsParent", {10.0f, 10.0f}, {0.0f, 10.0f});
    wheel->upgradePsParent = burstAt.GetGameObject();
    // The callback below outlives this function, so it takes a plain scene pointer and not the
    // context reference. The scene must therefore exist for as long as upgradePs can be called.
    engine::Scene* scene = &context.scene;
    // Makes a new burst at each call and returns it without removing it, so the clean-up is left
    // to whoever holds the returned object. A null parent, or one without a RectTransform, gives
    // null and no burst.
    wheel->upgradePs = [scene](engine::Transform* parent) -> engine::GameObject* {
        auto* at = parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
        if (!at) return nullptr;
        RectTransform& burst = kit::UiChild(*scene, *at, "upgradePs", {320.0f, 320.0f});
        kit::Sprite(burst, "sparkle").preserveAspect = true;
        engine::Transform* t = burst.GetGameObject()->GetTransform();
        t->SetLocalScale(glm::vec3(0.2f));
        // Grows from 0.2 to 1.3 in 0.6 s on unscaled time, so it also plays while the game is
        // paused.
        engine::Tweens::DoScale(t, 1.3f, 0.6f).SetEase(engine::Ease::OutBack).SetUpdate(true);
        return burst.GetGameObject();
    };
    upgradePop.GetGameObject()->SetActive(false);
    wheel->upgradePop = upgradePop.GetGameObject();

    // The reward panel: the prize's picture and the way back to the wheel.
    RectTransform& rewardPop = kit::PopLayer(context.scene, pop.GetGameObject()->GetTransform(), "rewardPop");
    RectTransform& rewardPanel = kit::UiChild(context.scene, rewardPop, "panel", {520.0f, 480.0f}, {0.0f, 40.0f});
    kit::Sprite(rewardPanel, "panel", true);
    Label(rewardPanel, "title", "TurnRewardTitle", 40, {0.0f, 170.0f}, {440.0f, 60.0f});
    RectTransform& shine = kit::UiChild(context.scene, rewardPanel, "glow", {280.0f, 280.0f}, {0.0f, 30.0f});
    kit::Sprite(shine, "glow").preserveAspect = true;
    RectTransform& picture = kit::UiChild(context.scene, rewardPanel, "rewardImg", {170.0f, 170.0f}, {0.0f, 30.0f});
    engine::Image& prizeImage = kit::Sprite(picture, "diamond");
    prizeImage.preserveAspect = true;
    wheel->rewardImg = &prizeImage;
    wheel->rewardName = Label(rewardPanel, "rewardName", "TurnForts", 34, {0.0f, -105.0f}, {440.0f, 50.0f}).GetGameObject();
    wheel->rewardNames = {"TurnPeppers", "TurnDiamonds", "TurnGold", "TurnForts", "TurnSunflower", "TurnSpeedUp"};
    kit::FaceButton(rewardPanel, "closeBtn", "btnGreen", nullptr, "Claim", {240.0f, 90.0f}, {0.0f, -185.0f}, *wheel,
                    call(&TurnTable::CloseRewardPop));
    rewardPop.GetGameObject()->SetActive(false);
    wheel->rewardPop = rewardPop.GetGameObject();
    wheel->rewardSprites = {"diamond", "pepperBomb", "fort", "sunflower", "coin", "speedUp"};

    // The two inner layers were switched off by flags of their own, so showing the wheel's pop
    // does not bring them up with it.
    pop.GetGameObject()->SetActive(false);
}

}  // namespace bulwark
