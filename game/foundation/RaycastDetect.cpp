/*
 * Collects the interface hits under a point; the guide layer is forgiven only as the sole hit, so
 * guide plus a button still counts.
 */
#include "game/foundation/RaycastDetect.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace bulwark {

bool RaycastDetect::IsPointerOverUIObject(glm::vec2 screen) {
    auto* engine = engine::Engine::Current();
    if (!engine) return false;
    const auto hits = engine->Get<engine::EventSystem>().RaycastAllUI(screen);
    if (hits.empty()) return false;
    return !(hits.size() == 1 && hits.front().name == "guide");
}

}  // namespace bulwark
