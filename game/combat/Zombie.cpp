/*
 * Carries a zombie from spawn to removal. `Init` begins a life, `Update` walks it to the attack
 * line and then to the barrier, and hits, lightning or a clearing end it. Paid deaths go through
 * `PayForDeath`, which counts the kill, changes the state, pays, calls the die callback and lets
 * the forts re-aim; the clearing methods skip that payment. `Recycle` is the usual way out, and
 * `recycled_` and the spawn serial keep old references from reaching a later life of the same
 * object.
 */
#include "game/combat/Zombie.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/board/Plantform3D.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/HpSlider.h"
#include "game/combat/LanGan.h"
#include "game/combat/LaserCleaner.h"
#include "game/combat/Pool.h"
#include "game/combat/SunFlower.h"
#include "game/combat/TankController.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"
#include "game/progression/SelectBuffPop.h"
#include "game/rewards/AchievementSystem.h"
#include "game/tutorial/GuideController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {

constexpr int kGiftKillCap = 200;
constexpr float kNormalBarHeight = 7.0f;
constexpr float kEliteBarHeight = 15.0f;
constexpr float kBarScale = 15.0f;
constexpr float kBossBarHeight = 18.0f;
constexpr float kCrossFadeSeconds = 0.1f;

void PlaySound(const std::string& name) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(name);
}

// The share of a kill's gold that feeds the progress bar, falling as the leagues climb.
float ProgressFactor(int league) { return Progress::FeedFactor(league); }

}  // namespace

ZombieRef::ZombieRef(Zombie* zombie) : handle_(zombie), serial_(zombie ? zombie->SpawnSerial() : 0) {}

// A pooled object outlives its zombie, so the handle alone is not enough: a reference taken at
// serial 4 reads null once `Init` has raised the serial to 5.
Zombie* ZombieRef::Get() const {
    Zombie* z = handle_.Get();
    if (!z || z->SpawnSerial() != serial_ || !z->IsPresent()) return nullptr;
    return z;
}

// Says nothing about health or state: a zombie playing its death clip is still present until it is
// recycled or switched off.
bool Zombie::IsPresent() const {
    const engine::GameObject* go = GetGameObject();
    return !recycled_ && go && !go->IsDestroyed() && go->IsActiveInHierarchy();
}

void Zombie::Awake() {
    if (!animation) animation = GetGameObject()->GetComponent<engine::Animator>();
    skinRender = GetGameObject()->GetComponentInChildren<engine::Renderer>(true);
    // A boss tells the league how long its death lasts before the reward pop may open.
    if (eType == EnemyType::Boss)
        if (auto* league = League::Instance()) {
            const auto* a = animation.Get();
            const float clip = a && a->HasState("dead") ? a->GetStateLength("dead") : 2.0f;
            // With a clip of 2 s and a `deltaDuration` of 1.5 the league gets 2.5 s. A boss
            // without a "dead" state counts as having a clip of 2 s.
            league->DEADLENGTH = clip + deltaDuration - 1.0f;
        }
}

void Zombie::Update() {
    // Walks first, so the bar is placed over this frame's position.
    Dologic(engine::Time::DeltaTime());
    UpdateHpSlider();
}

void Zombie::OnDisable() {
    // A zombie that leaves the field by any path takes its floating bar with it.
    ReturnHpSlider();
}

void Zombie::Init(float _maxHP, float _moveSpeed, DieCallback _dieCallback) {
    (void)_moveSpeed;  // the generator passes its own; every zombie walks at `speed`
    // Makes each `ZombieRef` to the object's previous life read null.
    ++serial_;
    recycled_ = false;
    hp = maxHp = _maxHP;
    // Lies before an attack line above -1000, so a zombie that spawns beyond the line is still
    // reported on its first step.
    preZorder = -1000.0f;
    if (auto* generator = BrickGenerate::Instance()) attackZ = generator->attackZ;
    onDieCallback_ = std::move(_dieCallback);
    const float present = AudioManager::Instance() ? AudioManager::Instance()->present : 0.0f;
    // What one lightning strike takes from a boss: 200 health, a `present` of 0.1 and a buff of 5
    // give 200 * 0.15 = 30. Other zombies die of a strike whatever this value is.
    damage = hp * (present + SelectBuffPop::GetBuffValue(SelectBuffPop::kLightningDamage) / 100.0f);
    SetState(LogicState::MOVE);
    // A pooled zombie may still wear the selection colour of its last life.
    OnBombSelect(false);
}

void Zombie::SetState(LogicState s) {
    logicState_ = s;
    switch (s) {
        case LogicState::MOVE: Animate("walk"); break;
        case LogicState::DEAD:
            Animate("dead");
            if (GetGameObject()->IsActiveInHierarchy()) StartRoutine(DelayRecycle(false), "DelayRecycle");
            if (auto* barrier = LanGan::Instance()) barrier->Revert();
            break;
        // Lightning plays no death clip: the state is stored as DEAD, the effects appear and the
        // zombie is recycled at once. An inactive zombie gets the state only.
        case LogicState::ELECTRICITY: {
            logicState_ = LogicState::DEAD;
            if (!GetGameObject()->IsActiveInHierarchy()) break;
            const glm::vec3 p = GetTransform()->GetPosition();
            Pool::Take("ThunderEffect", p);
            Pool::Take("DianCiPao", p);
            if (eType != EnemyType::Boss) {
                PlaySound("coin");
                Pool::Take("Coin", p);
            }
            Recycle();
            break;
        }
        case LogicState::COUNTDOWN: {
            Animate("attack");
            if (auto* barrier = LanGan::Instance()) {
                barrier->Init();
                barrier->ShanShuo();
                // Captures a `ZombieRef` and not `this`, because the zombie may be dead or reused
                // by the time the barrier breaks.
                barrier->FaildAction([last = ZombieRef(this)] { BarrierBroken(last); });
            }
            break;
        }
        case LogicState::NONE:
        case LogicState::ATTACK: break;
    }
}

void Zombie::Dologic(float dt) {
    if (logicState_ != LogicState::MOVE) return;
    engine::Transform* t = GetTransform();
    t->Translate(t->GetForward() * (speed * dt));
    const float z = t->GetPosition().z;
    if (preZorder <= attackZ && z > attackZ)
        if (auto* generator = BrickGenerate::Instance()) generator->SetZombieCanAttack(this);
    preZorder = z;
    if (z >= 0.0f) SetState(LogicState::COUNTDOWN);
}

void Zombie::UpdateHpSlider() {
    if (eType == EnemyType::Boss) {
        UpdateBossBar();
        return;
    }
    // The bar appears with the first hit, so an untouched zombie takes none from the pool.
    if (!isOnHit || logicState_ == LogicState::DEAD) return;
    if (!hpSlider) {
        engine::GameObject* bar = Pool::Take("HpSlider", GetTransform()->GetPosition());
        if (!bar) return;
        // A bar from the pool keeps its former rotation and scale unless both are set here.
        bar->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        bar->GetTransform()->SetLocalScale(glm::vec3(kBarScale));
        hpSlider = bar->GetComponent<HpSlider>();
    }
    if (HpSlider* bar = hpSlider.Get()) {
        const float lift = eType == EnemyType::Elite ? kEliteBarHeight : kNormalBarHeight;
        bar->GetTransform()->SetPosition(GetTransform()->GetPosition() + glm::vec3(0.0f, lift, 0.0f));
        bar->SetValue(maxHp > 0.0f ? hp / maxHp : 0.0f);
    }
}

// The boss's bar belongs to `BossChallenge` and is only moved and filled here; it is not taken
// from the pool or given back.
void Zombie::UpdateBossBar() {
    if (logicState_ == LogicState::DEAD) return;
    auto* challenge = BossChallenge::Instance();
    engine::GameObject* bar = challenge ? challenge->BossHp.Get() : nullptr;
    if (!bar) return;
    bar->GetTransform()->SetPosition(GetTransform()->GetPosition() + glm::vec3(0.0f, kBossBarHeight, 0.0f));
    const float fraction = maxHp > 0.0f ? std::max(hp, 0.0f) / maxHp : 0.0f;
    if (engine::Transform* slider = bar->GetTransform()->Find("Slider"))
        if (auto* hpBar = slider->GetGameObject()->GetComponent<HpSlider>()) hpBar->SetValue(fraction);
}

// Health can fall below zero on the last hit, so the share is clamped: -20 of 100 is stored as 0.
void Zombie::SetBossSlider() {
    if (eType != EnemyType::Boss) return;
    if (auto* challenge = BossChallenge::Instance()) challenge->slider = maxHp > 0.0f ? std::max(hp, 0.0f) / maxHp : 0.0f;
}

// The check on entry lets health reach zero only once per life, so further hits on a dying zombie
// do not pay again.
void Zombie::OnHit(float _damage) {
    if (hp <= 0.0f) return;
    hp -= _damage;
    if (eType != EnemyType::Boss) isOnHit = true;
    Teach();
    SetBossSlider();
    if (hp <= 0.0f) OnDead();
}

// Kills whatever the health, bosses included, by the same death path as a hit but without the
// tutorial step.
void Zombie::SecendKill() {
    if (hp <= 0.0f) return;
    hp = 0.0f;
    if (eType != EnemyType::Boss) isOnHit = true;
    SetBossSlider();
    OnDead();
}

// Leagues 1, 2 and 3 each have their own tutorial flag. The guide is called only when the flag
// changes to true, so later hits do not repeat it.
void Zombie::Teach() {
    if (eType == EnemyType::Boss) return;
    auto* guide = GuideController::Instance();
    if (!guide) return;
    const int league = GamePrefs::GetInt(RecorderKey::league);
    bool* flag = nullptr;
    if (league == 2) flag = &guide->isCondition_pepper;
    else if (league == 3) flag = &guide->isCondition_shandian;
    else if (league == 1) flag = &guide->isCondition_doubleattack;
    if (flag && !*flag) {
        *flag = true;
        guide->CheckCondition();
    }
}

void Zombie::CountKill() {
    ReturnHpSlider();
    if (auto* data = DataManager::Instance()) {
        ++data->deadZombieCount;
        GamePrefs::SetInt(RecorderKey::DeadZombieCount, data->deadZombieCount);
        data->RaiseCountersChanged();  // the milestone chests re-test their targets
        data->DeadZombieAcc();
    }
    AchievementSystem::AddCurTaskNum(1, 1);
}

void Zombie::OnDead() {
    // Counts up to the cap and stays there: 199 becomes 200, and 200 stays 200. `PayForDeath`
    // writes it to the prefs.
    giftKillCount = std::min(GamePrefs::GetInt(RecorderKey::GiftKillCount) + 1, kGiftKillCap);
    PayForDeath(LogicState::DEAD);
    if (eType == EnemyType::Boss) {
        if (auto* data = DataManager::Instance()) {
            ++data->KillBossCount;
            GamePrefs::SetInt(RecorderKey::KillBossCount, data->KillBossCount);
            data->RaiseCountersChanged();
        }
        StoreBossAwards();
    }
}

void Zombie::StoreBossAwards() {
    // Paid by the boss reward pops, or at the next start when the game ends before the claim.
    // Only a first promotion opens those pops: the super boss and a league won back after a
    // downgrade leave nothing pending that would be paid at the next start.
    auto* league = League::Instance();
    if (isReBoss || !league || !league->lastPromotionWasFirst) return;
    auto* sunflower = SunFlower::Instance();
    const float coin = sunflower ? sunflower->GetCoin() : 0.0f;
    // A sunflower coin value of 5 stores awards of 3600 and 7200; without a sunflower both are 0.
    GamePrefs::SetFloat(RecorderKey::BossChallengeAward, coin * 720.0f);
    GamePrefs::SetFloat(RecorderKey::BossChallengeRankAward, coin * 1440.0f);
}

// A boss loses `damage` and dies only when that empties its health; others die at once. The gift
// count worked out here reaches the prefs only through a death.
void Zombie::OnElect() {
    if (hp <= 0.0f) return;
    giftKillCount = std::min(GamePrefs::GetInt(RecorderKey::GiftKillCount) + 1, kGiftKillCap);
    if (eType != EnemyType::Boss) isOnHit = true;
    if (eType == EnemyType::Boss) {
        hp -= damage;
        SetBossSlider();
        if (GetGameObject()->IsActiveInHierarchy()) {
            const glm::vec3 p = GetTransform()->GetPosition();
            for (const char* effect : {"ThunderEffect", "DianCiPao"})
                if (engine::GameObject* fx = Pool::Take(effect, p)) fx->GetTransform()->SetLocalScale(glm::vec3(10.0f));
        }
        if (hp <= 0.0f) LightningDeath();
        return;
    }
    // The DEAD state reverts the barrier but the lightning one does not, so it is done here.
    if (auto* barrier = LanGan::Instance()) barrier->Revert();
    LightningDeath();
}

void Zombie::LightningDeath() { PayForDeath(LogicState::ELECTRICITY); }

// The order matters: the callback comes before `RotateFort`, so the forts choose from a field that
// already reflects what it changed. On a lightning death `SetState` has already recycled an active
// zombie, and the remaining steps run on one that is no longer present.
void Zombie::PayForDeath(LogicState deathState) {
    GamePrefs::SetInt(RecorderKey::GiftKillCount, giftKillCount);
    CountKill();
    SetState(deathState);
    AddCoinAndExp();
    if (onDieCallback_) onDieCallback_(*this);
    RotateFort();
}

void Zombie::AddCoinAndExp() {
    const auto* generator = BrickGenerate::Instance();
    // The clamp keeps the table index valid: a stored level of 0 becomes 1 and reads entry 0.
    const int level = std::clamp(GamePrefs::GetInt(RecorderKey::maxFortLv), 1, BrickGenerate::kRewardLevels);
    const float perHealth = generator ? static_cast<float>(generator->rewardOneHealth[level - 1]) : 0.0f;
    // Paid by full health, since `hp` is spent by now. With 100 health and a rate of 0.02 the
    // quarter is 0.5, and amounts below 1 are multiplied by four again, giving 2.
    float coin = maxHp * perHealth * 0.25f;
    if (coin < 1.0f) coin *= 4.0f;
    if (auto* gold = Gold::Instance()) gold->GetGold(coin);
    auto* progress = Progress::Instance();
    if (eType == EnemyType::Boss) {
        // A boss pays gold but adds nothing to the progress bar.
        if (progress) progress->UpdateValue(0.0f);
        return;
    }
    // A coin value of 10, a league factor of 0.5 and a buff of 20 give 2 * 10 * 0.5 * 1.2 = 12.
    const float gain = 2.0f * coin * ProgressFactor(GamePrefs::GetInt(RecorderKey::league)) *
                       (1.0f + SelectBuffPop::GetBuffValue(SelectBuffPop::kProgressGain) / 100.0f);
    if (progress) progress->UpdateValue(gain);
}

void Zombie::RotateFort() {
    auto* board = Plantform3D::Instance();
    if (!board) return;
    // Copied first: a re-aim never changes the board, but a kill can run inside a board change.
    // A re-aim moves no zombie, so every fort chooses from the one look at the field.
    const auto forts = board->plantforms_go;
    const auto field = TankController::Candidates();
    for (const auto& fort : forts)
        if (engine::GameObject* go = fort.Get())
            if (auto* controller = go->GetComponent<TankController>()) controller->ChangeTarget(field);
}

// Handles a broken barrier. A boss still in its countdown is removed alone and its challenge
// fails; in other cases the whole field is cleared and the barrier's count returns to zero.
void Zombie::EnemyAtTheDoor() {
    if (eType == EnemyType::Boss && logicState_ == LogicState::COUNTDOWN) {
        auto* generator = BrickGenerate::Instance();
        if (generator) generator->RemoveZombieFromSceneList(this);
        ReturnHpSlider();
        logicState_ = LogicState::DEAD;
        // Set by hand because this path does not go through `Recycle`: references read null from
        // here on, and a later `Clear` or `Recycle` does nothing.
        recycled_ = true;
        engine::Engine::Current()->Destroy(GetGameObject());
        auto* barrier = LanGan::Instance();
        auto* challenge = BossChallenge::Instance();
        if (challenge && challenge->inReChallenge) {
            if (barrier) barrier->Revert();
            if (generator) generator->OnReBossChallengeFail();
        } else {
            if (generator) generator->OnBossChallengeFail();
            if (barrier) barrier->Revert();
        }
        return;
    }
    if (auto* cleaner = LaserCleaner::Instance()) cleaner->ClearAllEnemy();
    if (auto* barrier = LanGan::Instance()) {
        barrier->Revert();
        barrier->enemyCount = 0;
    }
}

void Zombie::BarrierBroken(const ZombieRef& last) {
    if (Zombie* z = last.Get()) {
        z->EnemyAtTheDoor();
        return;
    }
    // The last arrival has already left (killed or cleared): the zombies at the barrier
    // still broke it, so the loss is the ordinary one.
    if (auto* cleaner = LaserCleaner::Instance()) cleaner->ClearAllEnemy();
    if (auto* barrier = LanGan::Instance()) {
        barrier->Revert();
        barrier->enemyCount = 0;
    }
}

// Removes the zombie at once, without clip, tombstone or reward. The generator learns of it
// through the die callback, or for a boss by direct removal from its list.
void Zombie::Clear() {
    if (recycled_) return;
    ReturnHpSlider();
    logicState_ = LogicState::DEAD;
    if (eType == EnemyType::Boss) {
        if (auto* generator = BrickGenerate::Instance()) generator->RemoveZombieFromSceneList(this);
    } else if (onDieCallback_) {
        onDieCallback_(*this);
    }
    Recycle();
}

// Leaves the generator's list directly and does not call the die callback, so nothing is paid or
// counted. The true flag keeps the tombstone but drops the coin.
void Zombie::BossCommingClear() {
    // A zombie already dying (the kill that filled the bar) keeps its own way out.
    if (logicState_ == LogicState::DEAD || recycled_) return;
    logicState_ = LogicState::DEAD;
    if (auto* generator = BrickGenerate::Instance()) generator->RemoveZombieFromSceneList(this);
    Animate("dead");
    if (GetGameObject()->IsActiveInHierarchy()) StartRoutine(DelayRecycle(true), "DelayRecycle");
}

// Like `Clear`, but the death clip plays before the zombie goes, and one that is not a boss leaves
// the coin effect. No gold is added and no kill is counted.
void Zombie::DoRecycle() {
    if (logicState_ == LogicState::DEAD || recycled_) return;
    logicState_ = LogicState::DEAD;
    if (eType == EnemyType::Boss) {
        if (auto* generator = BrickGenerate::Instance()) generator->RemoveZombieFromSceneList(this);
    } else if (onDieCallback_) {
        onDieCallback_(*this);
    }
    Animate("dead");
    if (GetGameObject()->IsActiveInHierarchy()) StartRoutine(DelayRecycle(false), "DelayRecycle");
}

// The death sound does not depend on the animator, so a model without a "dead" state is still
// heard.
void Zombie::Animate(const std::string& _aniName) {
    if (_aniName == "dead") PlaySound(deadClip);
    if (auto* a = animation.Get(); a && a->HasState(_aniName)) a->CrossFade(_aniName, kCrossFadeSeconds);
}

engine::Routine Zombie::DelayRecycle(bool isBossComming) {
    const auto* a = animation.Get();
    // Without an animator the wait is 0 s, and the tombstone follows with no clip to wait for.
    co_await engine::WaitSeconds{a ? a->GetStateLength("dead") : 0.0f};
    const glm::vec3 p = GetTransform()->GetPosition();
    Pool::Take("Tombstone", p);
    if (eType != EnemyType::Boss && !isBossComming) {
        PlaySound("coin");
        Pool::Take("Coin", p);
    }
    Recycle();
}

// Runs once per life, as several endings can meet on one zombie and a second pass would give the
// object away twice. Normal zombies return to the pool; elites and bosses are destroyed.
void Zombie::Recycle() {
    if (recycled_) return;
    recycled_ = true;
    ReturnHpSlider();
    if (eType == EnemyType::Normal)
        Pool::Give(GetGameObject());
    else
        engine::Engine::Current()->Destroy(GetGameObject());
}

// May be called repeatedly: the handle is reset at the end, so a later call, such as the one from
// `OnDisable`, finds no bar to give back.
void Zombie::ReturnHpSlider() {
    isOnHit = false;
    // While the scene is unloaded the pool has let go of the bar, which goes with the scene.
    if (HpSlider* bar = hpSlider.Get(); bar && Pool::Holds(bar->GetGameObject())) Pool::Give(bar->GetGameObject());
    hpSlider.Reset();
}

void Zombie::OnBombSelect(bool _select) {
    tint = _select ? bombSelectColor : normalColor;
    if (auto* skin = skinRender.Get()) skin->GetMaterial().SetColor("_MainColor", tint);
}

void Zombie::Describe(nlohmann::json& out) const {
    out["state"] = static_cast<int>(logicState_);
    out["eType"] = static_cast<int>(eType);
    out["hp"] = hp;
    out["maxHp"] = maxHp;
    out["z"] = GetTransform()->GetPosition().z;
}

}  // namespace bulwark
