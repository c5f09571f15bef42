/*
 * Caches the transform on waking, then shifts it by speed times frame time.
 */
#include "game/foundation/utility/TarkoMonoMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace bulwark {

void TarkoMonoMove::Awake() { trans = GetGameObject()->GetTransform(); }

void TarkoMonoMove::Update() {
    const glm::vec3 step = moveSpeed * engine::Time::DeltaTime();
    // Own axes: the rotation turns the step into world directions.
    trans->Translate(moveSpace == TarkoSpace::World ? step : trans->GetRotation() * step);
}

}  // namespace bulwark
