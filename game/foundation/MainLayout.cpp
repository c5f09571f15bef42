/*
 * Turns the layout table's places into RectTransform settings, or into plain rectangles on the
 * reference canvas.
 */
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

glm::vec4 MainLayout::GoldTextReferenceRect() {
    const glm::vec4 pill = kGoldBar.ReferenceRect();
    // The text hangs from the pill, not from the canvas: the pill spans (16, 1256) to (252, 1320),
    // so the anchor is (16, 1288) and the text spans (78, 1262) to (194, 1314).
    const glm::vec2 anchor{pill.x + kGold.anchor.x * (pill.z - pill.x), pill.y + kGold.anchor.y * (pill.w - pill.y)};
    const glm::vec2 lowerLeft = anchor + kGold.position - kGold.pivot * kGold.size;
    return {lowerLeft.x, lowerLeft.y, lowerLeft.x + kGold.size.x, lowerLeft.y + kGold.size.y};
}

}  // namespace bulwark
