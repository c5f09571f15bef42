/*
 * Builds the toast objects in code: a root carrying the Tips component, a dark rounded strip under
 * it and a line of text stretched inside the strip. The builder hands these parts to Tips, so
 * creating either template yields a finished toast. The registration has to run before one of the
 * two template names is asked for.
 */
#include "game/scenes/ToastTemplates.h"

#include "engine/core/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Tips.h"
#include "game/foundation/TipPop.h"
#include "game/foundation/UIText.h"

namespace bulwark::scenes {
namespace {

engine::GameObject* BuildToast(engine::Scene& scene) {
    auto& root = engine::RectTransform::Create(scene, "Tips", nullptr);
    root.SetSizeDelta({750.0f, 100.0f});
    root.SetAnchoredPosition({0.0f, 133.0f});  // a tenth of the 1334-unit height above the centre
    auto& dotw = engine::RectTransform::Create("Dotw", root);
    dotw.SetSizeDelta({620.0f, 88.0f});
    auto* bg = dotw.GetGameObject()->AddComponent<engine::Image>();
    bg->color = {0.08f, 0.08f, 0.1f, 0.8f};
    bg->cornerRadius = 24.0f;
    bg->raycastTarget = false;  // a toast never blocks a tap
    auto& line = engine::RectTransform::Create("BGText", dotw);
    line.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors stretched over the strip, the size is an offset from the strip's own: 620 -
    // 40 leaves 580 units of width for the text, at the full height of 88.
    line.SetSizeDelta({-40.0f, 0.0f});
    auto* text = line.GetGameObject()->AddComponent<engine::Text>();
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->fontSize = 32;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 32;
    text->raycastTarget = false;
    auto* message = line.GetGameObject()->AddComponent<UIText>();
    auto* tips = root.GetGameObject()->AddComponent<Tips>();
    tips->StringText = message;
    tips->Dotw = dotw.GetGameObject();
    tips->BG = bg;
    tips->BGText = text;
    return root.GetGameObject();
}

}  // namespace

void RegisterToastTemplates(engine::Engine& engine) {
    // Both names lead to the same builder, so a change to BuildToast alters either toast.
    engine.GetTemplates().Register(TipPop::kTemplate, BuildToast);
    engine.GetTemplates().Register(TipPop::kEffectTemplate, BuildToast);
}

}  // namespace bulwark::scenes
