#include "game/tutorial/TutorialAssembly.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/UIText.h"
#include "game/scenes/SceneContext.h"
#include "game/tutorial/Fingers.h"
#include "game/tutorial/Guide.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <utility>

namespace bulwark {

namespace {

using engine::RectTransform;

constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.62f};
constexpr glm::vec4 kHintShade{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kBoxText{0.16f, 0.12f, 0.1f, 1.0f};
constexpr glm::vec2 kFingerSize{96.0f, 96.0f};
constexpr glm::vec2 kBoxSize{560.0f, 150.0f};
constexpr glm::vec2 kPanelBoxSize{620.0f, 300.0f};

RectTransform& Stretched(RectTransform& parent, const char* name) {
    RectTransform& rt = kit::Rect(parent, name, {0.0f, 0.0f});
    rt.Stretch();
    return rt;
}

// A full-screen shade that takes every tap (or lets them through a hole, for a `Guide`).
template <typename T = engine::Image>
T& Shade(RectTransform& parent, const char* name, glm::vec4 colour) {
    RectTransform& rt = Stretched(parent, name);
    auto* image = rt.GetGameObject()->template AddComponent<T>();
    image->color = colour;
    rt.GetGameObject()->SetActive(false);
    return *image;
}

// A pointing finger (the art kit's "finger"), hidden until a step shows it.
RectTransform& FingerPicture(RectTransform& parent, const char* name) {
    RectTransform& rt = kit::Rect(parent, name, kFingerSize);
    kit::Sprite(rt, "finger").preserveAspect = true;
    return rt;
}

// A text box: a light bubble "Image" with the typed text "Text" on it.
UIText& TextBox(RectTransform& box, glm::vec2 size, int fontSize, const char* key) {
    RectTransform& bubble = kit::Rect(box, "Image", size);
    engine::Image& face = kit::Sprite(bubble, "panel");
    face.preserveAspect = false;
    RectTransform& line = kit::Rect(bubble, "Text", size - glm::vec2(48.0f, 36.0f));
    engine::Text& text = kit::AddText(line, "", fontSize, kBoxText);
    text.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = fontSize;
    line.GetGameObject()->AddComponent<GuideText>();
    auto* label = line.GetGameObject()->AddComponent<UIText>();
    label->SetKey(key);  // each step sets its own
    return *label;
}

// A hint's finger: the object the hint shows and hides, and under it the moving picture
// that carries the finger's loop (`T`); none for a finger that only stands.
template <typename T = void>
engine::GameObject* HintFinger(RectTransform& layer, const char* name, bool stretched) {
    RectTransform& holder = stretched ? Stretched(layer, name) : kit::Rect(layer, name, kFingerSize);
    RectTransform& picture = FingerPicture(holder, "finger");
    if constexpr (!std::is_void_v<T>) picture.GetGameObject()->AddComponent<T>();
    holder.GetGameObject()->SetActive(false);
    return holder.GetGameObject();
}

GuideController* AssembleController(SceneContext& context, engine::Transform* canvas) {
    engine::Scene& scene = context.scene;
    RectTransform& layer = RectTransform::Create(scene, "GuideController", canvas);
    layer.Stretch();
    engine::GameObject* root = layer.GetGameObject();
    auto* guide = root->AddComponent<GuideController>();
    engine::Handle<GuideController> self(guide);

    guide->mask = Shade(layer, "mask", kShade).GetGameObject();
    // The first guide's purchase and merge steps: dark but open over the first two slots.
    Guide& merge = Shade<Guide>(layer, "mask_merge", kShade);
    guide->mask_merge = merge.GetGameObject();
    // The pepper step: dark but open over the pepper button.
    Guide& pepper = Shade<Guide>(layer, "mask_pepper", kShade);
    guide->mask_pepper = pepper.GetGameObject();
    if (engine::GameObject* button = context.mainButtons[8].Get())
        pepper._target = button->GetComponent<RectTransform>();

    // The full-screen panel: a tap anywhere on it goes on.
    engine::Image& big = Shade(layer, "mask_big", {0.0f, 0.0f, 0.0f, 0.7f});
    auto* bigButton = big.GetGameObject()->AddComponent<engine::Button>();
    bigButton->transition = engine::Selectable::Transition::None;  // the shade keeps its colour
    bigButton->onClick.AddListener(guide, [self] {
        if (GuideController* g = self.Get()) g->NextStep();
    });
    guide->mask_big = big.GetGameObject();
    guide->mask_big_btn = bigButton;
    auto* bigRect = big.GetGameObject()->GetComponent<RectTransform>();
    RectTransform& bigBox = kit::Rect(*bigRect, "content", kPanelBoxSize, {0.0f, 60.0f});
    guide->contentText_big = &TextBox(bigBox, kPanelBoxSize, 38, "guide_1_1");
    RectTransform& tap = kit::Rect(*bigRect, "tapHint", {420.0f, 60.0f}, {0.0f, -150.0f});
    kit::AddText(tap, "", 30, {1.0f, 1.0f, 1.0f, 0.9f});
    tap.GetGameObject()->AddComponent<UIText>()->SetKey("GuideTapOn");
    RectTransform& tapFinger = FingerPicture(*bigRect, "tapFinger");
    tapFinger.SetAnchoredPosition({150.0f, -230.0f});
    tapFinger.GetGameObject()->AddComponent<FingerMove>();

    RectTransform& box = kit::Rect(layer, "contentObj", kBoxSize);
    guide->contentText = &TextBox(box, kBoxSize, 30, "guide_1_6");
    box.GetGameObject()->SetActive(false);
    guide->contentObj = box.GetGameObject();

    RectTransform& slide = FingerPicture(layer, "moveFinger");
    slide.GetGameObject()->SetActive(false);
    guide->moveFinger = slide.GetGameObject();
    RectTransform& tapper = FingerPicture(layer, "clickFinger");
    tapper.GetGameObject()->SetActive(false);
    guide->clickFinger = tapper.GetGameObject();

    // Guided copies, lifted skill buttons and the unlock fly-ins go here, above the masks.
    RectTransform& grids = Stretched(layer, "Grids");
    guide->Grids = &grids;

    for (std::size_t i = 0; i < context.mainButtons.size(); ++i) guide->btnList[i] = context.mainButtons[i];
    guide->skillBtnList[0] = context.mainButtons[8];
    guide->skillBtnList[1] = context.mainButtons[9];
    if (engine::GameObject* p = context.mainButtons[8].Get()) guide->pepperParent = p->GetTransform()->GetParent()->GetGameObject();
    if (engine::GameObject* l = context.mainButtons[9].Get()) guide->shanDianParent = l->GetTransform()->GetParent()->GetGameObject();
    return guide;
}

void AssembleHints(SceneContext& context, engine::Transform* canvas, GuideController* guide) {
    engine::Scene& scene = context.scene;
    RectTransform& layer = RectTransform::Create(scene, "GuideManager", canvas);
    layer.Stretch();
    // The hints lie under the scripted guides, whose texts stay bright over the spotlight.
    if (guide) layer.GetTransform()->SetSiblingIndex(guide->GetTransform()->GetSiblingIndex());
    auto* hints = layer.GetGameObject()->AddComponent<GuideManager>();

    // The spotlight; its name lets the centre-of-screen test look through it.
    Guide& spot = Shade<Guide>(layer, "guide", kHintShade);
    spot.GetGameObject()->AddComponent<GuideColor>();
    hints->guideMask = spot.GetGameObject();
    hints->guideInstance = &spot;

    // Over the quick buy's button on the board, drawn like it: a tap buys.
    RectTransform& buy = kit::Rect(layer, "rectBuy", {GuideManager::kBuyRectSize, GuideManager::kBuyRectSize});
    kit::AddImage(buy, {0.35f, 0.75f, 0.3f, 1.0f}, 28.0f);
    RectTransform& caption = Stretched(buy, "Text");
    engine::Text& label = kit::AddText(caption, "", 40, {1.0f, 1.0f, 1.0f, 1.0f});
    label.outline = true;
    caption.GetGameObject()->AddComponent<UIText>()->SetKey("GuideBuy");
    auto* buyButton = buy.GetGameObject()->AddComponent<engine::Button>();
    buyButton->onClick.AddListener(hints, [] { GuideManager::TapBuy(); });
    buy.GetGameObject()->SetActive(false);
    hints->rectBuy = &buy;
    hints->buyObject = context.buyButton;

    // Over the two forts of the merge hint (the first two slots until they are bought).
    RectTransform& merge = kit::Rect(layer, "rectMerge", {GuideManager::kBuyRectSize, GuideManager::kBuyRectSize});
    hints->rectMerge = &merge;
    // Where the trash can shows during a drag: bottom middle.
    RectTransform& trash = kit::Rect(layer, "rectTrash", {150.0f, 150.0f});
    trash.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    trash.SetAnchoredPosition({0.0f, 150.0f});
    hints->rectTrash = &trash;
    // Over the saucer where the first-sight hint stops it (placed by the hint); hidden until then.
    RectTransform& ufo = kit::Rect(layer, "rectUfo", {170.0f, 170.0f});
    ufo.GetGameObject()->SetActive(false);
    hints->rectUfo = &ufo;
    for (auto [rect, button] : {std::pair{&hints->rectAuto, 2}, std::pair{&hints->rectSpeedUp, 1},
                                std::pair{&hints->rectAccelerate, 7}, std::pair{&hints->rectBomb, 8}})
        if (engine::GameObject* go = context.mainButtons[static_cast<std::size_t>(button)].Get())
            *rect = go->GetComponent<RectTransform>();

    hints->buyFinger = HintFinger<BuyFinger>(layer, "buyFinger", false);
    hints->mergeFinger = HintFinger<MergeFinger>(layer, "mergeFinger", true);
    hints->dragFinger = HintFinger<DragFinger>(layer, "dragFinger", true);
    hints->trashFinger = HintFinger<TrashFinger>(layer, "trashFinger", true);
    if (auto* loop = hints->trashFinger.Get()->GetComponentInChildren<TrashFinger>(true)) loop->end = trash.GetGameObject();
    hints->autoFinger = HintFinger(layer, "autoFinger", false);
    hints->accelerateFinger = HintFinger(layer, "accelerateFinger", false);
    hints->speedUpFinger = HintFinger(layer, "speedUpFinger", false);
    hints->bombFinger = HintFinger(layer, "bombFinger", false);
    hints->ufoFinger = HintFinger(layer, "ufoFinger", false);

    // The first guide's merge mask is open over the same two slots.
    if (guide)
        if (auto* mergeMask = guide->mask_merge.Get() ? guide->mask_merge->GetComponent<Guide>() : nullptr)
            mergeMask->_target = &merge;
}

}  // namespace

void AssembleTutorial(SceneContext& context) {
    engine::Transform* canvas = context.CanvasTransform();
    GuideController* guide = AssembleController(context, canvas);
    AssembleHints(context, canvas, guide);
}

}  // namespace bulwark
