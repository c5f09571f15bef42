/*
 * Runs one endless firing routine, started in Start, that idles while shootSwitch is off and
 * otherwise fires a burst and rests. FireOne works out the attack once and hands it to MakeBall
 * for one or both muzzles, so twin balls hit equally hard.
 */
#include "game/combat/ShootBall.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Templates.h"
#include "game/board/ShootShop.h"
#include "game/board/ShopManager.h"
#include "game/combat/BallAtk.h"
#include "game/combat/FieldLayout.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <algorithm>

namespace bulwark {

namespace {
constexpr float kBurstGapSeconds = 0.1f;
constexpr float kBallScale = 1.25f;
}  // namespace

void ShootBall::Start() {
    // The parent and the muzzles are looked up before the routine starts, since its first shot may
    // need them.
    ballParent = engine::Engine::Current()->Find("BallParent");
    if (engine::Transform* t = GetTransform()->Find("generatePos")) generagePos = t->GetGameObject();
    if (engine::Transform* t = GetTransform()->Find("generatePos2")) generagePos2 = t->GetGameObject();
    StartRoutine(Shoot(), "Shoot");
}

void ShootBall::MakeBall(engine::GameObject* at, float atk) {
    if (!at) return;
    engine::GameObject* go = engine::Engine::Current()->GetTemplates().Instantiate(ball, ballParent ? ballParent->GetTransform() : nullptr);
    if (!go) return;
    engine::Transform* t = go->GetTransform();
    t->SetPosition(at->GetTransform()->GetPosition());
    if (auto* attack = go->GetComponent<BallAtk>()) attack->atk = atk;
    t->SetLocalScale(t->GetLocalScale() * kBallScale);
    // A force held for one physics step: the scene's launch speed for it.
    if (auto* body = go->GetComponent<engine::Rigidbody>()) body->velocity = GetTransform()->GetUp() * FieldLayout::BallLaunchSpeed(shootSpeed);
    t->SetRotation(GetTransform()->GetRotation());
}

void ShootBall::FireOne() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("shootAudio");
    float atk = shootAtack;
    if (const ShopManager* shop = ShopManager::Instance()) {
        const float r = GamePrefs::GetFloat(RecorderKey::rankAddition_ATK);
        // upLevel counts from 1, so level 1 reads entry 0 and a level past the table uses its last
        // entry.
        const int step = std::clamp(GamePrefs::GetInt(RecorderKey::upLevel), 1, static_cast<int>(shop->upAddition.size()));
        // A rank addition of 20, an upgrade entry of 1.5 and a base attack of 10 give 1.2 x 1.5 x
        // 10 = 18.
        atk = (r + 100.0f) / 100.0f * shop->upAddition[static_cast<std::size_t>(step - 1)] * shootAtack;
    }
    MakeBall(generagePos.Get(), atk);
    if (shootDouble) MakeBall(generagePos2.Get(), atk);
    ++shots_;
}

engine::Routine ShootBall::Shoot() {
    for (;;) {
        while (!shootSwitch) co_await engine::NextFrame{};
        for (int c = 0;;) {
            FireOne();
            // The count is tested after the shot, so a burst has at least one shot and no gap
            // follows the last: three shots leave at about 0, 0.1 and 0.2 s.
            if (++c >= shootNumber) break;
            co_await engine::WaitSeconds{kBurstGapSeconds};
        }
        // The flat board's quick buy holds the speed-up's factor (0.5 while it runs).
        const ShootShop* quickBuy = ShootShop::Instance();
        // The rest starts after the last shot of the burst, so a longer burst also lengthens the
        // whole cycle.
        co_await engine::WaitSeconds{shootRate * (quickBuy ? quickBuy->speed : 1.0f)};
        co_await engine::NextFrame{};
    }
}

}  // namespace bulwark
