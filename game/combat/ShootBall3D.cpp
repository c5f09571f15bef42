/*
 * Drives a fort's weapon through two independent routines that both idle while shootSwitch is off.
 * ShootZombie starts with each enabling, copies the controller's target into the shared
 * targetCell_ and fires one volley at it by bullet type. Shoot, started on request, launches
 * physics balls through MakeBall and Push, the same pair that BattleShoot uses for a single shot.
 * Attack values come from ShotDamage, except for loop balls in a scene without a shop manager,
 * which carry the plain shootAtack.
 */
#include "game/combat/ShootBall3D.h"

#include "game/foundation/RecorderKey.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/BezierBullet.h"
#include "game/combat/ClipSound.h"
#include "game/combat/FireLine.h"
#include "game/combat/LaserBullet.h"
#include "game/combat/ShotDamage.h"
#include "game/combat/TankAnimation.h"
#include "game/combat/TankController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/board/ShopManager.h"
#include "game/combat/Ball3D.h"
#include "game/combat/BallAtk.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/Pool.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/modes/Battle.h"
#include "game/modes/BattleTargetingSelf.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {
constexpr float kFlashSeconds = 0.08f;
}

void ShootBall3D::Awake() {
    // Only laser forts need a beam made ahead; it stays hidden until a volley calls Init on it.
    if (bulletType != Bullet::Laser || bulletPrefab.empty()) return;
    engine::GameObject* beam = engine::Engine::Current()->GetTemplates().Instantiate(bulletPrefab, GetTransform());
    if (!beam) return;
    beam->GetTransform()->SetPosition(glm::vec3(0.0f));
    beam->GetTransform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* l = beam->GetComponent<LaserBullet>()) {
        laser = l;
        l->Hide();
    }
}

void ShootBall3D::OnEnable() {
    if (!ballParent) ballParent = engine::Engine::Current()->Find("BallParent");
    // Read once per enabling, so a change of the stored factor reaches the weapon only when it is
    // next enabled.
    pointAdd = GamePrefs::GetFloat(RecorderKey::pointAdd);
    shootCoroutine_ = StartRoutine(ShootZombie(), "ShootZombie");
}

// The factor multiplies waiting times, so a smaller value means faster fire; without the shop it
// is 1.
float ShootBall3D::SpeedFactor() const {
    const auto* shop = ShootShop3D::Instance();
    return shop ? shop->speed : 1.0f;
}

void ShootBall3D::PlayShot() const { PlayClip(shootAudio); }

void ShootBall3D::FlashMuzzle() {
    engine::GameObject* flash = fireParticle.Get();
    if (!flash) return;
    flash->SetActive(true);
    // The flash may be destroyed before the timer ends, so the delayed call goes through a handle.
    engine::Handle<engine::GameObject> h(flash);
    Invoke("MuzzleFlash", kFlashSeconds, [h] {
        if (auto* go = h.Get()) go->SetActive(false);
    });
}

// One pass waits for permission and a target, delays briefly, fires every usable muzzle and then
// rests. With a shootRate of 0.5 and a factor of 1, the delay is 0 to 0.05 s and the rest 0.45 to
// 0.55 s.
engine::Routine ShootBall3D::ShootZombie() {
    engine::Random& rng = engine::Engine::Current()->GetRandom();
    for (;;) {
        if (!shootSwitch) {
            co_await engine::NextFrame{};
            continue;
        }
        const TankController* controller = tController.Get();
        *targetCell_ = controller ? controller->aimTarget : ZombieRef();
        if (!*targetCell_) {
            co_await engine::NextFrame{};
            co_await engine::NextFrame{};
            continue;
        }
        // The random delay, up to a tenth of the interval, keeps forts of equal rate from firing
        // in step.
        co_await engine::WaitSeconds{shootRate * rng.Range(0.0f, 0.1f) * SpeedFactor()};
        if (!*targetCell_) co_await engine::WaitSeconds{shootRate * rng.Range(0.9f, 1.1f) * SpeedFactor()};
        // Worked out once per volley, so all its muzzles deal the same attack.
        const float atk = ShotDamage::Attack(shootAtack, pointAdd);
        for (std::size_t i = 0; i < bulletGenerate.size(); ++i) {
            // Looked up again for each muzzle, since the target can vanish during the delay or
            // through an earlier shot of this volley.
            Zombie* target = targetCell_->Get();
            engine::GameObject* muzzle = bulletGenerate[i].Get();
            if (!target) break;
            // An unset muzzle loses only its own shot, while a lost target ends the volley.
            if (!muzzle) continue;
            // Shots go to the zombie's aim point when it has one, otherwise to the zombie's own
            // position.
            engine::GameObject* aim = target->aimTrans ? target->aimTrans.Get() : target->GetGameObject();
            const glm::vec3 from = muzzle->GetTransform()->GetPosition();
            TankAnimation* animation = ani.Get();
            switch (bulletType) {
                case Bullet::FireLine: {
                    // The attack is copied at launch, but the victim is read from the shared cell
                    // on arrival; an empty cell then means no damage.
                    FireLine::CreateFireLine(poolName, from, aim->GetTransform()->GetPosition(),
                                             [cell = targetCell_, atk] {
                                                 if (Zombie* z = cell->Get()) ShotDamage::Hit(*z, atk);
                                             });
                    PlayShot();
                    FlashMuzzle();
                    if (animation) animation->DoAttack(false, nullptr);
                    break;
                }
                case Bullet::Bezier: {
                    // Bombs use the zombie's own position, not its aim point. Both ends of the arc
                    // are fixed here, before the animation reaches its launch, so the bomb does
                    // not follow a walking zombie.
                    const glm::vec3 to = target->GetTransform()->GetPosition();
                    engine::Handle<ShootBall3D> self(this);
                    // The launch lives in the animation's callback, so a weapon without an
                    // animation fires no bomb.
                    if (animation)
                        animation->DoAttack(false, [self, from, to, atk] {
                            ShootBall3D* weapon = self.Get();
                            if (!weapon) return;
                            weapon->PlayShot();
                            weapon->FlashMuzzle();
                            BezierBullet::Create(weapon->poolName, atk, from, to, false, 1.0f);
                        });
                    break;
                }
                case Bullet::Laser: {
                    LaserBullet* beam = laser.Get();
                    // While the model is in "Attack" the earlier beam is left running and is not
                    // set up again.
                    if (!beam || !animation || animation->AniState() == "Attack") break;
                    engine::Handle<TankAnimation> aniHandle(animation);
                    // The beam gets attack per second: an attack of 10 at a shootRate of 0.5 is
                    // passed as 20. When it reports back, the model returns to idle, which lets a
                    // later volley pass the check above.
                    beam->Init(atk / shootRate, static_cast<int>(i), *targetCell_, muzzle, aim, [aniHandle](int) {
                        if (auto* a = aniHandle.Get()) a->DoIdle();
                    });
                    PlayShot();
                    animation->DoAttack(true, nullptr);
                    break;
                }
            }
        }
        co_await engine::WaitSeconds{shootRate * rng.Range(0.9f, 1.1f) * SpeedFactor()};
        // Gives up at least one frame per volley, even if the interval is 0.
        co_await engine::NextFrame{};
    }
}

// The routines are not stopped; they idle on the switch, so setting shootSwitch again is enough to
// resume.
void ShootBall3D::StopShoot() {
    shootSwitch = false;
    if (auto* beam = laser.Get()) beam->Hide();
    if (auto* a = ani.Get()) a->DoIdle();
}

// Changes the animation only; the firing interval is scaled separately through SpeedFactor.
void ShootBall3D::SpeedUp() {
    if (auto* a = ani.Get()) a->SetAnimationSpeed(2.0f);
}

void ShootBall3D::StopSpeedUp() {
    if (auto* a = ani.Get()) a->SetAnimationSpeed(1.0f);
}

// ---- physics balls ----------------------------------------------------------------------

void ShootBall3D::ClearTrail(engine::GameObject* go) {
    if (!go) return;
    for (auto* trail : go->GetComponentsInChildren<engine::TrailRenderer>(true)) trail->Clear();
}

glm::vec3 ShootBall3D::BallDirection() const { return -GetTransform()->GetForward(); }

// Sets the velocity instead of adding to it, so a reused ball keeps none of its earlier speed.
void ShootBall3D::Push(engine::GameObject& go, float force) const {
    // The push is a force held for one physics step: it leaves the muzzle at the scene's
    // launch speed for that force.
    if (auto* body = go.GetComponent<engine::Rigidbody>()) body->velocity = BallDirection() * FieldLayout::BallLaunchSpeed(force);
    go.GetTransform()->SetRotation(GetTransform()->GetRotation());
}

// Single shots, and loop shots in a scene with a shop manager, take a pooled ball of the fort's
// level. Loop shots without one copy the ball template and skip the attack factors. Returns null
// when the muzzle or the ball is missing, and callers then skip the push.
engine::GameObject* ShootBall3D::MakeBall(engine::GameObject* muzzle, bool fromLoop) {
    if (!muzzle) return nullptr;
    engine::Transform* under = ballParent ? ballParent->GetTransform() : nullptr;
    const glm::vec3 at = muzzle->GetTransform()->GetPosition();
    const ShopManager* shop = ShopManager::Instance();
    engine::GameObject* go = nullptr;
    float atk = shootAtack;
    if (shop || !fromLoop) {
        go = Pool::Take("ball" + std::to_string(fortLv), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), under);
        if (!go) return nullptr;
        // A reused ball can still carry the trail of its last flight, which would stretch from
        // there to the muzzle.
        ClearTrail(go);
        atk = ShotDamage::Attack(shootAtack, pointAdd);
        // Single shots are always tagged "ownFort". In the next branch shop cannot be null, since
        // a loop shot gets here only with a shop manager. There an opponent's ball becomes
        // "ioFort", and an own ball is retagged only while the shop is inactive.
        if (!fromLoop) go->SetTag("ownFort");
        else if (!ownFort || !shop->GetGameObject()->IsActiveInHierarchy()) go->SetTag(ownFort ? "ownFort" : "ioFort");
    } else {
        go = engine::Engine::Current()->GetTemplates().Instantiate(ball, under);
        if (!go) return nullptr;
        go->GetTransform()->SetPosition(at);
    }
    if (auto* attack = go->GetComponent<BallAtk>()) attack->atk = atk;
    return go;
}

void ShootBall3D::BattleShoot() {
    // The interval picks the clip: 0.5 s or slower plays "shootAudio", anything faster
    // "shootAudio2".
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(shootRate >= 0.5f ? "shootAudio" : "shootAudio2");
    engine::GameObject* go = MakeBall(generagePos.Get(), false);
    if (!go) return;
    // With the default shootSpeed of 500 the push is 350.
    Push(*go, shootSpeed * 0.7f);
    if (BattleTargetingSelf::IsBowing()) {
        if (auto* b = go->GetComponent<Ball3D>()) b->BattlePower();
        // Doubles the value MakeBall has just written, so it has to come after that call.
        if (auto* attack = go->GetComponent<BallAtk>()) attack->atk *= 2.0f;
    }
}

void ShootBall3D::StartShoot() {
    // A second loop beside the first would double the rate of fire.
    if (ballCoroutine_.IsRunning()) return;
    ballCoroutine_ = StartRoutine(Shoot(), "Shoot");
}

void ShootBall3D::StopShootBalls() { StopRoutine(ballCoroutine_); }

engine::Routine ShootBall3D::Shoot() {
    for (;;) {
        if (!shootSwitch) {
            co_await engine::NextFrame{};
            continue;
        }
        if (auto* audio = AudioManager::Instance()) audio->PlayAudio(shootRate >= 0.5f ? "shootAudio" : "shootAudio2");
        if (engine::GameObject* go = MakeBall(generagePos.Get(), true)) Push(*go, shootSpeed * 0.7f);
        if (shootDouble)
            if (engine::GameObject* go = MakeBall(generagePos2.Get(), true)) Push(*go, shootSpeed * 0.7f);
        const ShootShop3D* quickBuy = ShootShop3D::Instance();
        // The quick buy's factor is ignored in battle: a rate of 0.5 with a factor of 0.5 waits
        // 0.25 s outside a battle and 0.5 s in one.
        const float wait = quickBuy && !Battle::IsBattling() ? shootRate * quickBuy->speed : shootRate;
        co_await engine::WaitSeconds{wait};
        co_await engine::NextFrame{};
    }
}

void ShootBall3D::Describe(nlohmann::json& out) const {
    out["fortLv"] = fortLv;
    out["shootRate"] = shootRate;
    out["shootAtack"] = shootAtack;
    out["shootSwitch"] = shootSwitch;
    out["bulletType"] = static_cast<int>(bulletType);
    out["shootingBalls"] = IsShootingBalls();
}

}  // namespace bulwark
