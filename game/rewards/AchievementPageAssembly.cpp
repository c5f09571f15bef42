#include "game/rewards/AchievementPageAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/MainTop.h"
#include "game/foundation/UIText.h"
#include "game/rewards/AchievementPage.h"
#include "game/scenes/SceneContext.h"

namespace bulwark {

void AssembleAchievementPage(SceneContext& context) {
    engine::RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    engine::RectTransform& root = engine::RectTransform::Create("AchievementPage", *canvas);
    root.Stretch();
    auto* page = root.GetGameObject()->AddComponent<AchievementPage>();
    engine::RectTransform& backdrop = engine::RectTransform::Create("achieveBG", root);
    backdrop.Stretch();
    engine::Image& dim = kit::Sprite(backdrop, nullptr, true);  // takes the taps meant for the game
    dim.sprite.clear();
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};

    MainTop* top = context.mainTop.Get();
    const UiPlace& place = MainLayout::kAchievePanel;
    engine::Handle<MainTop> handle(top);
    engine::RectTransform& panel = kit::TitledPanel(root, "achievementPop", "Achievement", place.size, place.position, *page,
                                                    [handle] {
                                                        if (MainTop* t = handle.Get()) t->CloseAchievePage();
                                                    });
    // The rows of tasks and achievements come with the task list; the page says so meanwhile.
    engine::RectTransform& trophy = kit::UiChild(context.scene, panel, "icon", {200.0f, 200.0f}, {0.0f, 120.0f});
    kit::Sprite(trophy, "trophy").preserveAspect = true;
    engine::RectTransform& line = kit::UiChild(context.scene, panel, "des", {520.0f, 120.0f}, {0.0f, -80.0f});
    auto* text = line.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = 32;
    text->color = {0.29f, 0.18f, 0.1f, 1.0f};
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 18;
    text->resizeTextMaxSize = 32;
    text->raycastTarget = false;
    line.GetGameObject()->AddComponent<UIText>()->SetKey("AchievementSoon");
    root.GetGameObject()->SetActive(false);

    if (top) {
        top->achievementPage = page;
        top->achievementPop = panel.GetGameObject();
        top->achieveBG = backdrop.GetGameObject();
    }
}

}  // namespace bulwark
