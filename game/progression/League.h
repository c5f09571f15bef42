#pragma once
#include "engine/core/Component.h"

#include <array>
#include <string>

namespace bulwark {

/// The league ranks of the main scene (0 to 45, "league"): the progress target of every league
/// (also the base of every enemy's health), the promotion after a boss kill, the death length
/// a boss announces, and the start of the main mode, which begins with the progress bar. The
/// badges, their animation and the reward pops of a first promotion come with the league
/// screens.
class League : public engine::Behaviour {
public:
    static constexpr int kLeagueCount = 46;

    /// The scene's league; null outside the main scene.
    [[nodiscard]] static League* Instance();

    /// Entry i: the progress target of league i, 3 x the base price of fort level i + 1.
    std::array<float, kLeagueCount> leagueTarget{};
    float DEADLENGTH = 0.0f;  ///< seconds a killed boss's death lasts on the league screen
    int curLeague = 0;        ///< the league set by the last change
    bool lastPromotionWasFirst = false;  ///< the last promotion reached a league for the first time
    std::string BossChallengePop = "UI/BossChallengePop";  ///< the boss reward pop's template

    /// Registers the instance and fills the targets.
    void Awake() override;
    /// Starts the main mode: the progress bar's opening (which asks for the first wave).
    void Start() override;

    /// The stored league ("league") within 0..45.
    [[nodiscard]] static int CurrentLeague();

    /// One league up ("league"; "maxLeague" on a first promotion, whose reward pop opens
    /// `DEADLENGTH` seconds later). League 45 is the top: a promotion there changes nothing.
    void LeagueUp();
    /// Sets the league directly (within 0..45); "maxLeague" is left alone.
    void SetLeague(int curLeagueset);
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine DODelay(float delay);
};

}  // namespace bulwark
