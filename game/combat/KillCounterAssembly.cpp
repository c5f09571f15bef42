/*
 * Builds the kill counter's objects under the canvas and hands them to a ZombieDeadCountTips
 * component. The backdrop, the number and the red dot are children of one frame, so they go where
 * it goes; the skull hangs on the root beside it and keeps its place when the frame changes width.
 */
#include "game/combat/KillCounterAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/ZombieDeadCountTips.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/scenes/SceneContext.h"

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;


}  // namespace

void AssembleKillCounter(SceneContext& context) {
    engine::Scene& scene = context.scene;
    // Without a canvas there is no parent to build under, so no counter is made.
    if (!context.canvas) return;
    RectTransform& root = RectTransform::Create(scene, "ZombieDeadCountTips", context.CanvasTransform());
    MainLayout::kKillCounter.ApplyTo(root);
    // Taking over the shop page's index puts the counter in front of it in the order, and so drawn
    // beneath it.
    if (GameObject* firstPop = context.shopPage.Get())
        root.GetGameObject()->GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());

    // The frame grows with the text to the right of the skull.
    RectTransform& frame = kit::UiChild(scene, root, "parent", {ZombieDeadCountTips::kDigitWidth, ZombieDeadCountTips::kFrameHeight});
    // With the pivot at the middle of the left edge, a change of width moves only the right edge.
    frame.SetPivot({0.0f, 0.5f});
    // Its backdrop is a pill a little wider and lower than the frame, which follows the text.
    RectTransform& backdrop = kit::UiChild(scene, frame, "bg", {0.0f, 0.0f});
    backdrop.Stretch();
    // Stretched anchors make this relative to the frame: 36 wider and 28 lower, whatever width the
    // frame has.
    backdrop.SetSizeDelta({36.0f, -28.0f});
    kit::AddImage(backdrop, {0.05f, 0.05f, 0.12f, 0.6f}, 36.0f).raycastTarget = false;
    RectTransform& text = kit::UiChild(scene, frame, "CountTxt", frame.GetSizeDelta());
    engine::Text& count = kit::AddText(text, "0", 60, {1.0f, 1.0f, 1.0f, 1.0f});
    count.outline = true;
    RectTransform& skull = kit::UiChild(scene, root, "icon", {70.0f, 70.0f}, {-50.0f, 0.0f});
    auto& picture = kit::AddImage(skull, {1.0f, 1.0f, 1.0f, 1.0f});
    picture.sprite = "bossSkull";
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // The chests' red dot sits on the frame's top right corner.
    RectTransform& dot = kit::UiChild(scene, frame, "tips", {30.0f, 30.0f});
    // Both anchors sit on the corner, so the dot moves along when the frame widens.
    dot.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    dot.SetAnchoredPosition({-4.0f, -4.0f});
    kit::AddImage(dot, {0.95f, 0.15f, 0.1f, 1.0f}, 15.0f).raycastTarget = false;
    dot.GetGameObject()->SetActive(false);

    // Added last, when the parts it points to exist.
    auto* counter = root.GetGameObject()->AddComponent<ZombieDeadCountTips>();
    counter->parent = &frame;
    counter->sub = &text;
    counter->CountTxt = &count;
    counter->tips = dot.GetGameObject();
}

}  // namespace bulwark
