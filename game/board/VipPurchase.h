#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// A second kind of shop row that sells one fixed level for gold, with its price shown as
/// "$" and the number on its child "button/price". It plays no sound, has no cooldown and
/// opens no level-up offer; it counts towards the offer only for levels well below the top.
/// Like the gold rows it buys only when the gold covers the price. No scene has one yet.
class VipPurchase : public engine::Behaviour {
public:
    int FortLevel = 1;  ///< the level sold, 1..50

    /// Buys one fort of `FortLevel`: "FortFull" on a full board, nothing with short gold.
    void OnPurchaseBtn();
};

}  // namespace bulwark
