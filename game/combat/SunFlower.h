#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace bulwark {

class RadomCoinPop;
class SunFlowerCoin;

/// The sunflower beside the board and its passive gold. Every `curCoinInterval` seconds of
/// game time it throws a coin that arcs onto `coinDrapPos`: the first one stays there as the
/// pile and shows the running total (`coinText`); later ones fly into it. A tap on the pile
/// collects it (`SunFlowerCoin`). `GetCoin`, the value of one coin, is also the game's gold
/// reward unit (the boss awards, the boss and promotion pops and the diamond exchange scale
/// it). Nothing of the pile is saved: a pile not collected when the scene ends is lost.
class SunFlower : public engine::Behaviour {
public:
    /// The scene's sunflower; null outside the main scene.
    [[nodiscard]] static SunFlower* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// The value of one coin: the gold an average zombie of the league pays, over the time the
    /// best fort reached needs to kill it, times `coinInterval` (not the five-fold interval).
    [[nodiscard]] float GetCoin() const;
    /// The same for a fort level of `maxFortLv` (clamped to the tables).
    [[nodiscard]] float CoinFor(int maxFortLv) const;
    /// Five coins in the time of one, for 60 s of game time (the idle clip at double speed).
    /// A second call while one runs starts a second period; the first to end restores.
    void StartCoin5X();
    /// One level more ("RecorderLevel"), with the upgrade effect.
    void Upgrade();
    [[nodiscard]] int Level() const noexcept { return level; }
    /// Diagnostic: the coin value for `testMaxFortLv`, written as an error-level log line.
    void TestCoin() const;

    // ---- the pile (kept by the coins) -----------------------------------------------------
    /// The pile, or null.
    [[nodiscard]] SunFlowerCoin* GetPile() const;
    /// `coin` is the pile from now on (null: there is none); the total text follows it.
    void SetPile(SunFlowerCoin* coin);
    /// Shows `total` on the pile's text.
    void ShowTotal(float total);
    /// Hides the pile's text.
    void HideTotal();

    static constexpr float kFiveFoldSeconds = 60.0f;

    float coinInterval = 5.0f;     ///< seconds between coins
    float curCoinInterval = 5.0f;  ///< the interval in force
    float counter = 0.0f;          ///< game seconds since the last coin
    int level = 0;                 ///< "RecorderLevel"
    int curGetCoinTImes = 0;       ///< coins thrown since the last collection
    int testMaxFortLv = 1;         ///< the fort level of `TestCoin`
    int offerMinCoins = 10;        ///< coins since the last collection before the offer may open
    int offerPercent = 20;         ///< the offer's chance at a collection then, in percent

    // Scene data.
    std::string coinPrefab = "SunFlowerCoin";             ///< the coin's template
    engine::Handle<engine::Animator> animation;           ///< plays "Idle" (speed 2 in five-fold mode)
    engine::Handle<engine::ParticleSystem> upgradeEffect; ///< plays on `Upgrade`
    engine::Handle<engine::GameObject> start;             ///< where coins are thrown from
    glm::vec3 coinDrapPos{0.0f};                          ///< where they land
    glm::vec2 coinPosX{0.0f}, coinPosY{0.0f};             ///< the coin area's extents (layout only)
    engine::Handle<engine::GameObject> buyBtn;            ///< the quick-buy button; a collected pile flies there
    engine::Handle<engine::GameObject> coinText;          ///< the pile's total (a 3-D text)
    engine::Handle<RadomCoinPop> radomCoinPop;            ///< the random-coin offer
    engine::Handle<engine::AudioSource> audio;            ///< the throw (on this object)
    engine::Handle<engine::GameObject> coinParent;        ///< where the coins live (this object when unset)

    engine::Handle<SunFlowerCoin> _coin;         ///< the pile
    engine::Handle<SunFlowerCoin> _coin_prefab;  ///< the latest coin thrown while a pile existed

private:
    engine::Routine Coin5X();
    void Launch();
    void SetIdleSpeed(float speed);

    int thrown_ = 0;  ///< coins thrown since the scene began (for Describe)
};

}  // namespace bulwark
