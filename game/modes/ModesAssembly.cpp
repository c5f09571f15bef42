#include "game/modes/ModesAssembly.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/modes/Battle.h"
#include "game/modes/GuoQing.h"
#include "game/scenes/SceneContext.h"

namespace bulwark {

namespace {

using engine::GameObject;
using engine::Scene;

void AssembleGuoQing(SceneContext& context) {
    engine::RectTransform& holder = engine::RectTransform::Create(context.scene, "GuoQing", context.CanvasTransform());
    // Under the pops of the board and the shop, which cover it while they are open.
    if (GameObject* firstPop = context.shopPage.Get())
        holder.GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
    holder.Stretch();
    auto* event = holder.GetGameObject()->AddComponent<GuoQing>();

    // The event's button on the right edge, over the field.
    auto& button = engine::RectTransform::Create("guoqing", holder);
    button.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    button.SetPivot({1.0f, 0.5f});
    button.SetSizeDelta({150.0f, 150.0f});
    button.SetAnchoredPosition({-20.0f, 260.0f});
    auto* face = button.GetGameObject()->AddComponent<engine::Image>();
    face->sprite = "btnRed";
    engine::Handle<GuoQing> owner(event);
    button.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([owner] {
        if (GuoQing* e = owner.Get()) e->OnGuoQingBtn();
    });
    auto& lantern = engine::RectTransform::Create("icon", button);
    lantern.SetSizeDelta({70.0f, 70.0f});
    lantern.SetAnchoredPosition({0.0f, 22.0f});
    auto* star = lantern.GetGameObject()->AddComponent<engine::Image>();
    star->sprite = "star";
    star->raycastTarget = false;
    kit::KeyText(button, "Text", "GuoQingBtn", 28, {0.0f, -42.0f}, {150.0f, 44.0f}, {1.0f, 0.95f, 0.7f, 1.0f});
    event->guoqing = button.GetGameObject();

    // The "+N" counter with its star, above the far end of the field while the event runs.
    engine::Text& counter = kit::KeyText(holder, "starNumber", nullptr, 60, {40.0f, 0.0f}, {220.0f, 90.0f}, {1.0f, 0.86f, 0.25f, 1.0f});
    auto* counterRect = counter.GetGameObject()->GetComponent<engine::RectTransform>();
    counterRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    counterRect->SetAnchoredPosition({40.0f, -70.0f});
    counter.alignment = engine::TextAnchor::MiddleLeft;
    auto& counterStar = engine::RectTransform::Create("star", *counterRect);
    counterStar.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    counterStar.SetSizeDelta({72.0f, 72.0f});
    counterStar.SetAnchoredPosition({-44.0f, 0.0f});
    auto* counterIcon = counterStar.GetGameObject()->AddComponent<engine::Image>();
    counterIcon->sprite = "diamond";
    counterIcon->raycastTarget = false;
    counter.GetGameObject()->SetActive(false);
    event->starNumber = &counter;

    // The result pop: a panel in the middle, with the stars won and a close button.
    auto& pop = engine::RectTransform::Create("pop", holder);
    pop.SetSizeDelta({600.0f, 460.0f});
    pop.SetAnchoredPosition({0.0f, 120.0f});
    auto* panel = pop.GetGameObject()->AddComponent<engine::Image>();
    panel->sprite = "panel";
    kit::KeyText(pop, "title", "GuoQingTitle", 52, {0.0f, 160.0f}, {560.0f, 80.0f}, {0.86f, 0.2f, 0.14f, 1.0f});
    kit::KeyText(pop, "subtitle", "GuoQingStars", 34, {0.0f, 80.0f}, {560.0f, 60.0f}, {0.42f, 0.26f, 0.12f, 1.0f}).outline = false;
    auto& starIcon = engine::RectTransform::Create("star", pop);
    starIcon.SetSizeDelta({96.0f, 96.0f});
    starIcon.SetAnchoredPosition({-90.0f, -10.0f});
    auto* popStar = starIcon.GetGameObject()->AddComponent<engine::Image>();
    popStar->sprite = "diamond";
    popStar->raycastTarget = false;
    engine::Text& number = kit::KeyText(pop, "popNumber", nullptr, 64, {70.0f, -10.0f}, {200.0f, 90.0f}, {0.95f, 0.55f, 0.1f, 1.0f});
    number.alignment = engine::TextAnchor::MiddleLeft;
    event->popNumber = &number;
    auto& close = engine::RectTransform::Create("closeBtn", pop);
    close.SetSizeDelta({220.0f, 90.0f});
    close.SetAnchoredPosition({0.0f, -150.0f});
    close.GetGameObject()->AddComponent<engine::Image>()->sprite = "btnYellow";
    close.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([owner] {
        if (GuoQing* e = owner.Get()) e->ClosePop();
    });
    kit::KeyText(close, "Text", "Close", 36, {0.0f, 0.0f}, {220.0f, 90.0f}, {0.2f, 0.1f, 0.05f, 1.0f}).outline = false;
    pop.GetGameObject()->SetActive(false);
    event->pop = pop.GetGameObject();
}

// "Canvas/Battle": the controller, with its child "battle" holding the battle entry and its
// achievement red dot "sp".
void AssembleBattleEntry(SceneContext& context) {
    engine::RectTransform& holder = engine::RectTransform::Create(context.scene, "Battle", context.CanvasTransform());
    if (GameObject* firstPop = context.shopPage.Get())
        holder.GetTransform()->SetSiblingIndex(firstPop->GetTransform()->GetSiblingIndex());
    holder.Stretch();
    auto* battle = holder.GetGameObject()->AddComponent<Battle>();

    auto& entries = engine::RectTransform::Create("battle", holder);
    entries.Stretch();
    auto& entry = engine::RectTransform::Create(std::string(MainLayout::kBattleEntry.name), entries);
    MainLayout::kBattleEntry.ApplyTo(entry);
    kit::Sprite(entry, "btnRed", true);
    entry.GetGameObject()->AddComponent<engine::Button>();
    auto& icon = kit::Rect(entry, "icon", {84.0f, 84.0f}, {0.0f, 12.0f});
    kit::Sprite(icon, "battle");
    kit::KeyText(entry, "Text", "BattleBtn", 26, {0.0f, -44.0f}, {124.0f, 36.0f}, {1.0f, 0.95f, 0.7f, 1.0f});
    auto& dot = kit::Rect(entry, "sp", {30.0f, 30.0f});
    dot.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    dot.SetAnchoredPosition({-8.0f, -8.0f});
    engine::Image& dotImage = kit::AddImage(dot, {0.95f, 0.12f, 0.1f, 1.0f}, 15.0f);
    dotImage.raycastTarget = false;
    dot.GetGameObject()->SetActive(false);
    battle->sp = &dotImage;
    battle->battleUI = entry.GetGameObject();
}

}  // namespace

void AssembleModes(SceneContext& context) {
    if (context.canvas)
        AssembleBattleEntry(context);
    else
        context.scene.CreateGameObject("Battle")->AddComponent<Battle>();
    if (context.canvas) AssembleGuoQing(context);
}

}  // namespace bulwark
