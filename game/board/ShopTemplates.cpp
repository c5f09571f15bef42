/*
 * Builds the fort shop's row and the per-level display models in code and registers a builder for
 * each under its template path. BuildRow assembles the row from small helpers that each add one
 * kind of element, while the FortPurchase on the row's root receives the background and figure
 * texts and answers the button presses. Child names act as a contract, because the shop page looks
 * its parts up by them. Icons, names, levels and figures are left blank here, and every action
 * button starts hidden, so a fresh row needs dressing before it is shown.
 */
#include "game/board/ShopTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/board/BoardMeshes.h"
#include "game/board/FortPurchase.h"
#include "game/board/FortTables.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/UIText.h"

#include <algorithm>

namespace bulwark {

namespace {

using engine::RectTransform;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNameColor{0.33f, 0.22f, 0.16f, 1.0f};
constexpr glm::vec2 kButtonSize{178.0f, 86.0f};
// Puts the button's right edge 18 pixels inside the row's right edge, measured from the row's
// centre: 340 − 18 − 89 = 233.
constexpr float kButtonX = 0.5f * ShopTemplates::kRowWidth - 18.0f - 0.5f * kButtonSize.x;

using kit::Rect;

// A null `sprite` leaves the image without a picture, for a plain coloured panel or an icon
// assigned later. Input is off unless asked for, so decorations do not catch presses meant for the
// row or its buttons.
engine::Image& Picture(RectTransform& rt, const char* sprite, bool takesInput = false) {
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    if (sprite) image->sprite = sprite;
    image->raycastTarget = takesInput;
    return *image;
}

// Text overflows its box by default; callers that need it to shrink instead switch to Wrap and
// turn on best fit afterwards.
engine::Text& Label(RectTransform& rt, int size, const glm::vec4& color, engine::TextAnchor align) {
    auto* text = rt.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = align;
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    text->raycastTarget = false;
    return *text;
}

// A figure's caption, its bar and its number, on one line.
void FigureLine(RectTransform& row, const char* caption, const char* captionKey, const char* bar, const char* number,
                const char* fillSprite, float y, engine::Handle<engine::Text>& figure) {
    RectTransform& label = Rect(row, caption, {76.0f, 32.0f}, {-142.0f, y});
    Label(label, 22, kWhite, engine::TextAnchor::MiddleLeft);
    label.GetGameObject()->AddComponent<UIText>()->SetKey(captionKey);

    RectTransform& frame = Rect(row, bar, {136.0f, 24.0f}, {-30.0f, y});
    Picture(frame, "barFrame");
    // The anchors stretch to the frame's corners, so the size is an offset from the frame: −8 on
    // each axis gives a 128 × 16 area inside the 136 × 24 frame. The page finds this child by the
    // name "Fill Area".
    RectTransform& area = Rect(frame, "Fill Area", {-8.0f, -8.0f}, {0.0f, 0.0f});
    area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    RectTransform& fill = Rect(area, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f});
    Picture(fill, fillSprite);
    // The slider is purely a display: it takes no input, and with no transition its
    // non-interactable state does not tint the bar.
    auto* slider = frame.GetGameObject()->AddComponent<engine::Slider>();
    slider->fillRect = &fill;
    slider->transition = engine::Selectable::Transition::None;
    slider->SetInteractable(false);

    RectTransform& value = Rect(row, number, {96.0f, 32.0f}, {92.0f, y});
    // Stores the number's text in the caller's handle, which is how FortPurchase gets its rate and
    // attack texts without a lookup by name.
    figure = &Label(value, 24, kWhite, engine::TextAnchor::MiddleLeft);
}

// One of the row's action buttons: its picture, an optional currency icon left of its number
// or caption, and the action while the row lives.
RectTransform& ActionButton(RectTransform& row, const char* name, const char* sprite, FortPurchase& owner,
                            void (FortPurchase::*action)()) {
    RectTransform& rt = Rect(row, name, kButtonSize, {kButtonX, -4.0f});
    // The picture takes input even for the lock button, which returns below without a Button
    // component and so has no click action.
    Picture(rt, sprite, true);
    if (!action) return rt;  // the lock button only shows
    // The listener holds a handle instead of a raw pointer, so a click that arrives after the
    // row's FortPurchase is gone does nothing.
    engine::Handle<FortPurchase> self(&owner);
    rt.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, [self, action] {
        if (FortPurchase* p = self.Get()) (p->*action)();
    });
    return rt;
}

// The child must be called "price", since the page collects the price texts by that name. Long
// prices shrink from size 32 down to 18 to stay in the 104-pixel box, which is why Label's
// overflow is replaced by Wrap.
void PriceOn(RectTransform& button, const char* icon, const glm::vec4& color) {
    RectTransform& coin = Rect(button, "icon", {44.0f, 44.0f}, {-52.0f, 4.0f});
    Picture(coin, icon).preserveAspect = true;
    RectTransform& price = Rect(button, "price", {104.0f, 50.0f}, {22.0f, 4.0f});
    engine::Text& text = Label(price, 32, color, engine::TextAnchor::MiddleCenter);
    text.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = 32;
    text.outline = true;
    text.outlineColor = {0.25f, 0.12f, 0.05f, 0.6f};
}

engine::GameObject* BuildRow(engine::Scene& scene) {
    RectTransform& row = RectTransform::Create(scene, "FortItem", nullptr);
    // Anchored to the top centre of its container. The row is 10 pixels shorter than the pitch,
    // 156 − 10 = 146, which leaves a gap between neighbours.
    row.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    row.SetSizeDelta({ShopTemplates::kRowWidth, ShopTemplates::kRowHeight - 10.0f});
    // The row's background takes the press, so a drag anywhere on it scrolls the list.
    engine::Image& background = Picture(row, "rowBg", true);
    auto* purchase = row.GetGameObject()->AddComponent<FortPurchase>();
    purchase->fortBG = &background;

    // Shared by the icon's panel, the icon and the lock picture so that they stack exactly: x =
    // −340 + 80 = −260. The level caption hangs 58 below, at y = −52.
    const glm::vec2 iconAt{-0.5f * ShopTemplates::kRowWidth + 80.0f, 6.0f};
    RectTransform& iconBack = Rect(row, "iconBg", {124.0f, 124.0f}, iconAt);
    Picture(iconBack, nullptr).color = {0.36f, 0.3f, 0.42f, 0.18f};
    iconBack.GetGameObject()->GetComponent<engine::Image>()->cornerRadius = 20.0f;
    RectTransform& sprite = Rect(row, "sprite", {120.0f, 120.0f}, iconAt);
    Picture(sprite, nullptr).preserveAspect = true;
    // Created after "sprite" so that it draws over the icon, and inactive so that a fresh row
    // looks unlocked.
    RectTransform& lock = Rect(row, "bg2", {120.0f, 120.0f}, iconAt);
    Picture(lock, nullptr).preserveAspect = true;
    lock.GetGameObject()->SetActive(false);
    RectTransform& level = Rect(row, "level", {120.0f, 30.0f}, iconAt + glm::vec2(0.0f, -58.0f));
    engine::Text& levelText = Label(level, 24, kWhite, engine::TextAnchor::MiddleCenter);
    levelText.outline = true;
    levelText.outlineColor = {0.15f, 0.1f, 0.2f, 0.9f};
    // No key is set here; the component's presence is what makes ShowLevel go through the language
    // table.
    level.GetGameObject()->AddComponent<UIText>();

    RectTransform& name = Rect(row, "name", {320.0f, 44.0f}, {-20.0f, 44.0f});
    engine::Text& nameText = Label(name, 30, kNameColor, engine::TextAnchor::MiddleLeft);
    nameText.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    nameText.resizeTextForBestFit = true;
    nameText.resizeTextMinSize = 18;
    nameText.resizeTextMaxSize = 30;
    name.GetGameObject()->AddComponent<UIText>();

    FigureLine(row, "RATE", "FortRate", "rate", "rateNum", "barFillBlue", -2.0f, purchase->rateTxt);
    FigureLine(row, "ATK", "FortAtk", "atk", "atkNum", "barFillRed", -42.0f, purchase->atkTxt);

    // The four buttons share one position, so at most one should be active at a time. They are all
    // switched off once built, and the one fitting the row's kind is activated later.
    RectTransform& coin = ActionButton(row, "CoinBtn", "btnYellow", *purchase, &FortPurchase::OnPurchaseBtn);
    PriceOn(coin, "coin", kWhite);
    RectTransform& diamond = ActionButton(row, "DiamondBtn", "btnBlue", *purchase, &FortPurchase::OnStarBtn);
    PriceOn(diamond, "diamond", kWhite);
    RectTransform& video = ActionButton(row, "AdBtn", "btnGreen", *purchase, &FortPurchase::OnFreeBtn);
    RectTransform& videoIcon = Rect(video, "icon", {46.0f, 46.0f}, {-52.0f, 4.0f});
    Picture(videoIcon, "video").preserveAspect = true;
    RectTransform& free = Rect(video, "Text", {104.0f, 50.0f}, {22.0f, 4.0f});
    engine::Text& freeText = Label(free, 30, kWhite, engine::TextAnchor::MiddleCenter);
    freeText.outline = true;
    freeText.outlineColor = {0.05f, 0.25f, 0.05f, 0.6f};
    free.GetGameObject()->AddComponent<UIText>()->SetKey("ShopFree");
    RectTransform& locked = ActionButton(row, "lockBtn", "btnGray", *purchase, nullptr);
    RectTransform& lockIcon = Rect(locked, "icon", {50.0f, 50.0f}, {0.0f, 4.0f});
    Picture(lockIcon, "lock").preserveAspect = true;
    for (RectTransform* button : {&coin, &diamond, &video, &locked}) button->GetGameObject()->SetActive(false);
    return row.GetGameObject();
}

// The mesh sits on a child, leaving the root's own transform free for placing the model. A current
// engine holding BoardMeshes must exist when the template is built, though not when it is
// registered.
engine::GameObject* BuildModel(engine::Scene& scene, int level) {
    engine::GameObject* root = scene.CreateGameObject("FortModel" + std::to_string(level));
    engine::GameObject* model = scene.CreateGameObject("model", root->GetTransform());
    BoardMeshes::Show(*model, engine::Engine::Current()->Get<BoardMeshes>().Fort(level));
    return root;
}

}  // namespace

// Registration stores builders and creates no objects. Each lambda captures `level` by value,
// because it runs after the loop has ended.
void ShopTemplates::Register(engine::Templates& templates) {
    templates.Register(ShopManager::kRowTemplate, BuildRow);
    for (int level = 1; level <= fort::kLevelCount; ++level)
        templates.Register(ModelOf(level), [level](engine::Scene& scene) { return BuildModel(scene, level); });
}

// Clamping means an out-of-range level still names a registered template: 0 gives "Models/Fort1"
// and 60 gives "Models/Fort50".
std::string ShopTemplates::ModelOf(int level) {
    return "Models/Fort" + std::to_string(std::clamp(level, 1, fort::kLevelCount));
}

}  // namespace bulwark
