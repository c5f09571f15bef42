/*
 * Builds the achievement page's objects in code and connects them to the components that drive
 * them. The row is registered as a template with a builder, and the page makes its copies later.
 * AssembleAchievementPage creates the page, its backdrop and its panel, fills in the references
 * the page needs, hides it and hands it to the top row. It also puts the red dot on the
 * achievements button and gives it to the battle. It relies on the canvas and on the top bar,
 * buttons and battle objects being there already; where one is absent, that connection is left
 * out.
 */
#include "game/rewards/AchievementPageAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/MainTop.h"
#include "game/foundation/UIText.h"
#include "game/modes/Battle.h"
#include "game/rewards/AchievementItem.h"
#include "game/rewards/AchievementPage.h"
#include "game/scenes/SceneContext.h"

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr const char* kRowTemplate = "UI/AchievementItem";
constexpr glm::vec4 kInk{0.36f, 0.22f, 0.1f, 1.0f};
// The height of 86 is less than the page's row step of 92, which leaves a gap of 6 between rows.
constexpr glm::vec2 kRowSize{590.0f, 86.0f};

// Makes a label whose text shrinks to fit its box, from fontSize down to 16. It starts empty
// because the row fills it in later.
engine::Text& RowText(RectTransform& parent, const char* name, glm::vec2 size, glm::vec2 at, int fontSize, glm::vec4 color,
                      engine::TextAnchor anchor) {
    RectTransform& rt = kit::Rect(parent, name, size, at);
    engine::Text& text = kit::AddText(rt, "", fontSize, color);
    text.alignment = anchor;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = fontSize;
    return text;
}

// One row: everything on the sliding panel `bigBG`, so a claim slides the whole row out.
GameObject* BuildAchievementItem(engine::Scene& scene) {
    // Made without a parent; the page names the list as the parent when it makes a row from the
    // template.
    RectTransform& root = RectTransform::Create(scene, "achieveItem", nullptr);
    root.SetSizeDelta(kRowSize);
    // Anchored and pivoted at the top centre, so the y that the page's Layout sets is the distance
    // from the list's top edge to the row's top edge: 0, -92, -184 and so on.
    root.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    root.SetPivot({0.5f, 1.0f});
    auto* item = root.GetGameObject()->AddComponent<AchievementItem>();
    RectTransform& panel = kit::Rect(root, "bigBG", kRowSize);
    kit::Sprite(panel, "rowBg");

    engine::Text& task = RowText(panel, "taskTxt", {330.0f, 36.0f}, {-110.0f, 18.0f}, 24, kInk, engine::TextAnchor::MiddleLeft);
    task.horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    // The UIText sits on the same object as the label. The row sets the task's text through it, by
    // key or by format, and not on the label directly.
    auto* taskKey = task.GetGameObject()->AddComponent<UIText>();

    RectTransform& frame = kit::Rect(panel, "slider", {330.0f, 24.0f}, {-110.0f, -20.0f});
    kit::Sprite(frame, "barFrame");
    // 322 by 16 inside a frame of 330 by 24 leaves a border of 4 on each side.
    RectTransform& fillRect = kit::Rect(frame, "fill", {322.0f, 16.0f});
    engine::Image& fill = kit::Sprite(fillRect, "barFillGold");
    // The row shows progress by changing fillAmount between 0 and 1, which needs a fill direction;
    // the rect keeps its size.
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    engine::Text& bar = RowText(frame, "slidetext", {322.0f, 24.0f}, {0.0f, 0.0f}, 18, {1.0f, 1.0f, 1.0f, 1.0f},
                                engine::TextAnchor::MiddleCenter);
    bar.outline = true;
    bar.outlineColor = {0.2f, 0.1f, 0.0f, 0.95f};  // readable on the gold fill and on the dark trough
    bar.outlineDistance = {1.5f, -1.5f};

    // The coin and the diamond share one place. Show activates one and deactivates the other
    // according to the reward.
    RectTransform& coin = kit::Rect(panel, "coinImg", {40.0f, 40.0f}, {78.0f, 0.0f});
    kit::Sprite(coin, "coin").preserveAspect = true;
    RectTransform& star = kit::Rect(panel, "diamondImg", {40.0f, 40.0f}, {78.0f, 0.0f});
    kit::Sprite(star, "diamond").preserveAspect = true;
    engine::Text& reward = RowText(panel, "rewardNumTxt", {84.0f, 40.0f}, {142.0f, 0.0f}, 26, kInk, engine::TextAnchor::MiddleLeft);
    reward.horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;  // one line, shrunk to fit

    RectTransform& button = kit::Rect(panel, "getBtn", {112.0f, 60.0f}, {228.0f, 0.0f});
    // Fully transparent, but it receives the taps. The two looks below are switched on and off, so
    // the button's touch area does not depend on either of them.
    engine::Image& hit = kit::AddImage(button, {1.0f, 1.0f, 1.0f, 0.0f});
    hit.raycastTarget = true;
    auto* press = button.GetGameObject()->AddComponent<engine::Button>();
    // Both looks have the button's full size and lie on top of each other; SetButton keeps one of
    // them active.
    RectTransform& can = kit::Rect(button, "getBtnImg", {112.0f, 60.0f});
    kit::Sprite(can, "btnGreen");
    RectTransform& cant = kit::Rect(button, "cantGetImg", {112.0f, 60.0f});
    kit::Sprite(cant, "btnGray");
    // Added after the two looks, so it is drawn over whichever one is active.
    RectTransform& caption = kit::Rect(button, "getText", {104.0f, 44.0f}, {0.0f, 3.0f});
    engine::Text& claim = kit::AddText(caption, "", 28, {1.0f, 1.0f, 1.0f, 1.0f});
    claim.outline = true;
    claim.resizeTextForBestFit = true;
    claim.resizeTextMinSize = 16;
    claim.resizeTextMaxSize = 28;
    caption.GetGameObject()->AddComponent<UIText>()->SetKey("Claim");
    // An empty rect that only marks a position, close to the reward icon, from which the flying
    // rewards start.
    RectTransform& from = kit::Rect(panel, "generatePos", {10.0f, 10.0f}, {90.0f, 0.0f});

    // The listener keeps a handle and not the raw pointer, so a press after the row component is
    // gone is ignored.
    engine::Handle<AchievementItem> self(item);
    press->onClick.AddListener([self] {
        if (AchievementItem* row = self.Get()) row->GetBtnClick();
    });
    // The row reaches its parts only through these handles. The two flight targets are not set
    // here because they lie outside the row; the page passes them to Init.
    item->bigBG = &panel;
    item->coinImg = coin.GetGameObject();
    item->diamondImg = star.GetGameObject();
    item->rewardNumTxt = &reward;
    item->taskTxt = taskKey;
    item->generatePos = from.GetGameObject();
    item->getBtn = press;
    item->getText = caption.GetGameObject();
    item->cantGetImg = cant.GetGameObject();
    item->getBtnImg = can.GetGameObject();
    item->slideValue = &fill;
    item->slidetext = &bar;
    return root.GetGameObject();
}

// Gives null when the path is not on the canvas, so each caller tests the result before using it.
engine::Transform* FindOnCanvas(engine::RectTransform& canvas, const char* path) {
    engine::Transform* t = canvas.GetTransform()->Find(path);
    return t;
}

}  // namespace

void AssembleAchievementPage(SceneContext& context) {
    engine::RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    engine::Templates& templates = engine::Engine::Current()->GetTemplates();
    // Templates belong to the engine and not to the scene, so assembling the scene again finds
    // this one already registered.
    if (!templates.Has(kRowTemplate)) templates.Register(kRowTemplate, BuildAchievementItem);

    engine::RectTransform& root = engine::RectTransform::Create("AchievementPage", *canvas);
    root.Stretch();
    auto* page = root.GetGameObject()->AddComponent<AchievementPage>();
    engine::RectTransform& backdrop = engine::RectTransform::Create("achieveBG", root);
    backdrop.Stretch();
    engine::Image& dim = kit::Sprite(backdrop, nullptr, true);  // takes the taps meant for the game
    // Without a sprite the image is a plain colour, here black at 60 percent, which dims the game
    // behind the page.
    dim.sprite.clear();
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};

    MainTop* top = context.mainTop.Get();
    const UiPlace& place = MainLayout::kAchievePanel;
    // May be made from a null pointer when there is no top row. The close callback tests it, so
    // the button then does nothing.
    engine::Handle<MainTop> handle(top);
    engine::RectTransform& panel = kit::TitledPanel(root, "achievementPop", "Achievement", place.size, place.position, *page,
                                                    [handle] {
                                                        if (MainTop* t = handle.Get()) t->CloseAchievePage();
                                                    });
    // The rows stack down from under the ribbon.
    engine::RectTransform& list = kit::UiChild(context.scene, panel, "achieveList", {kRowSize.x, 8 * AchievementPage::kRowHeight},
                                               {0.0f, -24.0f});
    // The page's Init makes no rows while either of these two is empty, so both are set before the
    // page can be opened.
    page->achieveItem = kRowTemplate;
    page->achieveListTran = &list;
    // The targets are optional: without one, a claim still pays and only the flight is left out.
    if (engine::Transform* bar = FindOnCanvas(*canvas, "Topbar/goldBar")) page->goldTarget = bar->GetGameObject();
    if (engine::Transform* bar = FindOnCanvas(*canvas, "Topbar/diamondBar")) page->diamondTarget = bar->GetGameObject();
    // The page starts closed, after its parts have been built and connected.
    root.GetGameObject()->SetActive(false);

    if (top) {
        // The top row opens and closes the page through these three references.
        top->achievementPage = page;
        top->achievementPop = panel.GetGameObject();
        top->achieveBG = backdrop.GetGameObject();
    }

    // The red dot on the achievements button, which the battle shows and hides.
    if (engine::Transform* button = FindOnCanvas(*canvas, "MainTop/achieveBtn")) {
        auto* rect = button->GetGameObject()->GetComponent<engine::RectTransform>();
        if (rect) {
            engine::RectTransform& dot = kit::UiChild(context.scene, *rect, "redDot", {24.0f, 24.0f});
            // Anchored to the button's top right corner, so the dot follows that corner whatever
            // the button's size.
            dot.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
            dot.SetAnchoredPosition({-6.0f, -6.0f});
            engine::Image& red = kit::AddImage(dot, {0.95f, 0.15f, 0.1f, 1.0f}, 12.0f);
            // The dot lies over the button and must not take the taps meant for it.
            red.raycastTarget = false;
            // Hidden at first, so no dot shows before the claimable rows have been checked.
            dot.GetGameObject()->SetActive(false);
            // The battle keeps the achievements button's dot (it had one of its own on its entry).
            if (engine::GameObject* holder = context.scene.Find("Canvas/Battle", true))
                if (Battle* battle = holder->GetComponent<Battle>()) battle->sp = &red;
        }
    }
}

}  // namespace bulwark
