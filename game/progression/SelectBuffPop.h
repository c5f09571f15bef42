#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The buff choice of the main scene and the single home of the buff values: every feature
/// that applies a buff reads its running total here at the moment of use.
class SelectBuffPop : public engine::Behaviour {
public:
    /// Buff types the game reads.
    static constexpr int kFortAttack = 1;       ///< percent on every shot
    static constexpr int kLightningCharges = 2; ///< extra charges (whole part)
    static constexpr int kBossHealth = 3;       ///< percent off a boss's health
    static constexpr int kZombieHealth = 4;     ///< percent off normal and elite health
    static constexpr int kPepperDamage = 5;     ///< percent on the pepper blast
    static constexpr int kProgressGain = 7;     ///< percent on a kill's progress feed
    static constexpr int kGoldIncome = 10;      ///< percent on gold credits
    static constexpr int kPepperRecharge = 11;  ///< seconds off the pepper recharge
    static constexpr int kPepperCapacity = 12;  ///< extra pepper charges
    static constexpr int kInstantKill = 13;     ///< percent chance a hit kills a non-boss
    static constexpr int kLightningDamage = 19; ///< percent of a zombie's full health

    /// The running total of buff `type`: the float preference "PlayerBuffData" + type, 0 when
    /// absent. Reads the store at every call, so it works before the component exists.
    [[nodiscard]] static float GetBuffValue(int type);

    /// The main scene's buff choice, or null.
    [[nodiscard]] static SelectBuffPop* Instance();

    void Awake() override;
};

}  // namespace bulwark
