#include "game/tutorial/TutorialAssembly.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AssemblyKit.h"
#include "game/scenes/SceneContext.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <utility>

namespace bulwark {

void AssembleTutorial(SceneContext& context) {
    engine::Scene& scene = context.scene;
    engine::Transform* canvas = context.CanvasTransform();
    engine::RectTransform& layerRect = engine::RectTransform::Create(scene, "GuideController", canvas);
    layerRect.Stretch();
    engine::GameObject* layer = layerRect.GetGameObject();
    auto* guide = layer->AddComponent<GuideController>();
    for (auto [field, name] : {std::pair{&guide->mask, "mask"}, std::pair{&guide->contentObj, "contentObj"},
                               std::pair{&guide->mask_merge, "mask_merge"}, std::pair{&guide->moveFinger, "moveFinger"},
                               std::pair{&guide->clickFinger, "clickFinger"}, std::pair{&guide->mask_big, "mask_big"}}) {
        engine::GameObject* part = kit::Child(scene, layer, name);
        part->SetActive(false);
        *field = part;
    }
    // Guided copies of controls go here, above the masks.
    engine::RectTransform& grids = engine::RectTransform::Create(scene, "Grids", layer->GetTransform());
    grids.Stretch();
    guide->Grids = &grids;
    scene.CreateGameObject("GuideManager", canvas)->AddComponent<GuideManager>();
}

}  // namespace bulwark
