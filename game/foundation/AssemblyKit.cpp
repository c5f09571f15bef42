#include "game/foundation/AssemblyKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/UIText.h"

#include <utility>

namespace bulwark::kit {

engine::GameObject* Child(engine::Scene& scene, engine::GameObject* parent, std::string name) {
    return scene.CreateGameObject(std::move(name), parent ? parent->GetTransform() : nullptr);
}

engine::RectTransform& UiChild(engine::Scene& scene, engine::RectTransform& parent, std::string name, glm::vec2 size,
                               glm::vec2 position) {
    engine::RectTransform& rt = engine::RectTransform::Create(scene, std::move(name), parent.GetGameObject()->GetTransform());
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::Text& AddText(engine::RectTransform& rt, std::string text, int fontSize, glm::vec4 color) {
    auto* t = rt.GetGameObject()->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    t->raycastTarget = false;
    return *t;
}

engine::Image& AddImage(engine::RectTransform& rt, glm::vec4 color, float cornerRadius) {
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return *image;
}

engine::AudioSource* AddSound(engine::GameObject& go, std::string_view clip) {
    auto* source = go.AddComponent<engine::AudioSource>();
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
    if (key) rect.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return *text;
}

engine::RectTransform& PopLayer(engine::Scene& scene, engine::Transform* parent, const char* name) {
    auto& rect = engine::RectTransform::Create(scene, name, parent);
    rect.Stretch();
    rect.GetGameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    return rect;
}

engine::GameObject* PopButton(engine::RectTransform& pop, const char* name, const char* key, const engine::Object& owner,
                              std::function<void()> action, float x, std::vector<std::string> values) {
    auto& rect = engine::RectTransform::Create(name, pop);
    rect.SetSizeDelta({200.0f, 90.0f});
    rect.SetAnchoredPosition({x, -200.0f});
    auto* image = rect.GetGameObject()->AddComponent<engine::Image>();
    image->color = {0.95f, 0.75f, 0.2f, 1.0f};
    image->cornerRadius = 20.0f;
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    auto& label = engine::RectTransform::Create("Text", rect);
    label.Stretch();
    auto* text = label.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = 34;
    text->color = {0.1f, 0.1f, 0.1f, 1.0f};
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    label.GetGameObject()->AddComponent<UIText>()->SetFormat(key, std::move(values));
    return rect.GetGameObject();
}

}  // namespace bulwark::kit
