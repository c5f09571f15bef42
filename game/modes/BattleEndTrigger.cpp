/*
 * Settles the battle when a tagged brick enters, passing true if it runs to the opponent; the tag
 * test keeps out bricks still falling or already destroyed.
 */
#include "game/modes/BattleEndTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/modes/Battle.h"
#include "game/modes/BattleBrick.h"

namespace bulwark {

void BattleEndTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.GetGameObject();
    if (!go || go->GetTag() != "Brick") return;
    const auto* brick = go->GetComponent<BattleBrick>();
    Battle* battle = Battle::Instance();
    if (brick && battle) battle->Settle(!brick->moveToMe);
}

}  // namespace bulwark
