#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <span>

namespace engine {
class GameObject;
}

namespace bulwark {

/// Moments of the game that a reward effect marks.
enum class RewardMoment {
    SunflowerFiveFold,  ///< the sunflower's five-fold coins begin (`SunFlower::StartCoin5X`)
    GoldFiveFold,       ///< five-fold earnings begin (`FlyDiamond::StartAddtionBuff`)
    TripleClaim,        ///< the random-coin pop closed with its video's triple reward
};

/// One line of the trigger table: what a moment shows.
struct RewardShowRow {
    RewardMoment moment;
    const char* bannerKey;  ///< the five-fold banner's text; null shows no banner
    bool glow;              ///< the glow pulses for the moment's length
    float rainSeconds;      ///< seconds of coin rain over the screen; 0 for none
};

/// The one place that decides which presentation effect shows when: the five-fold banner
/// ("5XAmia", a `FiveAnima`), the glow (`FivePs`) and the coin rain (`GoldDown`). Features
/// only report the moment (`Play`); the table (`Rows`) maps it to its effects.
class RewardShows : public engine::Behaviour {
public:
    /// The scene's instance; null outside the main scene.
    [[nodiscard]] static RewardShows* Instance();
    /// The trigger table.
    [[nodiscard]] static std::span<const RewardShowRow> Rows();
    /// Shows the effects of `moment`; `seconds` is how long the moment lasts (the glow's
    /// time). Does nothing outside the main scene.
    static void Play(RewardMoment moment, float seconds = 0.0f);

    void Awake() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    engine::Handle<engine::GameObject> banner;  ///< the five-fold banner "5XAmia"
    engine::Handle<engine::GameObject> glow;    ///< the pulsing glow behind the sunflower
    engine::Handle<engine::GameObject> rain;    ///< the coin rain over the screen

private:
    void Show(const RewardShowRow& row, float seconds);

    double glowUntil_ = 0.0;  ///< game time at which the glow goes out
    int shown_ = 0;           ///< moments shown (for Describe)
};

}  // namespace bulwark
