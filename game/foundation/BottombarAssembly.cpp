/*
 * Builds the bottom row under the canvas: the bar, its three buttons and the hint bubble, placed
 * by the MainLayout entries. The Bottombar component is added before the buttons because each
 * click listener takes it as owner, and the finished objects are then stored in its handles and
 * partly in the context. The context's canvas, shop page and tab switcher are read once, so they
 * have to be set before this runs; without a canvas nothing is built.
 */
#include "game/foundation/BottombarAssembly.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ShopChange.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/Bottombar.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/ScaleUI.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"

#include <functional>
#include <string>

namespace bulwark {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::RectTransform& Place(engine::Scene& scene, engine::Transform* parent, const UiPlace& place) {
    engine::RectTransform& rect = engine::RectTransform::Create(scene, std::string(place.name), parent);
    place.ApplyTo(rect);
    return rect;
}

// A button of the row: its face, its icon on the left and its caption.
engine::GameObject* BarButton(engine::Scene& scene, engine::RectTransform& bar, const UiPlace& place, const char* face,
                              const char* icon, const char* key, const Bottombar& owner, std::function<void()> action) {
    engine::RectTransform& rect = Place(scene, bar.GetGameObject()->GetTransform(), place);
    kit::AddImage(rect, kWhite).sprite = face;
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    rect.GetGameObject()->AddComponent<ScaleUI>();  // the press pulse, which also puts the upgrade hint away
    // Offsets count from the button's centre. At a width of 200 the icon sits at -100 + 46 = -54
    // and spans -86 to -22, which leaves 14 to the left edge.
    engine::RectTransform& picture = kit::UiChild(scene, rect, "icon", {64.0f, 64.0f}, {-place.size.x * 0.5f + 46.0f, 6.0f});
    engine::Image& image = kit::AddImage(picture, kWhite);
    image.sprite = icon;
    image.preserveAspect = true;
    // The icon lies on top of the face, so it must not catch the taps meant for the button.
    image.raycastTarget = false;
    // At a width of 200 the caption is 108 wide around 36, from -18 to 90: 4 clear of the icon and
    // 10 from the right edge. These gaps hold for other widths too, but changing the icon's size
    // or offset means changing 92 and 36 as well.
    engine::RectTransform& label = kit::UiChild(scene, rect, "Text", {place.size.x - 92.0f, place.size.y - 24.0f}, {36.0f, 6.0f});
    engine::Text& text = kit::AddText(label, "", 30, kWhite);
    text.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    text.outline = true;
    // Translations differ in length, so the caption may wrap and shrink from 30 down to 16 to stay
    // in its box.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = 30;
    label.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return rect.GetGameObject();
}

}  // namespace

void AssembleBottombar(SceneContext& context) {
    engine::Scene& scene = context.scene;
    engine::Transform* canvas = context.CanvasTransform();
    if (!canvas) return;
    engine::RectTransform& bar = Place(scene, canvas, MainLayout::kBottombar);
    // The bar takes the page's place among its siblings and so ends up just before it: with the
    // page at 4, the bar becomes 4 and the page 5. Where later siblings draw on top, the open page
    // covers the bar.
    if (engine::GameObject* page = context.shopPage.Get())
        bar.GetTransform()->SetSiblingIndex(page->GetTransform()->GetSiblingIndex());
    auto* bottom = bar.GetGameObject()->AddComponent<Bottombar>();
    engine::Handle<Bottombar> self(bottom);
    bottom->shopChange = context.shopChange;

    // The action captures a handle and looks it up at each press, so it never follows a pointer to
    // a bar that is gone.
    bottom->recruitBtn = BarButton(scene, bar, MainLayout::kRecruitBtn, "btnBlue", "fort", "Recruit", *bottom, [self] {
        if (Bottombar* b = self.Get()) b->RecruitStore();
    });
    bottom->upgradeBtn = BarButton(scene, bar, MainLayout::kUpgradeBtn, "btnGreen", "upgrade", "SpecialUpgrade", *bottom, [self] {
        if (Bottombar* b = self.Get()) b->Upgrade();
    });
    bottom->autoMergeBtn = BarButton(scene, bar, MainLayout::kAutoMergeBtn, "btnPurple", "autoMerge", "AutoMergeTitle", *bottom, [self] {
        if (Bottombar* b = self.Get()) b->AutoMerge();
    });
    // The slots do not follow the order of creation: auto-merge is 2 and upgrade is 3. Slot 1 is
    // left as it was.
    context.mainButtons[0] = bottom->recruitBtn;
    context.mainButtons[2] = bottom->autoMergeBtn;
    context.mainButtons[3] = bottom->upgradeBtn;

    // The hint bubble: dark text on a light bubble at the upgrade button's upper right.
    engine::RectTransform& tips = Place(scene, bar.GetGameObject()->GetTransform(), MainLayout::kUpgradeTips);
    // The bubble lets taps through to whatever lies beneath it.
    kit::AddImage(tips, {1.0f, 0.96f, 0.6f, 1.0f}, 22.0f).raycastTarget = false;
    // 16 less than the bubble's width keeps a margin of 8 on either side of the text.
    engine::RectTransform& line = kit::UiChild(scene, tips, "Shengji", {MainLayout::kUpgradeTips.size.x - 16.0f, 40.0f});
    engine::Text& text = kit::AddText(line, "", 26, {0.0f, 0.0f, 0.0f, 1.0f});
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 14;
    text.resizeTextMaxSize = 26;
    auto* label = line.GetGameObject()->AddComponent<UIText>();
    label->SetKey("Upgradeable");
    bottom->Shengji = label;
    // Starts hidden, with its text already in place; OpenTips shows it through the handle stored
    // next.
    tips.GetGameObject()->SetActive(false);
    bottom->Tips = tips.GetGameObject();
}

}  // namespace bulwark
