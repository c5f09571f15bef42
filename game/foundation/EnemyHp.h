#pragma once
#include "game/foundation/XmlSchema.h"

namespace bulwark {

/// One row of "DataConfig/EnemyHp": the health factors of one league (row i = league i).
struct EnemyHp {
    float hpPresent = 0.0f;       ///< normal zombies
    float hpPresentElite = 0.0f;  ///< elites
    float hpPresentBoss = 0.0f;   ///< the league's boss (not the super boss)
    [[nodiscard]] static const XmlSchema<EnemyHp>& Schema();
};

}  // namespace bulwark
