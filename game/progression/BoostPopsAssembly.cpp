/*
 * Builds the lightning pop, the three boost pops, the next-league pop with its confirmations, and
 * two board buttons, then wires them to the components that run them. A pop is made as a
 * full-screen layer with a titled panel on it; widgets go on the panel, the component gets
 * pointers to the ones it must change, and the layer is left inactive until something opens it.
 * Taps come back through callbacks that hold handles. Menu, shop and progress may be missing, in
 * which case the parts that depend on them are skipped, but without a canvas nothing is built.
 */
#include "game/progression/BoostPopsAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/Menu.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/UIText.h"
#include "game/progression/AccelerateMergePop.h"
#include "game/progression/Automerge_3DBtn.h"
#include "game/progression/SpeedUp_3DBtn.h"
#include "game/board/BoardLayout.h"
#include "game/combat/CombatArt.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/ui/TextMesh.h"
#include "game/progression/Progress.h"
#include "game/progression/SuggestPop.h"
#include "game/foundation/Bottombar.h"
#include "game/progression/TimeTips.h"
#include "game/progression/AccelerateGame.h"
#include "game/progression/AutoMergePop.h"
#include "game/progression/ShanDianSkillPop.h"
#include "game/progression/SpeedUpPop.h"
#include "game/progression/Timer.h"
#include "game/scenes/SceneContext.h"

#include <functional>

namespace bulwark {

namespace {

using engine::RectTransform;

constexpr glm::vec4 kDarkText{0.29f, 0.18f, 0.1f, 1.0f};

using kit::Rect;

// The full-screen layer of a pop: a dim backdrop that takes the taps meant for the game.
RectTransform& Layer(RectTransform& canvas, const char* name) {
    RectTransform& root = RectTransform::Create(name, canvas);
    root.Stretch();
    engine::Image& dim = kit::Sprite(root, nullptr, true);
    // With no sprite the image is a flat colour, so the tint alone does the dimming: black at 0.6
    // alpha leaves 40 percent of the game's picture visible.
    dim.sprite.clear();
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
    return root;
}

// The body of a boost pop: the big icon and the description under the title.
UIText& Body(RectTransform& panel, const char* icon, const char* key) {
    // LiftBody finds this object and "des" again by name, so a rename here has to be made there as
    // well. Read as centred boxes, the icon covers y 5 to 175 and the text -135 to -5, which
    // leaves 10 units between them.
    RectTransform& picture = Rect(panel, "icon", {170.0f, 170.0f}, {0.0f, 90.0f});
    kit::Sprite(picture, icon).preserveAspect = true;
    RectTransform& describe = Rect(panel, "des", {500.0f, 130.0f}, {0.0f, -70.0f});
    auto* text = describe.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = 28;  // a Chinese line of the pops fits the box whole at this size
    text->color = kDarkText;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // Longer translations shrink from 28 down to 18 at the least before they run out of room in
    // the box.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 18;
    text->resizeTextMaxSize = 28;
    text->raycastTarget = false;
    auto* ui = describe.GetGameObject()->AddComponent<UIText>();
    // A null key leaves the text unset; the caller can set one later through the returned UIText.
    if (key) ui->SetKey(key);
    return *ui;
}

// Binds a component and one of its methods into a callback for a button. The closure keeps a
// handle, not a reference, so a tap that comes after the component is destroyed does nothing. T is
// deduced from both arguments, so the method must be declared in T itself: a pointer to an
// inherited method has the base class in its type and does not compile. It must also be a plain
// void method without parameters.
template <typename T>
std::function<void()> Call(T& component, void (T::*method)()) {
    engine::Handle<T> handle(&component);
    return [handle, method] {
        if (T* c = handle.Get()) (c->*method)();
    };
}

// Builds the lightning pop with its component on the layer itself, so that hiding the layer also
// deactivates the component. The boost pops further down keep theirs on a separate object.
void ShanDianPop(RectTransform& canvas, Menu* menu) {
    RectTransform& root = Layer(canvas, "ShanDianSkillPop");
    auto* pop = root.GetGameObject()->AddComponent<ShanDianSkillPop>();
    const UiPlace& place = MainLayout::kBoostPanel;
    RectTransform& panel =
        kit::TitledPanel(root, "child", "ShanDianTitle", place.size, place.position, *pop, Call(*pop, &ShanDianSkillPop::Close));
    pop->des = &Body(panel, "lightning", "SkillThunderDec");
    // The video button calls the menu, not the pop. Without a menu the pop is still built, but it
    // has no video button and nothing here hands it on to be opened.
    if (menu) {
        kit::FaceButton(panel, "adBtn", "btnBlue", "video", "WatchVideo", {300.0f, 100.0f}, {0.0f, -200.0f}, *menu,
                        Call(*menu, &Menu::ShanDian));
        menu->shanDianSkillPop = pop;
    }
    pop->child = panel.GetGameObject();
    // The panel starts at scale zero, so activating the layer shows only the dim backdrop; whoever
    // opens the pop must also scale the panel up.
    panel.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    root.GetGameObject()->SetActive(false);
}

// A boost pop over the screen: its manager object `name` (the boost), the layer `name`Layer
// with its `ModalPop` and the titled panel with the icon and the description.
template <typename T>
RectTransform& BoostPanel(RectTransform& canvas, const char* name, const char* title, const char* icon, const char* des,
                          T*& boost, ModalPop*& pop) {
    // The boost component sits on a scene object of its own and not on the layer, because the
    // layer is switched off whenever the pop is closed and the boost must not go inactive with it.
    // `boost` and `pop` are out parameters: callers pass null pointers and may use them after the
    // call.
    engine::GameObject* manager = canvas.GetGameObject()->GetScene()->CreateGameObject(name);
    boost = manager->AddComponent<T>();
    RectTransform& root = Layer(canvas, name);
    // The manager object already bears `name`, so the layer is renamed at once to keep a lookup by
    // name from meeting two candidates.
    root.GetGameObject()->SetName(std::string(name) + "Layer");
    pop = root.GetGameObject()->AddComponent<ModalPop>();
    const UiPlace& place = MainLayout::kBoostPanel;
    // T has to offer a void OnCloseBtn() of its own, since the panel's close action is bound to
    // it; a new boost class without one will not compile here.
    RectTransform& panel = kit::TitledPanel(root, "popTrans", title, place.size, place.position, *boost, Call(*boost, &T::OnCloseBtn));
    Body(panel, icon, des);
    pop->panel = panel.GetGameObject();
    pop->openSeconds = pop->closeSeconds = 0.3f;
    // The layer is hidden before the callers add their bar and buttons. They go on building
    // through the returned panel, which stays valid while it is inactive.
    root.GetGameObject()->SetActive(false);
    return panel;
}

// A small countdown label under a button's icon.
engine::Text& ButtonClock(engine::GameObject* button, const char* name) {
    // Precondition: the button carries a RectTransform, since the plate is placed as its child.
    auto* rect = button->GetComponent<RectTransform>();
    RectTransform& plate = Rect(*rect, name, {96.0f, 32.0f}, {0.0f, -38.0f});
    engine::Image& back = kit::Sprite(plate, nullptr);
    back.color = {0.05f, 0.05f, 0.12f, 0.8f};
    // Half of the plate's height of 32, which turns the short ends into full half circles.
    back.cornerRadius = 16.0f;
    RectTransform& label = Rect(plate, "Text", {96.0f, 32.0f}, {0.0f, 1.0f});
    engine::Text& text = kit::AddText(label, "00:00", 24, {1.0f, 1.0f, 1.0f, 1.0f});
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

// The boost pops carry a countdown bar and a row of buttons under the description: the icon
// and the text move up to leave them room.
void LiftBody(RectTransform& panel) {
    // Makes room by numbers that fit together with the callers' layout. Read as centred boxes, the
    // icon now covers y 45 to 185 and the text -50 to 40; the bar at -85 covers -105 to -65, and
    // the buttons at -175 cover -218 to -132. Changing one of these means checking its neighbours.
    // A child that isn't found is left out without a message.
    if (engine::Transform* icon = panel.GetTransform()->Find("icon"))
        if (auto* rect = icon->GetGameObject()->GetComponent<RectTransform>()) {
            rect->SetSizeDelta({140.0f, 140.0f});
            rect->SetAnchoredPosition({0.0f, 115.0f});
        }
    if (engine::Transform* des = panel.GetTransform()->Find("des"))
        if (auto* rect = des->GetGameObject()->GetComponent<RectTransform>()) {
            rect->SetSizeDelta({500.0f, 90.0f});
            rect->SetAnchoredPosition({0.0f, -5.0f});
        }
}

// The countdown bar of a boost pop: a frame, the fill that shows the remaining time and the
// countdown on top of it.
struct TimeBar {
    engine::Image* fill = nullptr;
    engine::Text* text = nullptr;
};

TimeBar Bar(RectTransform& panel, float y) {
    RectTransform& frame = Rect(panel, "timeBar", {420.0f, 40.0f}, {0.0f, y});
    kit::Sprite(frame, "barFrame");
    // 412 by 32 inside a frame of 420 by 40 leaves a rim of 4 units on each side.
    RectTransform& fillRect = Rect(frame, "fill", {412.0f, 32.0f}, {0.0f, 0.0f});
    engine::Image& fill = kit::Sprite(fillRect, "barFillBlue");
    // With a horizontal fill the remaining time is shown by fillAmount alone, from 0 to 1; the
    // rectangle keeps its size. It starts empty until the boost writes a value.
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    // The frame's left edge is at -210, and a 44 wide icon centred at -232 covers -254 to -210, so
    // the clock touches the bar from outside and covers none of the fill.
    RectTransform& clock = Rect(frame, "clock", {44.0f, 44.0f}, {-232.0f, 0.0f});
    kit::Sprite(clock, "clock").preserveAspect = true;
    RectTransform& label = Rect(frame, "cdText", {400.0f, 40.0f}, {0.0f, 2.0f});
    engine::Text& text = kit::AddText(label, "00:00", 28, {1.0f, 1.0f, 1.0f, 1.0f});
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return {&fill, &text};
}

// The diamond button: the diamond left of its price.
engine::Text& StarButton(RectTransform& panel, glm::vec2 at, const engine::Object& owner, std::function<void()> action) {
    // No text key is passed, because the price is a number and gets a label of its own below.
    RectTransform& star = kit::FaceButton(panel, "starBtn", "btnYellow", "diamond", nullptr, {180.0f, 86.0f}, at, owner,
                                          std::move(action));
    if (engine::Transform* icon = star.GetTransform()->Find("icon"))
        if (auto* rect = icon->GetGameObject()->GetComponent<RectTransform>()) {
            // In a button 180 wide the diamond covers x -68 to -12 and the price box -4 to 76, so
            // the two stay apart. Without this step the icon would keep the size and place that
            // FaceButton gave it.
            rect->SetSizeDelta({56.0f, 56.0f});
            rect->SetAnchoredPosition({-40.0f, 3.0f});
        }
    RectTransform& price = Rect(star, "starText", {80.0f, 60.0f}, {36.0f, 2.0f});
    // The 20 is only the starting text; the label is returned so that the boost can write the
    // price it charges.
    engine::Text& priceText = kit::AddText(price, "20", 34, {1.0f, 1.0f, 1.0f, 1.0f});
    priceText.alignment = engine::TextAnchor::MiddleCenter;
    priceText.raycastTarget = false;
    return priceText;
}

// Builds its pop by hand and not through BoostPanel, because SpeedUpPop takes the layer and the
// panel as plain objects and uses no ModalPop. The manager "SpeedUpPop" and the layer "speedUpPop"
// differ only in the case of the first letter, which matters to a lookup by name.
void SpeedUp(RectTransform& canvas, ShootShop3D* shop) {
    engine::GameObject* manager = canvas.GetGameObject()->GetScene()->CreateGameObject("SpeedUpPop");
    auto* pop = manager->AddComponent<SpeedUpPop>();
    RectTransform& root = Layer(canvas, "speedUpPop");
    const UiPlace& place = MainLayout::kBoostPanel;
    RectTransform& panel =
        kit::TitledPanel(root, "child", "SpeedUpTitle", place.size, place.position, *pop, Call(*pop, &SpeedUpPop::OnBackBtn));
    Body(panel, "speedUp", "SpeedUpDes");
    LiftBody(panel);
    const TimeBar bar = Bar(panel, -85.0f);
    engine::Text& priceText = StarButton(panel, {-195.0f, -175.0f}, *pop, Call(*pop, &SpeedUpPop::OnStarBtn));
    // StarButton returns the price label, and the button is its direct parent. If the label is
    // ever nested deeper, this climb has to follow, or `_starbtn` would hold the wrong object.
    engine::GameObject* star = priceText.GetGameObject()->GetTransform()->GetParent()->GetGameObject();
    RectTransform& free = kit::FaceButton(panel, "freeBtn", "btnGreen", "speedUp", "Free", {180.0f, 86.0f},
                                          {0.0f, -175.0f}, *pop, Call(*pop, &SpeedUpPop::OnFreeBtn));
    // Hidden at the start but handed to the pop, which can show it later. With buttons 180 wide at
    // -195, 0 and 195 there are gaps of 15 between them, and the middle place stays empty until
    // then.
    free.GetGameObject()->SetActive(false);
    RectTransform& ad = kit::FaceButton(panel, "adBtn", "btnBlue", "video", "WatchVideo", {180.0f, 86.0f},
                                        {195.0f, -175.0f}, *pop, Call(*pop, &SpeedUpPop::OnAdBtn));
    pop->root = root.GetGameObject();
    pop->child = panel.GetGameObject();
    pop->freeBtn = free.GetGameObject();
    pop->starText = &priceText;
    pop->remaining = bar.text;
    pop->fillImage = bar.fill;
    pop->_starbtn = star;
    pop->_adbtn = ad.GetGameObject();
    // The same object as `child`: both fields point to the panel.
    pop->_back = panel.GetGameObject();
    panel.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    // The shop gets the layer, not the manager that holds the component.
    if (shop) shop->speedUpPop = root.GetGameObject();
    root.GetGameObject()->SetActive(false);
}


void AutoMerge(RectTransform& canvas) {
    AutoMergePop* boost = nullptr;
    ModalPop* pop = nullptr;
    // Fills `boost` and `pop`, so nothing may use either pointer before this call.
    RectTransform& panel = BoostPanel(canvas, "AutoMergePop", "AutoMergeTitle", "autoMerge", "AutoMergeDes", boost, pop);
    LiftBody(panel);
    const TimeBar bar = Bar(panel, -85.0f);
    boost->starText = &StarButton(panel, {-195.0f, -175.0f}, *boost, Call(*boost, &AutoMergePop::OnStarBtn));
    kit::FaceButton(panel, "freeBtn", "btnGreen", "autoMerge", "Free", {180.0f, 86.0f}, {0.0f, -175.0f}, *boost,
                    Call(*boost, &AutoMergePop::OnFreeBtn));
    kit::FaceButton(panel, "adBtn", "btnBlue", "video", "WatchVideo", {180.0f, 86.0f}, {195.0f, -175.0f}, *boost,
                    Call(*boost, &AutoMergePop::OnAdBtn));
    boost->autoMergePop = pop;
    boost->cdText = bar.text;
    boost->remainFill = bar.fill;
    // The bottom bar has to be built before this runs. If the path isn't found, the pop still
    // works and only the countdown on the bar's button is missing.
    if (engine::GameObject* button = engine::Engine::Current()->Find("Canvas/Bottombar/autoMergeBtn")) {
            auto* tips = button->AddComponent<TimeTips>();
            tips->tt = TimeTips::TimeType::AutoMerge;
            tips->timeTips = &ButtonClock(button, "TimeTips");
        }
}

void Accelerate(RectTransform& canvas, Menu* menu) {
    AccelerateMergePop* boost = nullptr;
    ModalPop* pop = nullptr;
    RectTransform& panel =
        BoostPanel(canvas, "AccelerateMergePop", "AccelerateTitle", "accelerate", "AccelerateDes", boost, pop);
    LiftBody(panel);
    const TimeBar bar = Bar(panel, -85.0f);
    kit::FaceButton(panel, "freeBtn", "btnGreen", "accelerate", "Free", {220.0f, 86.0f}, {-130.0f, -175.0f}, *boost,
                    Call(*boost, &AccelerateMergePop::OnFreeBtn));
    kit::FaceButton(panel, "adBtn", "btnBlue", "video", "WatchVideo", {220.0f, 86.0f}, {130.0f, -175.0f}, *boost,
                    Call(*boost, &AccelerateMergePop::OnAdBtn));
    boost->accelerateMergePop = pop;
    boost->cdText = bar.text;
    // Despite its name this field gets the layer that holds the ModalPop; the AccelerateGame
    // component made next lives on another object.
    boost->accelerateGame = pop->GetGameObject();
    // Created ahead of the early return below, so the running boost exists even when there is no
    // side strip to show its clock.
    auto* game = canvas.GetGameObject()->GetScene()->CreateGameObject("AccelerateGame")->AddComponent<AccelerateGame>();
    game->multiple = 2.0f;
    // Both the menu and the strip it holds may be null. What follows only decorates the strip's
    // buttons, so the return leaves a complete pop.
    engine::GameObject* strip = menu ? menu->menu.Get() : nullptr;
    if (!strip) return;
    if (engine::Transform* button = strip->GetTransform()->Find("accelerateBtn")) {
        engine::Text& clock = ButtonClock(button->GetGameObject(), "cdBtnText");
        // The pop and the game component share one label, so both can write to it and the later
        // write is the one seen.
        boost->cdBtnText = &clock;
        game->AccelerateTimeText = &clock;
    }
    if (engine::Transform* name = strip->GetTransform()->Find("accelerateBtnName")) boost->btnNameText = name->GetGameObject();
    // The clock of the attack boost is made here and not in SpeedUp, since it hangs on the same
    // strip; without the strip it is left out too.
    if (engine::Transform* button = strip->GetTransform()->Find("speedUpBtn")) {
        auto* tips = button->GetGameObject()->AddComponent<TimeTips>();
        tips->tt = TimeTips::TimeType::DoubleAttack;
        tips->timeTips = &ButtonClock(button->GetGameObject(), "TimeTips");
    }
}


// A line of the next-league pop: a caption left, a value right.
engine::Text& Row(RectTransform& panel, const char* name, const char* key, float y) {
    // The caption covers x -250 to 30 and the value 40 to 260, so a long caption has 10 units
    // before it meets the number, and both stay inside the 600 wide panel.
    engine::Text& caption = kit::KeyText(panel, name, key, 30, {-110.0f, y}, {280.0f, 50.0f}, kDarkText);
    caption.outline = false;
    caption.alignment = engine::TextAnchor::MiddleLeft;
    // The temporary string lives until the end of this full expression, so c_str() is valid for
    // the whole call.
    RectTransform& value = Rect(panel, (std::string(name) + "Value").c_str(), {220.0f, 50.0f}, {150.0f, y});
    engine::Text& text = kit::AddText(value, "", 32, kDarkText);
    text.alignment = engine::TextAnchor::MiddleRight;
    text.raycastTarget = false;
    return text;
}

// A confirmation: a question and two buttons, over the next-league pop.
SuggestPop& Confirmation(RectTransform& canvas, const char* name, const char* title, const char* question,
                         const char* sureIcon, void (SuggestPop::*sure)(), void (SuggestPop::*cancel)()) {
    RectTransform& root = Layer(canvas, name);
    auto* pop = root.GetGameObject()->AddComponent<SuggestPop>();
    // The panel's close action and the cancel button below share `cancel`, so closing the question
    // counts as refusing it.
    RectTransform& panel = kit::TitledPanel(root, "GO", title, {560.0f, 420.0f}, {0.0f, 40.0f}, *pop, Call(*pop, cancel));
    engine::Text& text = kit::KeyText(panel, "des", question, 30, {0.0f, 30.0f}, {480.0f, 160.0f}, kDarkText);
    text.outline = false;
    text.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    kit::FaceButton(panel, "cancleBtn", "btnGray", nullptr, "ReChallengeNo", {200.0f, 86.0f}, {-120.0f, -130.0f}, *pop,
                    Call(*pop, cancel));
    kit::FaceButton(panel, "sureBtn", "btnGreen", sureIcon, "Sure", {200.0f, 86.0f}, {120.0f, -130.0f}, *pop, Call(*pop, sure));
    pop->GO = panel.GetGameObject();
    root.GetGameObject()->SetActive(false);
    return *pop;
}

// The next-league button under the boss button, its pop and the two confirmations.
void NextLeague(RectTransform& canvas, Progress* progress) {
    // Everything below reports to Progress or is stored in it, so without one the button, the pop
    // and the confirmations are all left out.
    if (!progress) return;
    RectTransform& button = kit::FaceButton(canvas, "nextLeague", "btnPurple", "league", "NextLeague", {230.0f, 80.0f},
                                            {0.0f, 0.0f}, *progress, Call(*progress, &Progress::OnNextLeagueBtn));
    // Moves the button from the canvas centre to its top right corner. Anchors and pivot come
    // first because the position is measured from them: with both at (1, 1), (-24, -168) puts the
    // button's own top right corner 24 units in from the side and 168 down, so at 80 high it ends
    // 248 below the top.
    button.SetAnchorMin({1.0f, 1.0f});
    button.SetAnchorMax({1.0f, 1.0f});
    button.SetPivot({1.0f, 1.0f});
    button.SetAnchoredPosition({-24.0f, -168.0f});
    button.GetGameObject()->SetActive(false);
    progress->nextLeague = button.GetGameObject();

    RectTransform& root = Layer(canvas, "suggestPop");
    auto* pop = root.GetGameObject()->AddComponent<SuggestPop>();
    // SuggestPop also runs the two confirmations; this flag and the four value labels are set only
    // for the pop that shows the figures.
    pop->fills = true;
    RectTransform& panel =
        kit::TitledPanel(root, "GO", "NextLeagueTitle", {600.0f, 600.0f}, {0.0f, 40.0f}, *pop, Call(*pop, &SuggestPop::OnBackBtn));
    // The rows stand in pairs: 60 units within a pair, 80 between the power rows and the bonus
    // rows.
    pop->curPower = &Row(panel, "curPower", "CurPower", 170.0f);
    pop->nextPower = &Row(panel, "nextPower", "NextPower", 110.0f);
    pop->atkText = &Row(panel, "atkText", "AtkBonus", 30.0f);
    pop->saleText = &Row(panel, "saleText", "SaleBonus", -30.0f);
    Progress* p = progress;
    // The sure button only opens a confirmation and has no method to bind, so it uses its own
    // lambda with the same protection that Call gives.
    engine::Handle<Progress> handle(p);
    RectTransform& down = kit::FaceButton(panel, "downBtn", "btnBlue", "video", "Downgrade", {240.0f, 90.0f}, {-140.0f, -165.0f},
                                          *progress, Call(*progress, &Progress::OnDowngradeBtn));
    RectTransform& sure = kit::FaceButton(panel, "sureBtn", "btnRed", "bossSkull", "BossChallenge", {240.0f, 90.0f},
                                          {140.0f, -165.0f}, *progress, [handle] {
                                              // upgradePop is read when the button is tapped, not
                                              // when it is built: the field is filled further
                                              // down, and a copy taken here would be empty.
                                              if (Progress* q = handle.Get())
                                                  if (engine::GameObject* confirm = q->upgradePop.Get()) confirm->SetActive(true);
                                          });
    pop->GO = panel.GetGameObject();
    pop->sureBtn = sure.GetGameObject();
    pop->downBtn = down.GetGameObject();
    progress->upButton = sure.GetGameObject();
    progress->suggestPop = root.GetGameObject();
    root.GetGameObject()->SetActive(false);

    progress->upgradePop = Confirmation(canvas, "upgradePop", "BossChallenge", "ChallengeConfirm", "bossSkull",
                                        &SuggestPop::OnUpgradeSureBtn, &SuggestPop::OnUpgradeCancleBtn)
                               .GetGameObject();
    progress->downgradePop = Confirmation(canvas, "downgradePop", "Downgrade", "DowngradeConfirm", "video",
                                          &SuggestPop::OnDowngradeSureBtn, &SuggestPop::OnDowngradeCancleBtn)
                                 .GetGameObject();
    // The downgrade hint's pointer: built for the tutorial, which decides when it shows.
    RectTransform& hint = Rect(panel, "downgradeGuide", {90.0f, 90.0f}, {-140.0f, -225.0f});
    kit::Sprite(hint, "finger").preserveAspect = true;
    // The two ends carry no image and only mark places: from (-100, -245) to (-140, -195), which
    // is 40 units left and 50 up.
    RectTransform& from = Rect(panel, "tipStart", {10.0f, 10.0f}, {-100.0f, -245.0f});
    RectTransform& to = Rect(panel, "tipEnd", {10.0f, 10.0f}, {-140.0f, -195.0f});
    auto* tip = hint.GetGameObject()->AddComponent<DowngradeTip>();
    tip->start = from.GetGameObject();
    tip->end = to.GetGameObject();
    hint.GetGameObject()->SetActive(false);
    progress->downgradeGuide = hint.GetGameObject();
}


// A board button between the quick buy's two: a rounded block with a collider and its name
// reading towards the camera.
engine::GameObject* BoardButton(SceneContext& context, const char* name, const char* key, float x, const glm::vec4& color) {
    engine::Scene& scene = context.scene;
    engine::GameObject* go = scene.CreateGameObject(name);
    constexpr glm::vec3 kSize{2.0f, 0.6f, 1.8f};
    // The object's origin lies at the foot of the block, so the collider and the body are both
    // raised by half the height, 0.3, and the label floats at 0.6 + 0.4 = 1.0.
    go->GetTransform()->SetPosition({x, 0.0f, 9.6f + BoardLayout::kBoardZ});
    // The collider sits on the object that is returned, because the caller adds the press handler
    // there; the body and the label are only for show.
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = kSize;
    box->center = {0.0f, 0.5f * kSize.y, 0.0f};
    engine::GameObject* body = scene.CreateGameObject("body", go->GetTransform());
    body->GetTransform()->SetLocalPosition({0.0f, 0.5f * kSize.y, 0.0f});
    CombatArt::AttachMesh(*body, std::make_shared<engine::Mesh>(engine::Mesh::RoundedBox(kSize, 0.25f)), false, color);
    engine::GameObject* label = scene.CreateGameObject("name", go->GetTransform());
    label->GetTransform()->SetLocalPosition({0.0f, kSize.y + 0.4f, 0.0f});
    // The camera's rotation is copied once at build time. A camera that turns later does not take
    // the label with it.
    if (engine::GameObject* camera = context.camera.Get())
        label->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    auto* mesh = label->AddComponent<engine::TextMesh>();
    mesh->fontSize = 36;
    mesh->characterSize = 0.1f;
    label->AddComponent<UIText>()->SetKey(key);
    return go;
}

}  // namespace

// Expects the context's menu, progress and shop to be filled in already, as each is read once
// here. The timer and the board buttons don't live on the canvas, yet they too are skipped when
// there is none.
void AssembleBoostPops(SceneContext& context) {
    RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    ShanDianPop(*canvas, context.menu.Get());
    NextLeague(*canvas, context.progress.Get());
    AutoMerge(*canvas);
    Accelerate(*canvas, context.menu.Get());
    SpeedUp(*canvas, context.shop.Get());
    context.scene.CreateGameObject("Timer")->AddComponent<Timer>();
    // At x 1.25 and -1.25 with blocks 2 wide, the buttons cover 0.25 to 2.25 on either side, half
    // a unit apart.
    BoardButton(context, "SpeedUp_3DBtn", "BoardSpeedUp", 1.25f, {0.35f, 0.8f, 0.35f, 1.0f})->AddComponent<SpeedUp_3DBtn>();
    BoardButton(context, "Automerge_3DBtn", "BoardAutoMerge", -1.25f, {0.6f, 0.4f, 0.85f, 1.0f})->AddComponent<Automerge_3DBtn>();
}

}  // namespace bulwark
