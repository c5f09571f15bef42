#include "game/foundation/MainLayout.h"

#include "engine/ui/RectTransform.h"

#include <glm/vec4.hpp>

namespace bulwark {

void UiPlace::ApplyTo(engine::RectTransform& rect) const {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

glm::vec4 UiPlace::ReferenceRect() const {
    const glm::vec2 lowerLeft = anchor * MainLayout::kReference + position - pivot * size;
    return {lowerLeft.x, lowerLeft.y, lowerLeft.x + size.x, lowerLeft.y + size.y};
}

}  // namespace bulwark
