/*
 * Reports the group's own settings as JSON, without combining them with parent groups.
 */
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

void CanvasGroup::Describe(nlohmann::json& out) const {
    out["canvasGroup"] = {{"alpha", alpha}, {"interactable", interactable}, {"blocksRaycasts", blocksRaycasts}};
}

}  // namespace engine
