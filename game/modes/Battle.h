#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Random;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

/// The IO battle's controller on the main scene: the table of 50 generated opponents and the
/// player's row (kept in the preferences store, drifting slowly with the network time), the
/// battle pop with its matching wait, the road from entering a battle to leaving it, the
/// battle and challenge entries on the main screen, the queries the battle field asks, and
/// the achievement red dot on the battle entry.
class Battle : public engine::Behaviour {
public:
    static constexpr int kOpponents = 50;  ///< table rows 0..49; row 50 is the player
    static constexpr int kRows = kOpponents + 1;
    static constexpr int kShownRows = 20;  ///< the leaderboard's rows (and its power column)
    /// Seconds of real time between two rank refreshes, and after a failed read.
    static constexpr float kRefreshSeconds = 601.0f;
    static constexpr float kRetrySeconds = 5.0f;
    /// At most this many drift steps a read: a clock moved years ahead never stalls a frame.
    static constexpr std::int64_t kMaxDriftSteps = 500;
    /// Stored integrals are kept within this range (the table is untrusted).
    static constexpr int kIntegralLimit = 100000;
    /// Shown names are cut to this many characters.
    static constexpr std::size_t kNameLimit = 20;

    /// The scene's battle; null outside the main scene.
    [[nodiscard]] static Battle* Instance();
    /// True while a battle runs (false without a battle component).
    [[nodiscard]] static bool IsBattling();

    // Scene data.
    engine::Handle<engine::Image> sp;             ///< the achievement red dot on the battle entry
    engine::Handle<engine::GameObject> battlePop;  ///< the battle pop (preview, leaderboard, enter button)
    engine::Handle<engine::Image> mask;           ///< the pop's dark backdrop
    engine::Handle<engine::GameObject> battle;    ///< the pop's panel, scaled as it opens and closes
    engine::Handle<engine::GameObject> enterBattleBtn;
    engine::Handle<engine::GameObject> lineParent;  ///< parent of the main field's gold lines
    engine::Handle<engine::GameObject> match;     ///< the matching overlay
    std::vector<engine::Handle<engine::GameObject>> normalGOs;  ///< hidden during a battle
    std::vector<engine::Handle<engine::GameObject>> battleGOs;  ///< shown during a battle
    engine::Handle<engine::GameObject> challengeUI;  ///< the challenge entry on the main screen
    engine::Handle<engine::GameObject> battleUI;     ///< the battle entry on the main screen
    engine::Handle<engine::GameObject> battleUnlock; ///< the battle entry's unlock animation
    engine::Handle<engine::GameObject> startAnima;   ///< the battle intro
    engine::Handle<engine::GameObject> alarmPos;     ///< the player's alarm line
    engine::Handle<engine::GameObject> ioAlarmPos;   ///< the opponent's alarm line
    engine::Handle<engine::GameObject> settlePop;    ///< the settlement pop (`BattleSettle`)
    engine::Handle<engine::GameObject> aimArea;      ///< the battle's tap area
    engine::Handle<engine::GameObject> screens;      ///< the battle's pops and screen, put over the interface at the start
    engine::Handle<engine::Text> myNameText;
    engine::Handle<engine::Text> ioNameText;
    engine::Handle<engine::Text> ioNameText2;
    engine::Handle<engine::Text> ioIntegral;
    engine::Handle<engine::Text> ioPower;

    // The table, loaded from the store at each `SetRank` (the leaderboard may reorder it).
    std::array<std::string, kRows> ioNames;
    std::array<int, kRows> ioIntegrals{};
    std::array<float, kShownRows> ioPowers{};

    bool battling = false;     ///< from entering a battle until leaving it
    bool allScreenCD = true;   ///< false while a settlement is under way
    std::string ioName;        ///< the current opponent's name

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    // ---- random texts and the table -----------------------------------------------------
    /// `length` characters drawn from `custom`, then the digits, lower-case and upper-case
    /// letters and the printable punctuation, each group when its flag is set. The generator
    /// is fresh for each call: seeded from four bytes of the system's random source, or from
    /// the engine's generator when the run has a fixed seed (`--seed`, tests).
    [[nodiscard]] static std::string GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                                     const std::string& custom);
    /// "Captain_" and 5 to 9 random letters and digits.
    [[nodiscard]] static std::string RandomName();
    /// A power for the leaderboard: 1.4214e16 to 2.5457e16.
    [[nodiscard]] static float RandomPower();
    /// A stored name made safe to draw: "<" escaped (no markup), at most `kNameLimit` characters.
    [[nodiscard]] static std::string ShownName(std::string_view name);

    /// Loads the table from the store, applying `updateTimes` drift steps (each −5..+19) to
    /// every opponent and storing the results; row 50 is the player.
    void SetRank(int updateTimes);
    /// The power column from the store ("ioPowers" + i), fresh random values where absent.
    void InitPower();
    /// New random powers, stored.
    void UpdatePower();

    // ---- the network-time drift ---------------------------------------------------------
    /// The whole minutes of a network-time body, or none when the body is no good: more than
    /// 4 KB, no "=", fewer than ten ASCII digits after the first "=", or a time before 2020.
    [[nodiscard]] static std::optional<std::int64_t> ParseMinutes(std::string_view body);
    /// What a good read does to the table, given the stored and the current minute counts.
    struct Drift {
        bool reload = true;       ///< a plain reload (`SetRank(0)`, `InitPower`)
        bool store = false;       ///< the current count is stored in "MinOfYear"
        int steps = 0;            ///< drift steps to apply
        bool newPowers = false;   ///< `UpdatePower` (else `InitPower`)
    };
    [[nodiscard]] static Drift DriftFor(std::int64_t stored, std::int64_t current);
    /// Applies one network answer (the refresh cycle's step); true when the read was good.
    bool OnNetworkAnswer(bool ok, const std::string& body);

    // ---- the battle pop and the road into a battle --------------------------------------
    void OpenBattle();
    void OpenBattle2();
    void CloseBattle();
    [[nodiscard]] bool IsPopOpen() const;
    /// Starts the matching wait (1.5 to 3 s of real time), then the battle.
    void EnterBattle();
    void CancelBattle();
    [[nodiscard]] bool IsMatching() const { return matching_.IsRunning(); }
    /// Enters a battle against the invitation's opponent (the name it showed).
    void EnterGauntlet();
    /// Ends the battle: `win` when the brick that reached an end line ran to the opponent.
    void Settle(bool win);
    /// Back to the main mode (the settlement mask).
    void ExitBattle();
    void ShowBattleUI(bool show);
    /// A new random opponent for the matching road.
    void InitIOState();
    void ClearScene();
    void ClearLine();
    void ResetAllCD(bool win);

    // ---- queries for the battle field ---------------------------------------------------
    [[nodiscard]] engine::Transform* GetNearestBrick() const;
    [[nodiscard]] float CheckAlarmDistance() const;
    [[nodiscard]] float CheckIOAlarmDistance() const;

    // ---- the achievement red dot --------------------------------------------------------
    /// Shows or hides the red dot.
    void SetVisible(bool visible);
    /// Reloads every achievement row from the store and shows the red dot while one of them can
    /// be claimed: not claimed for the day, a step left, and its counter at that step's target.
    void CheckAchievement();
    /// True when some achievement row can be claimed now (the rows reloaded from the store).
    [[nodiscard]] static bool AnyAchievementClaimable();

    /// The opponent's main fort level for a player integral (10 up to the last fort level).
    [[nodiscard]] static int MainLevel(int integral);

private:
    engine::Routine RankRefresh();
    engine::Routine Matching();
    void EnterSteps(const std::string& opponent);
    [[nodiscard]] float AlarmDistance(const engine::GameObject* line) const;

    engine::RoutineHandle refresh_;
    engine::RoutineHandle matching_;
    bool popOpen_ = false;
    // The network answer the refresh cycle waits for.
    bool answerArrived_ = false;
    bool answerOk_ = false;
    std::string answerBody_;
};

}  // namespace bulwark
