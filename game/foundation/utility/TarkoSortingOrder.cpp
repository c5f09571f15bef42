/*
 * Copies one sorting order to the renderers of its own object, at the start or on demand, and can
 * log the orders they have.
 */
#include "game/foundation/utility/TarkoSortingOrder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/foundation/utility/TarkoLog.h"

namespace bulwark {

void TarkoSortingOrder::Start() {
    if (autoPlay) SetSortingOrder();
}

void TarkoSortingOrder::SetSortingOrder() {
    for (engine::Renderer* r : GetGameObject()->GetComponents<engine::Renderer>()) r->sortingOrder = sortingOrder;
    // A call by hand switches the component off too.
    SetEnabled(false);
}

void TarkoSortingOrder::GetOrder() {
    for (engine::Renderer* r : GetGameObject()->GetComponents<engine::Renderer>()) TarkoLog::Log("当前序列", r->sortingOrder);
}

}  // namespace bulwark
