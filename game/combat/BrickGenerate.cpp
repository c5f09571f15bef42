/*
 * Runs what comes at the player on the main field: timed zombie waves, elites, the league boss and
 * its stronger re-challenge, bricks, and the two holiday formations. GenerateNewBrick is the gate
 * that decides between waves, a boss challenge or nothing; two routines then spawn until
 * StopGenerateZombie ends them. Boss and holiday phases stop those routines, hold the gate shut
 * through bossPhase_ and guoqingOn_, and bring the waves back when they finish. Living zombies are
 * kept as handles in zombieInScene_, and their death callbacks take them off again. Routines are
 * stopped by name, so the name given at the start must match the one used at the stop.
 * GenerateInitBrick must run first, because it sets the positions that bosses and bricks are
 * placed from.
 */
#include "game/combat/BrickGenerate.h"
#include "game/foundation/ShakeCamera.h"

#include "game/foundation/RecorderKey.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/core/Time.h"
#include "game/board/Plantform3D.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Brick.h"
#include "game/combat/BrickMesh.h"
#include "game/combat/LanGan.h"
#include "game/combat/LaserCleaner.h"
#include "game/combat/Pool.h"
#include "game/combat/TankController.h"
#include "game/combat/Zombie.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/modes/Battle.h"
#include "game/modes/BrickGuoQing.h"
#include "game/modes/GuoQing.h"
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
// The cycle holds seven spans of 28 seconds, 7 x 28 = 196; changing one of the two values changes
// how many kinds a cycle can reach.
constexpr float kKindCycle = 196.0f;
constexpr float kKindSpan = 28.0f;
// The anchor list has a fixed order: ordinary zombies draw from the front part, leaving out the
// last 17, while elites use only the last 7.
constexpr int kTrailingAnchors = 17;
constexpr int kEliteGates = 7;
constexpr float kRestartSeconds = 3.0f;
constexpr float kBossWarningSeconds = 3.0f;
constexpr float kAfterBossSeconds = 5.0f;
constexpr float kAfterReBossSeconds = 1.0f;
constexpr float kBossStartBehind = 100.0f;

// The boss-health share of both bosses: b / 3 + (1.5 b) / 3 x 6.5, times 5.
float BossHealth(float b) { return (b / 3.0f + (1.5f * b) / 3.0f * 6.5f) * 5.0f; }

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
    // The flag is held by reference, so setting it here silences later calls too; this row is
    // asked for at each spawn and would otherwise flood the log.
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

// Fills both reward tables with the same values. Levels 0 to 11 rise by one every three levels (2,
// 2, 2, 3 and so on up to 5), and from 12 on by five per level: 5 x (12 - 10) = 10, then 15.
// Integer division makes the steps.
void BrickGenerate::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    for (int i = 0; i < kRewardLevels; ++i) {
        const int v = i < 12 ? 2 + i / 3 : 5 * (i - 10);
        rewardOneHealth[i] = v;
        offlineOneHealth[i] = v;
    }
    generateDelay = 1.0f;
}

// The stored league is clamped so that a damaged or outdated save cannot index past the league
// tables.
int BrickGenerate::CurrentLeague() const {
    return std::clamp(GamePrefs::GetInt(RecorderKey::league), 0, bulwark::League::kLeagueCount - 1);
}

// Spreads a league's target over 47 units per league counted from one, giving the base that
// zombies, elites, bosses and bricks scale from. A target of 300 in league 0 gives 300 / 47, about
// 6.4; a target of 940 in league 1 gives 940 / 94 = 10. The fallback is the league 0 result for a
// target of 300.
float BrickGenerate::HealthBase(int league) {
    auto* l = bulwark::League::Instance();
    if (!l || league < 0 || league >= static_cast<int>(l->leagueTarget.size())) {
        engine::LogLine(engine::LogLevel::Warning) << "no league target for league " << league << "; using league 0's";
        return 300.0f / 47.0f;
    }
    return l->leagueTarget[league] / (47.0f * static_cast<float>(league) + 47.0f);
}

// The buff is a percentage taken off health: a value of 20 leaves a factor of 0.8.
float BrickGenerate::Buff4Factor() const {
    return 1.0f - SelectBuffPop::GetBuffValue(SelectBuffPop::kZombieHealth) / 100.0f;
}

// The order of the checks matters: the phases that own the field come first, then the tutorial,
// then the boss, and only then the waves. A return here schedules nothing, so whatever held the
// waves back has to call again or start them itself.
void BrickGenerate::GenerateNewBrick() {
    // The boss phase owns the field: a sweep that ends or a barrier restart during the warning
    // or the fight must neither start waves nor call the boss off.
    if (bossPhase_) return;
    // The holiday formations hold the field alone: the event's end starts the waves.
    if (IsGuoQingRunning()) return;
    // At the first purchase step of the tutorial the field stays empty.
    if (auto* guide = GuideController::Instance();
        guide && guide->guideIndex == static_cast<int>(GuideIndex::FirstBuy))
        return;
    auto* challenge = BossChallenge::Instance();
    auto* progress = Progress::Instance();
    // A full progress bar leads to the boss instead of a wave, unless the last challenge was
    // failed; then the waves go on although the bar is full.
    if (challenge && progress && !challenge->CheckBossChallengeFailed() && progress->ProgressFull()) {
        challenge->DoBossChallenge();
        return;
    }
    if (challenge) challenge->EnemyCommingPop();
    StartGenerateZombie();
    StartGenerateElie();
}

// Tells only of the zombie routine; the elite routine can be running or not.
bool BrickGenerate::IsWaving() const { return zombieRoutine_.IsRunning(); }

// Calling this while the loop runs changes nothing, so restarts from several places cannot double
// the waves.
void BrickGenerate::StartGenerateZombie() {
    if (zombieRoutine_.IsRunning()) return;
    zombieRoutine_ = StartRoutine(ZombieLoop(), "StartGenerateZombie");
}

void BrickGenerate::StartGenerateElie() {
    if (eliteRoutine_.IsRunning()) return;
    eliteRoutine_ = StartRoutine(EliteLoop(), "StartGenerateElie");
}

// Besides the two loops this cancels the pending restarts, DelayEnemy and CreateDelay; otherwise
// one of them would bring the waves back in the middle of a boss or holiday phase. The flag
// shortens the first wait of the next loop to one second.
void BrickGenerate::StopGenerateZombie() {
    TimeInitialization = true;
    for (const char* routine : {"StartGenerateZombie", "StartGenerateElie", "DelayEnemy", "CreateDelay"}) StopRoutine(routine);
}

engine::Routine BrickGenerate::ZombieLoop() {
    for (;;) {
        generateDelay = TimeInitialization ? kQuickWaveSeconds : kWaveSeconds;
        // Cleared at once so that only the first wave after a stop comes quickly; the following
        // ones wait the full five seconds.
        TimeInitialization = false;
        co_await engine::WaitSeconds{generateDelay};
        GenerateNewZombie();
    }
}

// Advances the kind clock by the wait that has just passed, then spawns one wave. Each zombie
// draws its own health: with a base of 6 the draw lies between 3 and 9, a third of it between 1
// and 3, and GenerateSingleZombie halves that before the buff and league factors.
void BrickGenerate::GenerateNewZombie() {
    TimePlus += generateDelay;
    const float b = HealthBase(CurrentLeague());
    const int n = Rng().Range(static_cast<int>(waveNumber.x), static_cast<int>(waveNumber.y));
    // Worked on as a copy, because each spawn removes the anchor it used: zombies of one wave get
    // different places, and the next wave has the full list again.
    std::vector<glm::vec3> anchors = zombieInitPos;
    for (int i = 0; i < n; ++i) GenerateSingleZombie(Rng().Range(0.5f * b, 1.5f * b) / 3.0f, i, anchors);
}

Zombie* BrickGenerate::GenerateSingleZombie(float cellHealth, int i, std::vector<glm::vec3>& anchor) {
    (void)i;
    // At the cap the spawn is dropped, not postponed, so a crowded field gets a smaller wave.
    if (static_cast<int>(zombieInScene_.size()) >= maxZombieNum || zombieNames.empty()) return nullptr;
    std::string kind;
    if (TimePlus >= 0.0f && TimePlus < kKindCycle) {
        // One kind per 28 seconds of wave time: at 60 the index is 60 / 28 = 2, the third name.
        // With fewer names than spans, the last name fills the rest of the cycle. Past 196 the
        // clock starts over with the first name.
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
    // With 20 anchors the first zombie draws among 3, the second among 2 and the third gets the
    // last one of the front part. From 17 left on, lanes stays at 1 and the first remaining anchor
    // is taken. With no anchors the zombie stays at the generator's position.
    const int lanes = std::max(1, static_cast<int>(anchor.size()) - kTrailingAnchors);
    const int k = Rng().Range(0, lanes);
    if (k < static_cast<int>(anchor.size())) {
        go->GetTransform()->SetPosition(anchor[k]);
        // The last anchor is never removed, so a large wave can still place its zombies, several
        // on the same spot.
        if (anchor.size() > 1) anchor.erase(anchor.begin() + k);
    }
    zombieInScene_.emplace_back(zombie);
    return zombie;
}

// Elites come in rounds: after a cool-down they spawn at random intervals for a limited time, then
// the loop waits until none is alive before the next cool-down.
engine::Routine BrickGenerate::EliteLoop() {
    float d = Rng().Range(eliteSpawnInterval.x, eliteSpawnInterval.y);
    co_await engine::WaitSeconds{d + eliteSpawnCD};
    float elapsed = 0.0f;
    for (;;) {
        elapsed += d;
        d = Rng().Range(eliteSpawnInterval.x, eliteSpawnInterval.y);
        GenerateEliteZombie();
        // The next spawn happens only if it still fits into the round. With a duration of 60 and
        // 50 elapsed, a draw of 8 is waited out, while a draw of 12 ends the round.
        if (elapsed + d <= eliteSpawnDuration) {
            co_await engine::WaitSeconds{d};
            continue;
        }
        // Depends on the count in maxEliteNum.x coming back to zero. A new way of removing elites
        // must lower it as well, or this loop waits for good.
        co_await engine::WaitUntil{[this] { return maxEliteNum.x <= 0.0f; }};
        d = Rng().Range(eliteSpawnInterval.x, eliteSpawnInterval.y);
        elapsed = d;
        co_await engine::WaitSeconds{d + eliteSpawnCD};
    }
}

// maxEliteNum holds two things: x counts the living elites and y is their limit. At the limit, or
// without templates, nothing is spawned and the round's clock runs on.
Zombie* BrickGenerate::GenerateEliteZombie() {
    if (maxEliteNum.x >= maxEliteNum.y || elites.empty()) return nullptr;
    const float b = HealthBase(CurrentLeague());
    const float r = Rng().Range(0.5f * b, 1.5f * b);
    const std::string& path = elites[Rng().Range(0, static_cast<int>(elites.size()))];
    engine::Transform* under = parent ? parent->GetTransform() : nullptr;
    engine::GameObject* go = engine::Engine::Current()->GetTemplates().Instantiate(path, under);
    auto* zombie = go ? go->GetComponent<Zombie>() : nullptr;
    if (!zombie) {
        // A template without a Zombie is removed again, since nothing would ever move it or take
        // it off the field.
        if (go) engine::Engine::Current()->Destroy(go);
        return nullptr;
    }
    // A fixed third of the base plus a random part weighted 6.5 times: with b = 6 and r = 6 this
    // is 2 + 13 = 15 before the buff and league factors.
    const float health = (b / 3.0f + r / 3.0f * 6.5f) * Buff4Factor() * HpRow(CurrentLeague()).elite;
    zombie->Init(health, moveSpeed, [this](Zombie& z) { OnZombieDie(z); });
    const int count = static_cast<int>(zombieInitPos.size());
    // With 20 anchors the draw covers indices 13 to 19; with fewer than seven it covers the whole
    // list.
    if (count > 0) go->GetTransform()->SetPosition(zombieInitPos[Rng().Range(std::max(0, count - kEliteGates), count)]);
    zombieInScene_.emplace_back(zombie);
    // Counted only once the elite really stands on the field, so failed attempts do not use up the
    // limit.
    maxEliteNum.x += 1.0f;
    return zombie;
}

// Common end of zombies, elites and bosses. The elite count is lowered here, which frees a place
// under the limit and lets EliteLoop move on.
void BrickGenerate::OnZombieDie(Zombie& zombie) {
    if (zombie.eType == EnemyType::Elite) maxEliteNum.x -= 1.0f;
    RemoveZombieFromSceneList(&zombie);
}

// Adds a zombie once, however often it reports; RemoveZombieFromSceneList takes it out of both
// lists and does nothing if it is in neither.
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

void BrickGenerate::ResetBarrier() {
    // The cleared zombies leave without passing the barrier: it must not go on draining for
    // them, nor blame one of them when it runs out.
    if (auto* barrier = LanGan::Instance()) {
        barrier->StartInit();
        barrier->FaildAction({});
    }
}

// Shared start of both boss fights. The phase flag goes up first, so that a call to
// GenerateNewBrick caused by the steps below returns at once. The loops stop before the field is
// cleared, so no zombie can spawn behind the clearing.
void BrickGenerate::StartBossPhase() {
    bossPhase_ = true;
    boss_.Reset();
    // Only the loops stop: the first wave after the boss keeps its full interval.
    const bool quickNextWave = TimeInitialization;
    StopGenerateZombie();
    // StopGenerateZombie has just asked for a quick wave; putting the old value back undoes that,
    // so a loop that was in its normal rhythm waits five seconds again.
    TimeInitialization = quickNextWave;
    ClearZombies();
    ResetBarrier();
    if (auto* challenge = BossChallenge::Instance()) challenge->ShowWarning();
}

void BrickGenerate::OnLevelFulled() {
    StartBossPhase();
    // A boss still waiting from an earlier call is cancelled, so repeated calls give one boss and
    // a fresh three-second warning.
    StopRoutine("DelayToGenerateBoss");
    StartRoutine(DelayToGenerateBoss(kBossWarningSeconds), "DelayToGenerateBoss");
}

void BrickGenerate::OnReChanllenge() {
    StartBossPhase();
    StopRoutine("DelayToReGenerateBoss");
    StartRoutine(DelayToReGenerateBoss(kBossWarningSeconds), "DelayToReGenerateBoss");
}

// Walks a copy from the newest to the oldest. Handles whose zombie is gone and zombies already
// dead are passed over.
void BrickGenerate::ClearZombies() {
    const auto zombies = zombieInScene_;  // each clear takes its zombie off the list
    for (auto it = zombies.rbegin(); it != zombies.rend(); ++it) {
        Zombie* zombie = it->Get();
        if (!zombie || zombie->State() == LogicState::DEAD) continue;
        // A cleared elite no longer counts as alive: the elite cycle waits for none alive.
        if (zombie->eType == EnemyType::Elite) maxEliteNum.x = std::max(0.0f, maxEliteNum.x - 1.0f);
        zombie->BossCommingClear();
    }
}

engine::Routine BrickGenerate::DelayToGenerateBoss(float _delay) {
    co_await engine::WaitSeconds{_delay};
    if (auto* challenge = BossChallenge::Instance()) challenge->CloseShowWarning();
    GenerateBoss();
}

engine::Routine BrickGenerate::DelayToReGenerateBoss(float _delay) {
    co_await engine::WaitSeconds{_delay};
    if (auto* challenge = BossChallenge::Instance()) challenge->CloseShowWarning();
    GenerateReBoss();
}

namespace {

// Returns null when the template is missing or has no Zombie, and in the second case removes the
// object it made; callers have nothing to clean up.
Zombie* MakeBoss(const std::string& path, engine::GameObject* parent) {
    engine::GameObject* go = engine::Engine::Current()->GetTemplates().Instantiate(path, parent ? parent->GetTransform() : nullptr);
    auto* zombie = go ? go->GetComponent<Zombie>() : nullptr;
    if (!zombie && go) engine::Engine::Current()->Destroy(go);
    return zombie;
}

}  // namespace

Zombie* BrickGenerate::GenerateBoss() {
    const int league = CurrentLeague();
    // Leagues beyond the number of templates start over: with three templates, league 4 gets index
    // 4 % 3 = 1.
    Zombie* zombie = boss.empty() ? nullptr : MakeBoss(boss[static_cast<std::size_t>(league) % boss.size()], parent.Get());
    if (!zombie) {
        engine::LogLine(engine::LogLevel::Error) << "no boss template for league " << league << "; the waves come back";
        // Without a boss nothing could die to end the fight, so the challenge is called off here
        // and the waves are scheduled again.
        if (auto* challenge = BossChallenge::Instance()) challenge->inChallenge = false;
        EndBossPhase(kAfterBossSeconds);
        return nullptr;
    }
    const float cut = 1.0f - SelectBuffPop::GetBuffValue(SelectBuffPop::kBossHealth) / 100.0f;
    // With a base of 6, BossHealth gives (2 + 3 x 6.5) x 5 = 107.5, which the buff and the
    // league's boss factor then scale.
    const float health = cut * BossHealth(HealthBase(league)) * HpRow(league).boss;
    zombie->isReBoss = false;
    zombie->Init(health, moveSpeed, [this](Zombie& z) { OnBossDie(z); });
    // The boss starts 100 units further away than endPos and has to walk in; the re-challenge boss
    // appears at endPos itself.
    zombie->GetTransform()->SetPosition({0.0f, endPos.y, endPos.z - kBossStartBehind});
    zombieInScene_.emplace_back(zombie);
    boss_ = engine::Handle<Zombie>(zombie);
    if (auto* challenge = BossChallenge::Instance()) challenge->SetBossHp(1.0f);
    ShakeCamera::ShakeMain();  // the boss's arrival shakes the screen
    return zombie;
}

// Brings back the boss of the league below the current one, with 1.2 times the base boss health.
// Unlike GenerateBoss, it does not apply the EnemyHp factor.
Zombie* BrickGenerate::GenerateReBoss() {
    engine::Log::Error("GenerateReBoss:   超级boss出现！！！");
    // The re-challenge is offered from league 1 on; league 0 fights league 0's boss.
    const int league = std::max(CurrentLeague(), 1);
    auto* leagues = bulwark::League::Instance();
    Zombie* zombie = boss.empty() ? nullptr : MakeBoss(boss[static_cast<std::size_t>(league - 1) % boss.size()], parent.Get());
    if (!zombie || !leagues) {
        engine::LogLine(engine::LogLevel::Error) << "no super boss for league " << league << "; the waves come back";
        // The boss may exist while the league table is missing; it is destroyed because it has
        // neither health nor a death callback yet.
        if (zombie) engine::Engine::Current()->Destroy(zombie->GetGameObject());
        if (auto* challenge = BossChallenge::Instance()) challenge->inReChallenge = false;
        EndBossPhase(kAfterReBossSeconds);
        return nullptr;
    }
    // The same formula as HealthBase for league - 1, since 47 x (league - 1) + 47 is 47 x league.
    // The clamp to at least 1 keeps the index from going negative and the divisor from being zero.
    const float previous = leagues->leagueTarget[static_cast<std::size_t>(league - 1)] / (47.0f * static_cast<float>(league));
    const float cut = 1.0f - SelectBuffPop::GetBuffValue(SelectBuffPop::kBossHealth) / 100.0f;
    const float health = BossHealth(previous) * 1.2f * cut;
    zombie->isReBoss = true;
    zombie->Init(health, moveSpeed, [this](Zombie& z) { OnReBossDie(z); });
    zombie->GetTransform()->SetPosition({0.0f, endPos.y, endPos.z});
    zombieInScene_.emplace_back(zombie);
    boss_ = engine::Handle<Zombie>(zombie);
    if (auto* challenge = BossChallenge::Instance()) challenge->SetBossHp(1.0f);
    ShakeCamera::ShakeMain();
    return zombie;
}

// False during the warning: the phase is already on, but the handle stays empty until the boss is
// made.
bool BrickGenerate::IsBossAlive() const { return bossPhase_ && boss_.Get() != nullptr; }

// Opens the gate again and schedules the waves. An older CreateDelay is replaced, so only the
// latest delay counts.
void BrickGenerate::EndBossPhase(float restartDelay) {
    bossPhase_ = false;
    boss_.Reset();
    // Started whatever the time scale: the wait runs in game time, and a pop opened in the
    // same frame must not leave the field without waves for the session.
    StopRoutine("CreateDelay");
    StartRoutine(CreateDelay(restartDelay), "CreateDelay");
}

// Starts the loops directly, without passing through GenerateNewBrick, so a full progress bar does
// not lead straight into another boss. The loop's own first wait comes on top: after a league boss
// that is usually 5 + 5 seconds until the first zombie.
engine::Routine BrickGenerate::CreateDelay(float _delay) {
    co_await engine::WaitSeconds{_delay};
    StartGenerateZombie();
    StartGenerateElie();
}

// The dead boss leaves the lists and the phase ends before the promotion, so code reacting to the
// new league finds the fight over. Later spawns read the league afresh and need no notice of the
// change.
void BrickGenerate::OnBossDie(Zombie& zombie) {
    if (auto* sdk = SDKManager::Instance()) sdk->SendGameOverLog(true, 0);
    auto* challenge = BossChallenge::Instance();
    if (challenge) challenge->ShowBossHp(false);
    OnZombieDie(zombie);
    EndBossPhase(kAfterBossSeconds);
    // Whatever killed it (shots, a bomb, lightning), the boss's bar reads empty before the
    // promotion, which opens the reward chain of a first promotion only then.
    if (challenge) challenge->slider = 0.0f;
    if (auto* progress = Progress::Instance()) progress->OnUpgradeLeague();
    if (challenge) challenge->SetBossChallengeSuc(true);
}

void BrickGenerate::OnBossChallengeFail() {
    if (auto* sdk = SDKManager::Instance()) sdk->SendGameOverLog(false, 0);
    auto* challenge = BossChallenge::Instance();
    if (challenge) {
        challenge->ShowBossHp(false);
        challenge->ShowLose();
    }
    EndBossPhase(kAfterBossSeconds);
    if (challenge) challenge->SetBossChallengeSuc(false);
}

// A win over the re-challenge boss brings a reward pop instead of a promotion. The pop needs both
// its template and an object named "Canvas"; without either it is left out and the waves still
// return.
void BrickGenerate::OnReBossDie(Zombie& zombie) {
    if (auto* sdk = SDKManager::Instance()) sdk->SendGameOverLog(true, 0);
    auto* challenge = BossChallenge::Instance();
    if (challenge) challenge->ShowBossHp(false);
    OnZombieDie(zombie);
    if (challenge) {
        auto& templates = engine::Engine::Current()->GetTemplates();
        engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
        if (templates.Has(challenge->ChallengeReward) && canvas) templates.Instantiate(challenge->ChallengeReward, canvas->GetTransform());
    }
    EndBossPhase(kAfterReBossSeconds);
    if (challenge) challenge->inReChallenge = false;
}

void BrickGenerate::OnReBossChallengeFail() {
    if (auto* sdk = SDKManager::Instance()) sdk->SendGameOverLog(false, 0);
    auto* challenge = BossChallenge::Instance();
    if (challenge) {
        challenge->ShowBossHp(false);
        challenge->ShowLose();
    }
    EndBossPhase(kAfterReBossSeconds);
    if (challenge) challenge->inReChallenge = false;
}

// Reached when the barrier breaks. Outside a boss fight the player sees the loss and the waves get
// a new start after three seconds; during one, the loss is settled by the handler of that fight.
void BrickGenerate::OnChallengeFail() {
    ShakeCamera::ShakeMain();  // the barrier has broken
    if (bossPhase_) {
        // The barrier fell during a boss fight without the boss being the one to break it
        // (its last arrival was already gone): the fight is lost all the same.
        auto* challenge = BossChallenge::Instance();
        // inReChallenge tells the two fights apart, so it has to stay set until the fail handler
        // has run.
        if (challenge && challenge->inReChallenge) OnReBossChallengeFail();
        else OnBossChallengeFail();
        return;
    }
    if (auto* challenge = BossChallenge::Instance()) challenge->ShowLose();
    // Started whatever the time scale: the wait runs in game time anyway, and a pause that
    // opened in the same frame must not leave the field without waves for the session.
    StopRoutine("DelayEnemy");
    StartRoutine(DelayEnemy(kRestartSeconds), "DelayEnemy");
}

// Unlike CreateDelay this goes through GenerateNewBrick, so a full progress bar can lead to a boss
// here. Loops that are still running are left alone. Afterwards the forts pick their targets anew;
// empty slots are skipped.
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

// ---- bricks --------------------------------------------------------------------------------

namespace {
constexpr float kGuoQingCheckSeconds = 0.1f;
constexpr float kFormationSeconds = 0.3f;
constexpr float kShakeSeconds = 0.6f;
}  // namespace

// The same draw as for a wave zombie: with a base of 6 the result lies between 1 and 3.
float BrickGenerate::GetCellHealth() const {
    const float b = HealthBase(CurrentLeague());
    return Rng().Range(0.5f * b, 1.5f * b) / 3.0f;
}

// Returns null only if the pool has nothing to give either. Health is written right after the
// brick is taken, because the brick derives its total, and with it the reward, from that number.
// The position comes last, as a pooled brick first appears at the generator.
engine::GameObject* BrickGenerate::MakeBrick(const char* kind, float health, const glm::vec3& at) {
    engine::Transform* under = parent ? parent->GetTransform() : nullptr;
    engine::GameObject* go = nullptr;
    if (kind) {
        const auto found = brickDic.find(kind);
        if (found != brickDic.end()) go = engine::Engine::Current()->GetTemplates().Instantiate(found->second, under);
    }
    // A kind without a template (or none asked for): a normal brick from the pool.
    if (!go) go = Pool::Take(Brick::kPool, GetTransform()->GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), under);
    if (!go) return nullptr;
    if (auto* brick = go->GetComponent<Brick>()) brick->healthInt = health;
    go->GetTransform()->SetPosition(at);
    return go;
}

// Fills a 3 x 3 field around midPos, with a spacing of brickOffset and the height of endPos. Each
// small brick draws its own health: with a base of 6, the draw of 3 to 9 is divided by 6 and
// halved, giving 0.25 to 0.75. A star, one draw in 400, gets double.
void BrickGenerate::GenerateDiffuseBrick(const glm::vec3& midPos) {
    const float b = HealthBase(CurrentLeague());
    for (int c = -1; c <= 1; ++c)
        for (int r = -1; r <= 1; ++r) {
            float h = Rng().Range(0.5f * b, 1.5f * b) / 6.0f;
            const bool star = Rng().Range(1, 401) >= 400 && brickDic.count("Brick_star");
            if (star) h *= 2.0f;
            const glm::vec3 at{midPos.x + brickOffset.x * static_cast<float>(c), endPos.y,
                               midPos.z + brickOffset.z * static_cast<float>(r)};
            engine::GameObject* go = MakeBrick(star ? "Brick_star" : nullptr, h * 0.5f, at);
            if (go) engine::Tweens::DoShakeRotation(go->GetTransform(), kShakeSeconds, 30.0f, 10, 90.0f, true);
        }
}

// Column i is counted from endPos along brickOffset.x, which is negative: column 2 lies 7.5 units
// to the smaller x. A star is tried first, then a tall brick, and a normal one is the rest.
void BrickGenerate::GenerateSingleBrick(float cellHealth, int i) {
    const glm::vec3 at{endPos.x + brickOffset.x * static_cast<float>(i), endPos.y, endPos.z};
    if (Rng().Range(1, 401) == 400 && brickDic.count("Brick_star")) {
        MakeBrick("Brick_star", cellHealth * 2.0f * 0.5f, at);
        return;
    }
    // Draws of 96 to 100 make this a 5 in 100 chance, open only from fort level 20 on.
    if (Rng().Range(1, 101) >= 96 && GamePrefs::GetInt(RecorderKey::maxFortLv) >= 20 && brickDic.count("Brick_high")) {
        const int n = Rng().Range(2, 5);
        const float cells = static_cast<float>(n);
        // Raising the centre by half a cell per extra cell keeps the foot on the ground. With 3
        // cells the brick is 9.6 tall and its centre 3.2 higher, so its foot is 4.8 - 3.2 = 1.6
        // below the row's height, as for a single cell of 3.2. The health is that of one cell,
        // since a tall brick loses its cells one by one.
        engine::GameObject* go = MakeBrick("Brick_high", cellHealth * 0.5f, at + glm::vec3(0.0f, 1.6f * (cells - 1.0f), 0.0f));
        if (go) go->GetTransform()->SetLocalScale({Brick::kCellHeight, Brick::kCellHeight * cells, Brick::kCellHeight});
        return;
    }
    MakeBrick(nullptr, cellHealth * 0.5f, at);
}

// Sets the spacing and endPos, the far row: ten rows of -3.75 put it 37.5 units beyond the marker.
// Placing bricks or a boss before this would use positions that are not set up yet.
void BrickGenerate::GenerateInitBrick() {
    high = 10;
    brickOffset = {-3.75f, 0.0f, -3.75f};
    const glm::vec3 base = brickInitPos ? brickInitPos->GetTransform()->GetPosition() : glm::vec3(0.0f);
    endPos = base + glm::vec3(0.0f, 0.0f, brickOffset.z * static_cast<float>(high));
    GenerateNewBrick();
}

engine::GameObject* BrickGenerate::PlaceFormation(const std::string& path) {
    engine::GameObject* box = engine::Engine::Current()->Find("GuoQingBox");
    engine::GameObject* go = engine::Engine::Current()->GetTemplates().Instantiate(path, box ? box->GetTransform() : nullptr);
    if (!go) {
        engine::LogLine(engine::LogLevel::Error) << "no holiday formation " << path;
        return nullptr;
    }
    engine::Transform* t = go->GetTransform();
    // The template's own size is read before the scale goes to zero, as it is the target the
    // formation grows to; OutBack lets it overshoot briefly.
    const glm::vec3 size = t->GetLocalScale();
    t->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(t, size, kFormationSeconds).SetEase(engine::Ease::OutBack);
    return go;
}

// Starts the holiday with its first formation. The formation must stand before the watcher starts,
// because the watcher takes an empty field in state 1 as the sign to bring the second one. If a
// formation cannot be made, the watcher moves on in the same way and the event still ends.
void BrickGenerate::GenerateQingzhuBrick() {
    GamePrefs::SetInt(RecorderKey::guoqing, 0);
    // No waves while the formations stand (zombies already on the field walk on).
    StopGenerateZombie();
    if (Progress* progress = Progress::Instance()) progress->AllScreenKill(true);
    PlaceFormation(qingzhu);
    StopParent();
    guoqingState = 1;
    if (GuoQing* event = GuoQing::Instance()) {
        event->ShowHideGuoqing();
        event->ShowHideStarText(true);
    }
    StopRoutine("CheckGuoQing");
    guoqingOn_ = true;
    guoqingRoutine_ = StartRoutine(CheckGuoQing(), "CheckGuoQing");
}

// The flag alone would hold the waves off for good if the watcher were stopped some other way.
bool BrickGenerate::IsGuoQingRunning() const { return guoqingOn_ && guoqingRoutine_.IsRunning(); }

void BrickGenerate::OnEnable() {
    // An IO battle hides the formation with the field and stops the watcher with the
    // generator; back on the field both go on where they were.
    if (guoqingOn_ && !guoqingRoutine_.IsRunning()) guoqingRoutine_ = StartRoutine(CheckGuoQing(), "CheckGuoQing");
}

// Clears the balls before the second formation appears. State 2 makes the next empty field the end
// of the event.
void BrickGenerate::GenerateKuaileBrick() {
    if (Progress* progress = Progress::Instance()) progress->ClearBall();
    PlaceFormation(kuaile);
    guoqingState = 2;
}

// Polls ten times a second and moves the event along: first formation gone, place the second;
// second gone, finish. After placing the second it waits once before looking again.
engine::Routine BrickGenerate::CheckGuoQing() {
    for (;;) {
        // The main field comes back at the end of an IO battle a piece at a time: the
        // formation is looked for once the battle is over.
        if (Battle::IsBattling()) {
            co_await engine::WaitSeconds{kGuoQingCheckSeconds};
            continue;
        }
        const bool any = engine::Engine::Current()->FindObjectOfType<BrickGuoQing>() != nullptr;
        if (!any && guoqingState == 1) {
            GenerateKuaileBrick();
        } else if (!any && guoqingState == 2) {
            // Must be cleared before GenerateNewBrick: this routine is still running at that
            // point, so IsGuoQingRunning would otherwise stay true and the waves would be refused.
            guoqingOn_ = false;
            GenerateNewBrick();
            if (GuoQing* event = GuoQing::Instance()) {
                event->ShowHideStarText(false);
                event->OpenPop();
            }
            co_return;
        }
        co_await engine::WaitSeconds{kGuoQingCheckSeconds};
    }
}

void BrickGenerate::clearBrick() {
    engine::GameObject* holder = parent.Get();
    if (!holder) return;
    // Only the bricks: the elites and the boss share the parent and keep to their own clears.
    const auto children = holder->GetTransform()->GetChildren();
    for (engine::Transform* child : children)
        if (child->GetGameObject()->CompareTag("Brick") && child->GetGameObject()->IsActiveSelf()) Pool::Give(child->GetGameObject());
}

// The value rises as the bricks come nearer: at a distance of 70 it is 1 / 3.2, about 0.31, and at
// 5 it is 1 / 0.7, about 1.43. Without a BrickMesh the distance counts as 0, which gives about
// 1.97.
float BrickGenerate::GetParentMoveSpeed() const {
    const BrickMesh* mesh = BrickMesh::Instance();
    const float d = mesh ? mesh->GetNearestDistance() : 0.0f;
    return 1.0f / ((d - 5.0f) / 65.0f * 2.5f + 0.7f);
}

void BrickGenerate::StopParent() {
    if (engine::GameObject* holder = parent.Get()) engine::Tweens::Kill(holder->GetTransform());
}

void BrickGenerate::Describe(nlohmann::json& out) const {
    // Counts the handles in the list without checking that each still leads to a zombie.
    out["zombies"] = zombieInScene_.size();
    out["attackZombies"] = zombieCanAttack_.size();
    out["elitesAlive"] = maxEliteNum.x;
    out["waving"] = IsWaving();
    out["TimePlus"] = TimePlus;
    out["bossPhase"] = bossPhase_;
    out["bossAlive"] = IsBossAlive();
    out["guoqingState"] = guoqingState;
    out["guoqingRunning"] = IsGuoQingRunning();
    out["brickOffset"] = {brickOffset.x, brickOffset.y, brickOffset.z};
    out["endPos"] = {endPos.x, endPos.y, endPos.z};
}

}  // namespace bulwark
