#include "game/combat/BrickGenerate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "game/board/Plantform3D.h"
#include "game/combat/LaserCleaner.h"
#include "game/combat/Pool.h"
#include "game/combat/TankController.h"
#include "game/combat/Zombie.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"
#include "game/progression/SelectBuffPop.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideIndex.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {

constexpr float kWaveSeconds = 5.0f;
constexpr float kQuickWaveSeconds = 1.0f;
constexpr float kKindCycle = 196.0f;
constexpr float kKindSpan = 28.0f;
constexpr int kTrailingAnchors = 17;
constexpr int kEliteGates = 7;
constexpr float kRestartSeconds = 3.0f;

engine::Random& Rng() { return engine::Engine::Current()->GetRandom(); }

// The EnemyHp row of `league`; a missing row logs once and counts as 1 on every factor.
struct HpFactors {
    float normal = 1.0f, elite = 1.0f, boss = 1.0f;
};
HpFactors HpRow(int league) {
    HpFactors f;
    auto* audio = AudioManager::Instance();
    if (audio && league >= 0 && league < static_cast<int>(audio->enemyHp.size())) {
        const auto& row = audio->enemyHp[league];
        return {row.hpPresent, row.hpPresentElite, row.hpPresentBoss};
    }
    bool& logged = engine::Engine::Current()->ProcessFlag("combat.EnemyHpRowMissing");
    if (!logged) {
        logged = true;
        engine::LogLine(engine::LogLevel::Warning) << "EnemyHp has no row for league " << league << "; health factors 1";
    }
    return f;
}

}  // namespace

BrickGenerate* BrickGenerate::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BrickGenerate>() : nullptr;
}

void BrickGenerate::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    for (int i = 0; i < kRewardLevels; ++i) {
        const int v = i < 12 ? 2 + i / 3 : 5 * (i - 10);
        rewardOneHealth[i] = v;
        offlineOneHealth[i] = v;
    }
    generateDelay = 1.0f;
}

int BrickGenerate::CurrentLeague() const {
    return std::clamp(GamePrefs::GetInt("league"), 0, bulwark::League::kLeagueCount - 1);
}

float BrickGenerate::HealthBase(int league) {
    auto* l = bulwark::League::Instance();
    if (!l || league < 0 || league >= static_cast<int>(l->leagueTarget.size())) {
        engine::LogLine(engine::LogLevel::Warning) << "no league target for league " << league << "; using league 0's";
        return 300.0f / 47.0f;
    }
    return l->leagueTarget[league] / (47.0f * static_cast<float>(league) + 47.0f);
}

float BrickGenerate::Buff4Factor() const {
    return 1.0f - SelectBuffPop::GetBuffValue(SelectBuffPop::kZombieHealth) / 100.0f;
}

void BrickGenerate::GenerateNewBrick() {
    if (auto* guide = GuideController::Instance();
        guide && guide->guideIndex == static_cast<int>(GuideIndex::FirstBuy))
        return;
    auto* challenge = BossChallenge::Instance();
    auto* progress = Progress::Instance();
    if (challenge && progress && !challenge->CheckBossChallengeFailed() && progress->ProgressFull()) {
        challenge->DoBossChallenge();
        return;
    }
    if (challenge) challenge->EnemyCommingPop();
    StartGenerateZombie();
    StartGenerateElie();
}

bool BrickGenerate::IsWaving() const { return zombieRoutine_.IsRunning(); }

void BrickGenerate::StartGenerateZombie() {
    if (zombieRoutine_.IsRunning()) return;
    zombieRoutine_ = StartRoutine(ZombieLoop(), "StartGenerateZombie");
}

void BrickGenerate::StartGenerateElie() {
    if (eliteRoutine_.IsRunning()) return;
    eliteRoutine_ = StartRoutine(EliteLoop(), "StartGenerateElie");
}

void BrickGenerate::StopGenerateZombie() {
    TimeInitialization = true;
    StopAllRoutines();
}

engine::Routine BrickGenerate::ZombieLoop() {
    for (;;) {
        generateDelay = TimeInitialization ? kQuickWaveSeconds : kWaveSeconds;
        TimeInitialization = false;
        co_await engine::WaitSeconds{generateDelay};
        GenerateNewZombie();
    }
}

void BrickGenerate::GenerateNewZombie() {
    TimePlus += generateDelay;
    const float b = HealthBase(CurrentLeague());
    const int n = Rng().Range(static_cast<int>(waveNumber.x), static_cast<int>(waveNumber.y));
    std::vector<glm::vec3> anchors = zombieInitPos;
    for (int i = 0; i < n; ++i) GenerateSingleZombie(Rng().Range(0.5f * b, 1.5f * b) / 3.0f, i, anchors);
}

Zombie* BrickGenerate::GenerateSingleZombie(float cellHealth, int i, std::vector<glm::vec3>& anchor) {
    (void)i;
    if (static_cast<int>(zombieInScene_.size()) >= maxZombieNum || zombieNames.empty()) return nullptr;
    std::string kind;
    if (TimePlus >= 0.0f && TimePlus < kKindCycle) {
        const int index = static_cast<int>(TimePlus) / static_cast<int>(kKindSpan);
        kind = zombieNames[std::min(index, static_cast<int>(zombieNames.size()) - 1)];
    } else {
        kind = zombieNames.front();
        TimePlus = 0.0f;
    }
    engine::GameObject* go = Pool::Take(kind, GetTransform()->GetPosition());
    auto* zombie = go ? go->GetComponent<Zombie>() : nullptr;
    if (!zombie) return nullptr;
    const float health = cellHealth * 0.5f * Buff4Factor() * HpRow(CurrentLeague()).normal;
    zombie->Init(health, moveSpeed, [this](Zombie& z) { OnZombieDie(z); });
    const int lanes = std::max(1, static_cast<int>(anchor.size()) - kTrailingAnchors);
    const int k = Rng().Range(0, lanes);
    if (k < static_cast<int>(anchor.size())) {
        go->GetTransform()->SetPosition(anchor[k]);
        if (anchor.size() > 1) anchor.erase(anchor.begin() + k);
    }
    zombieInScene_.emplace_back(zombie);
    return zombie;
}

engine::Routine BrickGenerate::EliteLoop() {
    float d = Rng().Range(eliteSpawnInterval.x, eliteSpawnInterval.y);
    co_await engine::WaitSeconds{d + eliteSpawnCD};
    float elapsed = 0.0f;
    for (;;) {
        elapsed += d;
        d = Rng().Range(eliteSpawnInterval.x, eliteSpawnInterval.y);
        GenerateEliteZombie();
        if (elapsed + d <= eliteSpawnDuration) {
            co_await engine::WaitSeconds{d};
            continue;
        }
        co_await engine::WaitUntil{[this] { return maxEliteNum.x <= 0.0f; }};
        d = Rng().Range(eliteSpawnInterval.x, eliteSpawnInterval.y);
        elapsed = d;
        co_await engine::WaitSeconds{d + eliteSpawnCD};
    }
}

Zombie* BrickGenerate::GenerateEliteZombie() {
    if (maxEliteNum.x >= maxEliteNum.y || elites.empty()) return nullptr;
    const float b = HealthBase(CurrentLeague());
    const float r = Rng().Range(0.5f * b, 1.5f * b);
    const std::string& path = elites[Rng().Range(0, static_cast<int>(elites.size()))];
    engine::Transform* under = parent ? parent->GetTransform() : nullptr;
    engine::GameObject* go = engine::Engine::Current()->GetTemplates().Instantiate(path, under);
    auto* zombie = go ? go->GetComponent<Zombie>() : nullptr;
    if (!zombie) {
        if (go) engine::Engine::Current()->Destroy(go);
        return nullptr;
    }
    const float health = (b / 3.0f + r / 3.0f * 6.5f) * Buff4Factor() * HpRow(CurrentLeague()).elite;
    zombie->Init(health, moveSpeed, [this](Zombie& z) { OnZombieDie(z); });
    const int count = static_cast<int>(zombieInitPos.size());
    if (count > 0) go->GetTransform()->SetPosition(zombieInitPos[Rng().Range(std::max(0, count - kEliteGates), count)]);
    zombieInScene_.emplace_back(zombie);
    maxEliteNum.x += 1.0f;
    return zombie;
}

void BrickGenerate::OnZombieDie(Zombie& zombie) {
    if (zombie.eType == EnemyType::Elite) maxEliteNum.x -= 1.0f;
    RemoveZombieFromSceneList(&zombie);
}

void BrickGenerate::SetZombieCanAttack(Zombie* zombie) {
    const engine::Handle<Zombie> h(zombie);
    if (std::find(zombieCanAttack_.begin(), zombieCanAttack_.end(), h) == zombieCanAttack_.end())
        zombieCanAttack_.push_back(h);
}

void BrickGenerate::RemoveZombieFromSceneList(Zombie* zombie) {
    const engine::Handle<Zombie> h(zombie);
    std::erase(zombieInScene_, h);
    std::erase(zombieCanAttack_, h);
}

void BrickGenerate::OnLevelFulled() {
    // The boss arrives with the boss phase. Until then the challenge ends as soon as it is
    // asked for and the normal waves go on (a sweep in progress brings them back itself), so
    // a full bar never leaves the field without waves.
    if (auto* challenge = BossChallenge::Instance()) challenge->inChallenge = false;
    if (auto* cleaner = LaserCleaner::Instance(); cleaner && cleaner->inClear) return;
    StartGenerateZombie();
    StartGenerateElie();
}

void BrickGenerate::OnChallengeFail() {
    if (auto* challenge = BossChallenge::Instance()) challenge->ShowLose();
    // Started whatever the time scale: the wait runs in game time anyway, and a pause that
    // opened in the same frame must not leave the field without waves for the session.
    StopRoutine("DelayEnemy");
    StartRoutine(DelayEnemy(kRestartSeconds), "DelayEnemy");
}

engine::Routine BrickGenerate::DelayEnemy(float _delay) {
    co_await engine::WaitSeconds{_delay};
    GenerateNewBrick();
    if (auto* board = Plantform3D::Instance()) {
        const auto forts = board->plantforms_go;
        for (const auto& fort : forts)
            if (engine::GameObject* go = fort.Get())
                if (auto* controller = go->GetComponent<TankController>()) controller->AimNearestBrick();
    }
}

void BrickGenerate::Describe(nlohmann::json& out) const {
    out["zombies"] = zombieInScene_.size();
    out["attackZombies"] = zombieCanAttack_.size();
    out["elitesAlive"] = maxEliteNum.x;
    out["waving"] = IsWaving();
    out["TimePlus"] = TimePlus;
}

}  // namespace bulwark
