/*
 * Turns each entry of a collider tagged "Brick" into one AllScreenKill(true) call; without a
 * Progress instance nothing happens.
 */
#include "game/combat/DestroyTriiger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/progression/Progress.h"

namespace bulwark {

void DestroyTriiger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject()->CompareTag("Brick")) return;
    if (Progress* progress = Progress::Instance()) progress->AllScreenKill(true);
}

}  // namespace bulwark
