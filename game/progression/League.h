#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

#include <glm/vec2.hpp>

#include <array>
#include <map>
#include <string>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace bulwark {

class UIText;

/// The league ranks of the main scene (0 to 45, "league"): the progress target of every league
/// (also the base of every enemy's health), the promotion after a boss kill, the death length
/// a boss announces, the badges, and the start of the main mode, which begins with the
/// progress bar.
///
/// Two badge displays: the slot `leagueParent` with `leagueName` in the progress room, where
/// a new badge flies in (`LeagueAnima`, on real time), and `mainParent` with `mainName` on the
/// player-info page, which shows the stored league at once.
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
    std::array<std::string, kLeagueCount> leagues{};  ///< the badge templates by league
    engine::Handle<UIText> leagueName;                ///< the rank name beside the slot
    engine::Handle<engine::RectTransform> leagueParent;   ///< the badge slot (its first child is shown)
    engine::Handle<engine::RectTransform> newLeague;     ///< where a new badge appears before it flies in
    engine::Handle<engine::RectTransform> mainParent;    ///< the player-info page's badge
    engine::Handle<UIText> mainName;
    std::map<std::string, std::string> fortChineseName;  ///< the rank-name table
    engine::Signal<> AnimaFinish;  ///< raised when a badge animation ends
    static constexpr float kSlotScale = 1.6f;

    /// Registers the instance and fills the targets.
    void Awake() override;
    /// Starts the main mode: the progress bar's opening (which asks for the first wave).
    void Start() override;

    /// The stored league ("league") within 0..45.
    [[nodiscard]] static int CurrentLeague();

    /// One league up ("league"; "maxLeague" on a first promotion, whose reward pop opens
    /// `DEADLENGTH` seconds later). League 45 is the top: a promotion there changes nothing.
    void LeagueUp();
    /// One league down ("league"), with the badge animation; league 0 is the floor.
    void LeagueDown();
    /// Sets the league directly (within 0..45) with the badge animation; "maxLeague", the
    /// bar and "CurrentLevel" are left alone.
    void SetLeague(int curLeagueset);
    /// The badge animation to `curLeague`: the new badge grows where it appears, flies into
    /// the slot, the old one goes, the name changes and `AnimaFinish` is raised.
    void LeagueAnima();
    /// The slot shows the stored league's badge and name.
    void UpdateUI();
    /// The player-info page shows the stored league's badge and name.
    void UpdateMainLeague();
    void InitLeagueTarget(int leagueNumber);
    void InitfortChineseName();
    /// The rank name shown for `league`: a language key, translated where it is shown.
    [[nodiscard]] std::string DisplayedName(int league) const;
    /// Builds the slot, its name and the fly-in point in the progress room.
    void SetBadgeSlots(engine::RectTransform& room);
    /// Builds the badge and its name on the player-info page at `at` of `page`.
    void SetMainSlots(engine::RectTransform& page, glm::vec2 at);
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine DODelay(float delay);
    void Animate(int league);
};

}  // namespace bulwark
