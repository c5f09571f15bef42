#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The sunflower's passive gold. What the rest of the game uses today: the value of one of
/// its coins, `GetCoin`, which is also the game's gold reward unit (the boss awards, the
/// boss and promotion pops and the diamond exchange scale it), the five-fold mode and the
/// sunflower's level. The coins it launches and their pile come with the sunflower itself.
class SunFlower : public engine::Behaviour {
public:
    /// The scene's sunflower; null outside the main scene.
    [[nodiscard]] static SunFlower* Instance();

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// The value of one coin: the gold an average zombie of the league pays, over the time the
    /// best fort reached needs to kill it, times `coinInterval` (not the five-fold interval).
    [[nodiscard]] float GetCoin() const;
    /// Five coins in the time of one, for 60 s of game time.
    void StartCoin5X();
    /// One level more ("RecorderLevel").
    void Upgrade();
    [[nodiscard]] int Level() const noexcept { return level; }

    float coinInterval = 5.0f;     ///< seconds between coins
    float curCoinInterval = 5.0f;  ///< the interval in force
    int level = 0;                 ///< "RecorderLevel"

private:
    engine::Routine Coin5X();
};

}  // namespace bulwark
