/*
 * Maps the XML fields of a row onto the three health factors. The schema is built on the first
 * call and shared by later ones.
 */
#include "game/foundation/EnemyHp.h"

namespace bulwark {

const XmlSchema<EnemyHp>& EnemyHp::Schema() {
    static const XmlSchema<EnemyHp> schema = XmlSchema<EnemyHp>("EnemyHp")
                                                 .Field("hpPresent", &EnemyHp::hpPresent)
                                                 .Field("hpPresentElite", &EnemyHp::hpPresentElite)
                                                 .Field("hpPresentBoss", &EnemyHp::hpPresentBoss);
    return schema;
}

}  // namespace bulwark
