/*
 * Gives drawn UI elements their shared geometry queries by asking the RectTransform on the same
 * object, and supplies the default input filter and description.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    // Null without a RectTransform, so callers must expect null even on a live object.
    RectTransform* rt = GetRectTransform();
    return rt ? rt->GetRootCanvas() : nullptr;
}

std::array<glm::vec2, 4> Graphic::GetScreenCorners() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    return rt->GetScreenCorners();
}

UiRect Graphic::GetScreenRect() const {
    RectTransform* rt = GetRectTransform();
    return rt ? rt->GetScreenRect() : UiRect{};
}

bool Graphic::IsRaycastLocationValid(glm::vec2 screen, const Camera*) const {
    return !raycastFilter || raycastFilter(screen);
}

// Makes sure a RectTransform exists from here on; the getters above still cope with none.
void Graphic::Awake() { RectTransform::Ensure(*GetGameObject()); }

void Graphic::Describe(nlohmann::json& out) const {
    out["color"] = {color.r, color.g, color.b, color.a};
    out["raycastTarget"] = raycastTarget;
}

}  // namespace engine
