/*
 * Ends the level when a collider tagged "Brick" enters; once `gameover` is set, further bricks are
 * ignored.
 */
#include "game/modes/DestroyTriiger_Challenge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/modes/Challenge.h"

namespace bulwark {

void DestroyTriiger_Challenge::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject()->CompareTag("Brick")) return;
    Challenge* challenge = Challenge::Instance();
    if (!challenge || challenge->gameover) return;
    challenge->Lose();
}

}  // namespace bulwark
