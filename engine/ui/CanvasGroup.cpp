#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace engine {

void CanvasGroup::Awake() { RectTransform::AddPart(*this, RectTransform::PartKind::CanvasGroup); }
void CanvasGroup::OnDestroy() { RectTransform::RemovePart(*this); }

void CanvasGroup::Describe(nlohmann::json& out) const {
    out["canvasGroup"] = {{"alpha", alpha}, {"interactable", interactable}, {"blocksRaycasts", blocksRaycasts}};
}

}  // namespace engine
