#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <array>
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
    void Describe(nlohmann::json& out) const override;

    /// Starts the enemies: nothing during the first guide; the boss challenge when the bar is
    /// full and no retry is pending; otherwise the banner and the wave and elite loops.
    void GenerateNewBrick();
    /// Starts the normal-wave loop unless it runs.
    void StartGenerateZombie();
    /// Starts the elite loop unless it runs.
    void StartGenerateElie();
    /// Stops every loop and pending restart; the next wave then comes 1 s after a start.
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

    /// A full progress bar: the boss phase.
    void OnLevelFulled();
    /// The barrier was lost (the field is already clear): lose pop, loss counted, waves 3 s later.
    void OnChallengeFail();

    /// The league health base b = leagueTarget[L] / (47 L + 47) of league `league`.
    [[nodiscard]] static float HealthBase(int league);

private:
    engine::Routine ZombieLoop();
    engine::Routine EliteLoop();
    engine::Routine DelayEnemy(float _delay);
    [[nodiscard]] int CurrentLeague() const;
    [[nodiscard]] float Buff4Factor() const;

    std::vector<engine::Handle<Zombie>> zombieInScene_;
    std::vector<engine::Handle<Zombie>> zombieCanAttack_;
    engine::RoutineHandle zombieRoutine_;
    engine::RoutineHandle eliteRoutine_;
};

}  // namespace bulwark
