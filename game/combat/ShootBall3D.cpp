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
#include "game/foundation/GamePrefs.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {
constexpr float kFlashSeconds = 0.08f;
}

void ShootBall3D::Awake() {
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
    pointAdd = GamePrefs::GetFloat(RecorderKey::pointAdd);
    shootCoroutine_ = StartRoutine(ShootZombie(), "ShootZombie");
}

float ShootBall3D::SpeedFactor() const {
    const auto* shop = ShootShop3D::Instance();
    return shop ? shop->speed : 1.0f;
}

void ShootBall3D::PlayShot() const { PlayClip(shootAudio); }

void ShootBall3D::FlashMuzzle() {
    engine::GameObject* flash = fireParticle.Get();
    if (!flash) return;
    flash->SetActive(true);
    engine::Handle<engine::GameObject> h(flash);
    Invoke("MuzzleFlash", kFlashSeconds, [h] {
        if (auto* go = h.Get()) go->SetActive(false);
    });
}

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
        co_await engine::WaitSeconds{shootRate * rng.Range(0.0f, 0.1f) * SpeedFactor()};
        if (!*targetCell_) co_await engine::WaitSeconds{shootRate * rng.Range(0.9f, 1.1f) * SpeedFactor()};
        const float atk = ShotDamage::Attack(shootAtack, pointAdd);
        for (std::size_t i = 0; i < bulletGenerate.size(); ++i) {
            Zombie* target = targetCell_->Get();
            engine::GameObject* muzzle = bulletGenerate[i].Get();
            if (!target) break;
            if (!muzzle) continue;
            engine::GameObject* aim = target->aimTrans ? target->aimTrans.Get() : target->GetGameObject();
            const glm::vec3 from = muzzle->GetTransform()->GetPosition();
            TankAnimation* animation = ani.Get();
            switch (bulletType) {
                case Bullet::FireLine: {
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
                    const glm::vec3 to = target->GetTransform()->GetPosition();
                    engine::Handle<ShootBall3D> self(this);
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
                    if (!beam || !animation || animation->AniState() == "Attack") break;
                    engine::Handle<TankAnimation> aniHandle(animation);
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
        co_await engine::NextFrame{};
    }
}

void ShootBall3D::StopShoot() {
    shootSwitch = false;
    if (auto* beam = laser.Get()) beam->Hide();
    if (auto* a = ani.Get()) a->DoIdle();
}

void ShootBall3D::SpeedUp() {
    if (auto* a = ani.Get()) a->SetAnimationSpeed(2.0f);
}

void ShootBall3D::StopSpeedUp() {
    if (auto* a = ani.Get()) a->SetAnimationSpeed(1.0f);
}

void ShootBall3D::Describe(nlohmann::json& out) const {
    out["fortLv"] = fortLv;
    out["shootRate"] = shootRate;
    out["shootAtack"] = shootAtack;
    out["shootSwitch"] = shootSwitch;
    out["bulletType"] = static_cast<int>(bulletType);
}

}  // namespace bulwark
