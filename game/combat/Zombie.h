#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace bulwark {

class HpSlider;
class Zombie;

/// A zombie's logic state. ATTACK is declared but nothing enters it.
enum class LogicState : int { NONE = -1, MOVE = 0, ATTACK = 1, DEAD = 2, ELECTRICITY = 3, COUNTDOWN = 4 };

/// The three enemy kinds; only normal zombies are pooled, elites and bosses are destroyed.
enum class EnemyType : int { Normal = 0, Elite = 1, Boss = 2 };

/// A reference to one appearance of a zombie: it reads as null once the zombie is destroyed,
/// has gone back to its pool, or has been taken out again for a new spawn. Bullets, beams,
/// fort targets and the barrier's fail action hold zombies through it, so a recycled zombie
/// is never hurt or blamed for what its previous appearance did.
class ZombieRef {
public:
    ZombieRef() = default;
    ZombieRef(Zombie* zombie);  // NOLINT: a zombie converts to its current appearance

    /// The zombie while this appearance lasts, else null.
    [[nodiscard]] Zombie* Get() const;
    Zombie* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { handle_.Reset(); }
    friend bool operator==(const ZombieRef& a, const ZombieRef& b) {
        return a.handle_ == b.handle_ && a.serial_ == b.serial_;
    }

private:
    engine::Handle<Zombie> handle_;
    std::uint32_t serial_ = 0;
};

/// One enemy of the main field: a normal zombie, an elite or a boss. It walks along +z to
/// the barrier, joins the attack list when it crosses the attack line, takes damage, and at
/// zero health pays its gold, feeds the counters and the progress bar, and leaves a tombstone
/// and a coin before it goes back to its pool (elites and bosses are destroyed).
///
/// A zombie goes back to its pool (or is destroyed) once per appearance, whatever mix of
/// kill, clear and sweep reaches it in a frame.
class Zombie final : public engine::Behaviour {
public:
    using DieCallback = std::function<void(Zombie&)>;

    engine::Handle<engine::Animator> animation;   ///< holds "walk", "attack" and "dead"
    EnemyType eType = EnemyType::Normal;
    std::string deadClip = "zombieDead";           ///< sound played when the death animation starts
    float speed = 3.0f;                            ///< units per second of game time
    engine::Handle<engine::GameObject> aimTrans;   ///< the point forts aim at
    float deltaDuration = -1.0f;                   ///< bosses: added to the death length shown to the league
    glm::vec4 bombSelectColor{1.0f, 0.5f, 0.5f, 1.0f};
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};        ///< the body's "_MainColor"
    engine::Handle<engine::Renderer> skinRender;   ///< the first renderer among the children

    float hp = 0.0f;
    float maxHp = 0.0f;
    float preZorder = -1000.0f;  ///< z in the previous frame
    float attackZ = -50.0f;      ///< copy of the generator's attack line, taken at Init
    float damage = 0.0f;         ///< what one lightning strike takes from a boss
    bool isOnHit = false;        ///< hit at least once: the floating health bar shows
    int giftKillCount = 0;       ///< the value last written to "GiftKillCount"
    bool isReBoss = false;       ///< a boss of a re-challenge (the super boss): no pending awards
    engine::Handle<HpSlider> hpSlider;

    /// The current logic state.
    [[nodiscard]] LogicState State() const noexcept { return logicState_; }
    /// Counts appearances: bumped by every Init (see ZombieRef).
    [[nodiscard]] std::uint32_t SpawnSerial() const noexcept { return serial_; }
    /// True while this appearance is in the field: active, not destroyed, not back in its pool.
    [[nodiscard]] bool IsPresent() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

    /// Sets health, the attack line and the die callback and starts walking. `moveSpeed` is
    /// the generator's value and does not change the walking speed.
    void Init(float _maxHP, float _moveSpeed, DieCallback _dieCallback);
    /// Enters `s` and runs its entry action.
    void SetState(LogicState s);
    /// Weapon, bomb and pepper damage; ignored at zero health.
    void OnHit(float _damage);
    /// The instant kill of the weapons' kill chance; ignored at zero health.
    void SecendKill();
    /// One lightning strike: a non-boss dies outright, a boss loses `damage`.
    void OnElect();
    /// Removed without reward when the barrier falls.
    void Clear();
    /// Removed without reward when the boss comes (tombstone, no coin).
    void BossCommingClear();
    /// Removed with the death animation and without reward.
    void DoRecycle();
    /// The barrier's fail action when this zombie was the last to reach it.
    void EnemyAtTheDoor();
    /// Tints the body with the bomb colour (true) or the normal colour.
    void OnBombSelect(bool _select);
    void SetBombSelectEnable() { OnBombSelect(true); }
    void TestDead() { SetState(LogicState::DEAD); }
    void ADDHP() { hp += 1.0f; }

    /// What the barrier runs when its bar runs out: the fail action of `last`, the last zombie
    /// to arrive; when that appearance is over, the loss of an ordinary zombie.
    static void BarrierBroken(const ZombieRef& last);

private:
    void Dologic(float dt);
    void UpdateHpSlider();
    void UpdateBossBar();
    void SetBossSlider();
    void StoreBossAwards();
    void Teach();
    void OnDead();
    void LightningDeath();
    /// What every death pays and tells, a shot's or the lightning's: the gift-kill count, the
    /// kill counters, the state `deathState`, the gold and the progress, the generator, and a
    /// re-aim of every fort.
    void PayForDeath(LogicState deathState);
    void AddCoinAndExp();
    static void RotateFort();
    void Animate(const std::string& _aniName);
    engine::Routine DelayRecycle(bool isBossComming);
    void Recycle();
    void ReturnHpSlider();
    void CountKill();

    LogicState logicState_ = LogicState::NONE;
    DieCallback onDieCallback_;
    std::uint32_t serial_ = 0;
    bool recycled_ = false;  ///< this appearance already went back (or was destroyed)
};

}  // namespace bulwark
