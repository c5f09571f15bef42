/*
 * Builds a small turn from this frame's time and joins it to the object's rotation on the side
 * `rotSpace` picks.
 */
#include "game/foundation/utility/TarkoMonoRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bulwark {

void TarkoMonoRotation::Awake() { trans = GetGameObject()->GetTransform(); }

void TarkoMonoRotation::Update() {
    const float dt = engine::Time::DeltaTime();
    glm::quat turn;
    if (isAngle) {
        // A zero axis has no direction and normalizing it would give NaN, so the rotation stays as
        // it is.
        if (glm::length(rotAxis) <= 0.0f) return;
        turn = glm::angleAxis(glm::radians(rotAngle * dt), glm::normalize(rotAxis));
    } else {
        turn = glm::quat(glm::radians(rotSpeed * dt));
    }
    // Own axes: the turn comes after the current rotation; world axes: before it.
    const glm::quat now = trans->GetRotation();
    trans->SetRotation(rotSpace == TarkoSpace::Self ? now * turn : turn * now);
}

}  // namespace bulwark
