/*
 * Runs a scene's build steps one after another over a single shared context, through which earlier
 * steps hand objects to later ones.
 */
#include "game/scenes/SceneContext.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace bulwark {

engine::Transform* SceneContext::CanvasTransform() const {
    engine::RectTransform* rect = canvas.Get();
    return rect ? rect->GetGameObject()->GetTransform() : nullptr;
}

void Assemble(engine::Scene& scene, std::initializer_list<AssemblyStep> steps) {
    SceneContext context(scene);
    // Steps are called unchecked, so none may be null; an empty list creates nothing.
    for (AssemblyStep step : steps) step(context);
}

}  // namespace bulwark
