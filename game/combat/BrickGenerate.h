#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace bulwark {

class Zombie;

/// The main field's enemy generator: a wave of normal zombies every 5 s, elites on a cycle of
/// their own, the list of every enemy in the field and of those past the attack line, the
/// gold-per-health reward table, and the restart of the waves after a lost barrier.
///
/// One wave loop runs at a time: every caller that (re)starts the waves gets the loop that
/// already runs, or a new one when none runs.
class BrickGenerate : public engine::Behaviour {
public:
    static constexpr int kRewardLevels = 50;

    /// The scene's generator; null outside the main scene.
    [[nodiscard]] static BrickGenerate* Instance();

    std::vector<std::string> zombieNames;   ///< pool names of the seven normal kinds, in order of appearance
    std::vector<std::string> elites;        ///< elite template paths
    std::vector<std::string> boss;          ///< boss template paths
    engine::Handle<engine::GameObject> parent;  ///< parent of elites, bosses and bricks
    float attackZ = -50.0f;                 ///< zombies beyond this z can be targeted
    float generateDelay = 1.0f;             ///< the wave interval now in force
    bool TimeInitialization = false;        ///< the next wave interval is 1 s (set by StopGenerateZombie)
    float TimePlus = 0.0f;                  ///< the wave clock that picks the kind; wraps at 196
    float moveSpeed = 2.0f;                 ///< passed to every Init; zombies walk at their own speed
    int maxZombieNum = 50;                  ///< no normal spawn while this many enemies are in the field
    glm::vec2 maxEliteNum{0.0f, 3.0f};      ///< x: elites alive; y: the most alive at once
    glm::vec2 waveNumber{3.0f, 6.0f};       ///< zombies per wave: R((int)x, (int)y)
    glm::vec2 eliteSpawnInterval{1.0f, 10.0f};
    float eliteSpawnDuration = 60.0f;
    float eliteSpawnCD = 15.0f;
    std::vector<glm::vec3> zombieInitPos;   ///< spawn anchors: normal lanes, then the last 17 (elites: last 7)
    std::array<int, kRewardLevels> rewardOneHealth{};   ///< gold per unit of health, by "maxFortLv" - 1
    std::array<int, kRewardLevels> offlineOneHealth{};  ///< the same table for the offline earnings

    /// Every enemy in the field (entries may read null only within the frame of a clear).
    [[nodiscard]] const std::vector<engine::Handle<Zombie>>& Zombies() const noexcept { return zombieInScene_; }
    /// The enemies past the attack line; forts pick their targets from it.
    [[nodiscard]] const std::vector<engine::Handle<Zombie>>& AttackZombies() const noexcept { return zombieCanAttack_; }

    void Awake() override;
    /// Back from an IO battle (which deactivates the generator) during the holiday event:
    /// its watcher goes on.
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// Starts the enemies: nothing during the first guide; the boss challenge when the bar is
    /// full and no retry is pending; otherwise the banner and the wave and elite loops.
    void GenerateNewBrick();
    /// Starts the normal-wave loop unless it runs.
    void StartGenerateZombie();
    /// Starts the elite loop unless it runs.
    void StartGenerateElie();
    /// Stops the wave and elite loops and every pending restart of them; the next wave then
    /// comes 1 s after a start. A boss on its way is not called off.
    void StopGenerateZombie();
    /// True while the normal-wave loop runs.
    [[nodiscard]] bool IsWaving() const;

    /// One wave of normal zombies.
    void GenerateNewZombie();
    /// One normal zombie of `cellHealth` at an anchor taken from `anchor` (`i` is not used).
    Zombie* GenerateSingleZombie(float cellHealth, int i, std::vector<glm::vec3>& anchor);
    /// One elite, unless the most are alive.
    Zombie* GenerateEliteZombie();

    /// The die callback of normal zombies and elites.
    void OnZombieDie(Zombie& zombie);
    /// Adds `zombie` to the attack list unless it is there.
    void SetZombieCanAttack(Zombie* zombie);
    /// Removes `zombie` from both lists.
    void RemoveZombieFromSceneList(Zombie* zombie);

    // ---- the boss phase -------------------------------------------------------------
    // A full bar (or the re-challenge) stops the waves, clears the field without reward and
    // resets the barrier, warns for 3 s and brings the boss. Its end restarts the waves in
    // game time (after the boss 5 s, after the super boss 1 s), whatever the time scale is
    // at that moment. While a boss phase runs nothing else starts the waves.

    /// A full progress bar: the league's boss.
    void OnLevelFulled();
    /// The re-challenge: the previous league's boss (the super boss), at the barrier line.
    void OnReChanllenge();
    /// Every enemy leaves without reward (tombstones, no coins).
    void ClearZombies();
    /// Creates the league's boss; null (and the waves back 5 s later) when none can be made.
    Zombie* GenerateBoss();
    /// Creates the super boss; null (and the waves back 1 s later) when none can be made.
    Zombie* GenerateReBoss();
    /// The boss died: the league goes up and the waves come back 5 s later.
    void OnBossDie(Zombie& zombie);
    void OnReBossDie(Zombie& zombie);
    /// The boss reached the barrier (it is already gone): lose pop, retry countdown, waves 5 s later.
    void OnBossChallengeFail();
    /// The super boss reached the barrier: lose pop, waves 1 s later; the retry stays as it was.
    void OnReBossChallengeFail();
    /// The barrier was lost (the field is already clear): lose pop, loss counted, waves 3 s
    /// later. During a boss fight that ends the fight as a failure instead.
    void OnChallengeFail();
    /// The five-fold earnings ended (nothing to do on the field).
    void CloseBrick5X() {}
    /// True from the start of a boss phase until its result.
    [[nodiscard]] bool IsBossPhase() const noexcept { return bossPhase_; }
    /// True once the boss (or super boss) of the running phase is on the field.
    [[nodiscard]] bool IsBossAlive() const;

    glm::vec3 endPos{0.0f};  ///< the field's end line; bosses start 100 beyond it

    // ---- bricks -----------------------------------------------------------------------
    // Numbered bricks come from the pool "Brick" (normal) or from the templates of `brickDic`
    // (star and tall cells; a kind without a template gives a normal brick instead).

    engine::Handle<engine::GameObject> brickInitPos;  ///< reference point of the brick layout
    glm::vec3 brickOffset{0.0f};  ///< cell spacing; (-3.75, 0, -3.75) once GenerateInitBrick ran
    int high = 0;                 ///< rows of the layout; 10 once GenerateInitBrick ran
    std::map<std::string, std::string> brickDic;  ///< brick template paths by template name
    std::string qingzhu;  ///< the first holiday formation's template
    std::string kuaile;   ///< the second one's
    int guoqingState = 0; ///< holiday: 0 none, 1 first formation on the field, 2 second

    /// A fresh brick health unit: U(0.5 b, 1.5 b) / 3.
    [[nodiscard]] float GetCellHealth() const;
    /// The 3 x 3 small bricks a broken big brick leaves around `midPos` (1 in 400 a star).
    void GenerateDiffuseBrick(const glm::vec3& midPos);
    /// One brick at column `i` of the base line: 1 in 400 a star, 5 in 100 a tall brick of 2
    /// to 4 cells once "maxFortLv" is 20, otherwise a normal one.
    void GenerateSingleBrick(float cellHealth, int i);
    /// The layout after an IO battle, then the waves.
    void GenerateInitBrick();
    /// The holiday event's start: the waves stop, the field is cleared, the first formation,
    /// the watcher. Until the second formation is gone no caller starts the waves.
    void GenerateQingzhuBrick();
    /// The holiday event's second formation.
    void GenerateKuaileBrick();
    /// True from the holiday event's start until both formations are gone.
    [[nodiscard]] bool IsGuoQingRunning() const;
    /// Gives the bricks under `parent` back (the rest of the field stays).
    void clearBrick();
    /// The brick parent's speed from the nearest brick's distance.
    [[nodiscard]] float GetParentMoveSpeed() const;
    /// Stops every tween of `parent`.
    void StopParent();
    void ResetParent() {}
    void OpenBrick5X() {}
    void InitBrickDic() {}

    /// The league health base b = leagueTarget[L] / (47 L + 47) of league `league`.
    [[nodiscard]] static float HealthBase(int league);

private:
    engine::Routine CheckGuoQing();
    engine::GameObject* MakeBrick(const char* kind, float health, const glm::vec3& at);
    engine::GameObject* PlaceFormation(const std::string& path);
    engine::Routine ZombieLoop();
    engine::Routine EliteLoop();
    engine::Routine DelayEnemy(float _delay);
    engine::Routine DelayToGenerateBoss(float _delay);
    engine::Routine DelayToReGenerateBoss(float _delay);
    engine::Routine CreateDelay(float _delay);
    void StartBossPhase();
    void EndBossPhase(float restartDelay);
    void ResetBarrier();
    [[nodiscard]] int CurrentLeague() const;
    [[nodiscard]] float Buff4Factor() const;

    std::vector<engine::Handle<Zombie>> zombieInScene_;
    std::vector<engine::Handle<Zombie>> zombieCanAttack_;
    engine::RoutineHandle zombieRoutine_;
    engine::RoutineHandle guoqingRoutine_;
    bool guoqingOn_ = false;  ///< from the holiday event's start until both formations are gone
    engine::RoutineHandle eliteRoutine_;
    bool bossPhase_ = false;
    engine::Handle<Zombie> boss_;  ///< the boss of the running phase, once it is on the field
};

}  // namespace bulwark
