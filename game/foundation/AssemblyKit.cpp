/*
 * Builds user interface pieces in code, from bare rects, texts and images up to whole buttons and
 * titled panels. The larger builders are made of the smaller ones: a titled panel places its
 * sprite, ribbon and caption, then gets its close button from FaceButton. Each builder creates or
 * extends an object, sets its layout and returns it or the new component, so the caller can go on
 * adjusting it. Button captions are children named "Text", and SetFace relies on that name to
 * restyle a button after it was built.
 */
#include "game/foundation/AssemblyKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/UIText.h"

#include <algorithm>
#include <utility>

namespace bulwark::kit {

namespace {

// The white outlined caption of the kit's buttons and ribbons: centred, shrunk to fit between
// `minSize` and `maxSize`, letting taps through.
engine::Text& OutlinedCaption(engine::RectTransform& rt, int minSize, int maxSize) {
    // Starts at the largest size; best fit then picks a size within the two limits. The reference
    // is returned so that a caller can change single settings, as PopButton does with the
    // overflow.
    auto* text = rt.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = maxSize;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->outline = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = minSize;
    text->resizeTextMaxSize = maxSize;
    text->raycastTarget = false;
    return *text;
}

}  // namespace


// A null parent is passed on as a null transform.
engine::GameObject* Child(engine::Scene& scene, engine::GameObject* parent, std::string name) {
    return scene.CreateGameObject(std::move(name), parent ? parent->GetTransform() : nullptr);
}

engine::RectTransform& UiChild(engine::Scene& scene, engine::RectTransform& parent, std::string name, glm::vec2 size,
                               glm::vec2 position) {
    // Takes the scene explicitly, where Rect below needs only the parent.
    engine::RectTransform& rt = engine::RectTransform::Create(scene, std::move(name), parent.GetGameObject()->GetTransform());
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::RectTransform& Rect(engine::RectTransform& parent, const std::string& name, glm::vec2 size, glm::vec2 at) {
    engine::RectTransform& rt = engine::RectTransform::Create(name, parent);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

engine::Text& AddText(engine::RectTransform& rt, std::string text, int fontSize, glm::vec4 color) {
    auto* t = rt.GetGameObject()->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // A line wider than the rect runs past its edges instead of wrapping.
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    t->raycastTarget = false;
    return *t;
}

// Leaves `raycastTarget` at the component's default; use Sprite where the choice matters.
engine::Image& AddImage(engine::RectTransform& rt, glm::vec4 color, float cornerRadius) {
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return *image;
}

engine::AudioSource* AddSound(engine::GameObject& go, std::string_view clip) {
    auto* source = go.AddComponent<engine::AudioSource>();
    // Only the clip is set here; playing it is left to the caller. The view is copied into a
    // string because it does not own its characters.
    source->SetClip(std::string(clip));
    return source;
}

engine::Text& KeyText(engine::RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at,
                      glm::vec2 box, const glm::vec4& color) {
    auto& rect = engine::RectTransform::Create(name, parent);
    rect.SetSizeDelta(box);
    rect.SetAnchoredPosition(at);
    auto* text = rect.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = true;
    text->raycastTarget = false;
    // With a null key no UIText is attached, and the caller fills in the text through the returned
    // reference.
    if (key) rect.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return *text;
}

engine::RectTransform& PopLayer(engine::Scene& scene, engine::Transform* parent, const char* name) {
    auto& rect = engine::RectTransform::Create(scene, name, parent);
    rect.Stretch();
    // Black at 0.6 opacity lets 40% of the picture behind show through.
    rect.GetGameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    return rect;
}

engine::GameObject* PopButton(engine::RectTransform& pop, const char* name, const char* key, const engine::Object& owner,
                              std::function<void()> action, float x, std::vector<std::string> values) {
    auto& rect = engine::RectTransform::Create(name, pop);
    rect.SetSizeDelta({200.0f, 90.0f});
    rect.SetAnchoredPosition({x, -200.0f});
    Sprite(rect, "btnYellow", true);
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    auto& label = engine::RectTransform::Create("Text", rect);
    label.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on the parent's corners the size is a difference from the button's: 200 by
    // 90 leaves a caption of 176 by 74.
    label.SetSizeDelta({-24.0f, -16.0f});
    label.SetAnchoredPosition({0.0f, 3.0f});  // above the face's lip
    OutlinedCaption(label, 18, 34).horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;  // one line, shrunk to fit
    label.GetGameObject()->AddComponent<UIText>()->SetFormat(key, std::move(values));
    return rect.GetGameObject();
}

// Changes the face of a finished button and can add an icon at its left. A null icon returns
// early, with the caption where it was. Each call with an icon creates a new child, so pass one
// only once per button.
void SetFace(engine::GameObject& button, const char* face, const char* icon) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return;
    if (auto* image = button.GetComponent<engine::Image>()) image->sprite = face ? face : "";
    if (!icon) return;
    // The size delta is read as the button's real size, which fits buttons given a fixed size, as
    // PopButton and FaceButton do.
    const glm::vec2 size = rect->GetSizeDelta();
    const float iconSize = std::min(size.x, size.y) * 0.62f;
    auto& picture = engine::RectTransform::Create("icon", *rect);
    picture.SetSizeDelta({iconSize, iconSize});
    // The icon's left edge sits 10 units inside the button. At 200 by 90 the icon is 55.8 wide and
    // its centre lies at -62.1.
    picture.SetAnchoredPosition({-0.5f * size.x + 10.0f + 0.5f * iconSize, 3.0f});
    Sprite(picture, icon).preserveAspect = true;
    // The caption moves over to the right of the icon.
    for (engine::Transform* child : button.GetTransform()->GetChildren()) {
        // The new icon is among these children too; the name keeps it out.
        if (child->GetGameObject()->GetName() != "Text") continue;
        if (auto* caption = child->GetGameObject()->GetComponent<engine::RectTransform>()) {
            const float left = 14.0f + iconSize;
            // Assumes a caption stretched over the button, as the kit builds it. With a 55.8 icon
            // it begins 69.8 from the left edge and ends 12 from the right: 118.2 wide in a 200
            // button, with its centre moved right by 28.9.
            caption->SetSizeDelta({-left - 12.0f, -16.0f});
            caption->SetAnchoredPosition({0.5f * (left - 12.0f), 3.0f});
        }
    }
}

engine::Image& Sprite(engine::RectTransform& rt, const char* sprite, bool takesInput) {
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    if (sprite) image->sprite = sprite;
    // White leaves the sprite's own colours untinted.
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    image->raycastTarget = takesInput;
    return *image;
}

// Both `icon` and `key` may be null. With both, the icon stands left and the caption takes the
// rest; an icon alone is centred and larger; with neither only the face remains, as for the close
// button of TitledPanel.
engine::RectTransform& FaceButton(engine::RectTransform& parent, const char* name, const char* face, const char* icon,
                                  const char* key, glm::vec2 size, glm::vec2 at, const engine::Object& owner,
                                  std::function<void()> action) {
    auto& rect = engine::RectTransform::Create(name, parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    Sprite(rect, face, true);
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    // The shorter side decides, so the icon fits wide and tall buttons alike: 100 by 100 gives 62
    // beside a caption and 78 alone.
    const float iconSize = std::min(size.x, size.y) * (key ? 0.62f : 0.78f);
    // Equal to the right margin, so a caption without an icon gets an offset of zero and stays
    // centred.
    float captionLeft = 12.0f;
    if (icon) {
        auto& picture = engine::RectTransform::Create("icon", rect);
        picture.SetSizeDelta({iconSize, iconSize});
        picture.SetAnchoredPosition({key ? -0.5f * size.x + 10.0f + 0.5f * iconSize : 0.0f, 3.0f});
        Sprite(picture, icon).preserveAspect = true;
        if (key) captionLeft = 14.0f + iconSize;
    }
    if (key) {
        auto& caption = engine::RectTransform::Create("Text", rect);
        caption.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        caption.SetSizeDelta({-captionLeft - 12.0f, -16.0f});
        caption.SetAnchoredPosition({0.5f * (captionLeft - 12.0f), 3.0f});
        OutlinedCaption(caption, 18, 34);
        caption.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    }
    return rect;
}

engine::RectTransform& TitledPanel(engine::RectTransform& parent, const char* name, const char* key, glm::vec2 size,
                                   glm::vec2 at, const engine::Object& owner, std::function<void()> close) {
    auto& panel = engine::RectTransform::Create(name, parent);
    panel.SetSizeDelta(size);
    panel.SetAnchoredPosition(at);
    Sprite(panel, "panel", true);  // the panel takes the taps that miss its buttons
    auto& ribbon = engine::RectTransform::Create("ribbon", panel);
    // Leaves 60 units free on each side until the cap: a 500 panel gets a 380 ribbon, and from 580
    // upwards it stays at 460.
    ribbon.SetSizeDelta({std::min(size.x - 120.0f, 460.0f), 84.0f});
    // The centre lies 12 below the panel's top edge, so 30 of the ribbon's 84 units stand out
    // above it.
    ribbon.SetAnchoredPosition({0.0f, 0.5f * size.y - 12.0f});
    Sprite(ribbon, "btnRed");
    auto& title = engine::RectTransform::Create("title", ribbon);
    title.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    title.SetSizeDelta({-30.0f, -18.0f});
    title.SetAnchoredPosition({0.0f, 4.0f});
    OutlinedCaption(title, 22, 40);
    title.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    // Centred 30 units in from the top right corner, the 76 unit button reaches 8 past both edges.
    FaceButton(panel, "closeBtn", "close", nullptr, nullptr, {76.0f, 76.0f}, {0.5f * size.x - 30.0f, 0.5f * size.y - 30.0f},
               owner, std::move(close));
    return panel;
}

}  // namespace bulwark::kit
