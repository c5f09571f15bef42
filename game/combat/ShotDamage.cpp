/*
 * Multiplies a weapon's base attack by the buff, stage, rank and upgrade factors, and resolves a
 * hit as either an instant kill or plain damage.
 */
#include "game/combat/ShotDamage.h"

#include "game/foundation/RecorderKey.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/combat/Zombie.h"
#include "game/foundation/GamePrefs.h"
#include "game/board/ShopManager.h"
#include "game/progression/SelectBuffPop.h"

#include <algorithm>

namespace bulwark {

float ShotDamage::Attack(float shootAtack, float pointAdd) {
    const float b1 = SelectBuffPop::GetBuffValue(SelectBuffPop::kFortAttack);
    const float r = GamePrefs::GetFloat(RecorderKey::rankAddition_ATK);
    const float u = ShopManager::UpAddition();
    // A buff of 20, a stage factor of 1, a rank addition of 50, an upgrade of 2 and a base of 10
    // give 1.2 x 1 x 1.5 x 2 x 10 = 36.
    return (1.0f + b1 / 100.0f) * pointAdd * ((r + 100.0f) / 100.0f) * u * shootAtack;
}

void ShotDamage::Hit(Zombie& zombie, float atk) {
    if (zombie.eType != EnemyType::Boss) {
        // The fraction is cut off, so 7.9 counts as 7, and a chance of 0 never kills.
        const int chance = static_cast<int>(SelectBuffPop::GetBuffValue(SelectBuffPop::kInstantKill));
        if (engine::Engine::Current()->GetRandom().Range(0, 100) < chance) {
            zombie.SecendKill();
            return;
        }
    }
    zombie.OnHit(atk);
}

}  // namespace bulwark
