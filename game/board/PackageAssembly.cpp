/*
 * Builds the drop manager and its big-crate pop and wires the two together. The manager is made
 * before the canvas is looked up, so a scene without one still gets the drops, with the pop
 * handles left empty. The whole pop hangs under the mask, so switching that one object shows or
 * hides everything. Button taps reach the manager through a handle.
 */
#include "game/board/PackageAssembly.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/PackageManager.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"

#include <functional>

namespace bulwark {

namespace {

using engine::RectTransform;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkText{0.16f, 0.1f, 0.06f, 1.0f};

using kit::Rect;

// Pictures let taps through unless asked otherwise, so an icon on a button does not swallow the
// button's tap. Callers that want a frame stretched to its rect turn preserveAspect off on the
// returned image.
engine::Image& Picture(RectTransform& rect, const char* sprite, bool takesInput = false) {
    auto* image = rect.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = takesInput;
    return *image;
}

// The wording comes from UIText by key, so no text is set here. Raycasts are off for the same
// reason as on icons: captions lie on top of buttons.
engine::Text& KeyLabel(RectTransform& rect, const char* key, int size, const glm::vec4& color, bool outlined) {
    auto* text = rect.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = outlined;
    text->raycastTarget = false;
    rect.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return *text;
}

engine::Button& FaceButton(RectTransform& parent, const char* name, const char* sprite, glm::vec2 size, glm::vec2 at,
                           const engine::Object& owner, std::function<void()> action) {
    RectTransform& rect = Rect(parent, name, size, at);
    // The face must take input, or the button would have nothing for the pointer to hit.
    Picture(rect, sprite, true).preserveAspect = false;
    auto* button = rect.GetGameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener(&owner, std::move(action));
    return *button;
}

}  // namespace

void AssemblePackages(SceneContext& context) {
    auto* manager = context.scene.CreateGameObject("PackageManager")->AddComponent<PackageManager>();
    engine::Transform* canvas = context.CanvasTransform();
    if (!canvas) return;
    engine::Handle<PackageManager> self(manager);
    // Turns a manager method into a tap action that does nothing once the manager is gone.
    auto call = [self](void (PackageManager::*method)()) {
        return [self, method] {
            if (PackageManager* m = self.Get()) (m->*method)();
        };
    };

    // The dark mask takes every tap meant for the game below while the pop is up.
    RectTransform& maskRect = RectTransform::Create(context.scene, "bigPopMask", canvas);
    maskRect.Stretch();
    auto* mask = maskRect.GetGameObject()->AddComponent<engine::Image>();
    // OnBigClick reads this alpha as the value to fade up to, and the closing fade puts the same
    // constant back.
    mask->color = {0.0f, 0.0f, 0.0f, PackageManager::kMaskAlpha};

    RectTransform& panel = Rect(maskRect, "bigPop", {600.0f, 660.0f}, {0.0f, 60.0f});
    Picture(panel, "panel", true).preserveAspect = false;
    RectTransform& ribbon = Rect(panel, "ribbon", {500.0f, 84.0f}, {0.0f, 236.0f});
    Picture(ribbon, "btnRed").preserveAspect = false;
    RectTransform& title = Rect(ribbon, "title", {480.0f, 70.0f}, {0.0f, 4.0f});
    KeyLabel(title, "BigPackageTitle", 40, kWhite, true);
    RectTransform& icon = Rect(panel, "icon", {220.0f, 220.0f}, {0.0f, 70.0f});
    Picture(icon, "chest");
    RectTransform& describe = Rect(panel, "describe", {520.0f, 100.0f}, {0.0f, -100.0f});
    engine::Text& describeText = KeyLabel(describe, "BigPackageDes", 30, kDarkText, false);
    // The description may be longer than its 520-wide rect and has to break into lines.
    describeText.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;

    engine::Button& video = FaceButton(panel, "adBtn", "btnBlue", {330.0f, 100.0f}, {0.0f, -220.0f}, *manager,
                                       call(&PackageManager::OnSureBtn));
    auto& videoRect = *video.GetGameObject()->GetComponent<RectTransform>();
    RectTransform& videoIcon = Rect(videoRect, "video", {52.0f, 52.0f}, {-118.0f, 0.0f});
    Picture(videoIcon, "video");
    RectTransform& caption = Rect(videoRect, "Text", {230.0f, 80.0f}, {30.0f, 0.0f});
    KeyLabel(caption, "WatchVideo", 34, kWhite, true);
    FaceButton(panel, "closeBtn", "close", {76.0f, 76.0f}, {280.0f, 300.0f}, *manager, call(&PackageManager::OnCloseBtn));

    // Stays off until OnBigClick switches it on; the panel needs no switch of its own.
    maskRect.GetGameObject()->SetActive(false);
    manager->popMask = mask;
    manager->bigPop = panel.GetGameObject();
    manager->adBtn = &video;
}

}  // namespace bulwark
