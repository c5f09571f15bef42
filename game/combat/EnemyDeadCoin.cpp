/*
 * Runs the coin's show afresh on every enable: a tween sequence makes the hops, its closing
 * callback lifts the coin and schedules the return to the pool, and Update spins it meanwhile.
 */
#include "game/combat/EnemyDeadCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Pool.h"

namespace bulwark {

void EnemyDeadCoin::OnEnable() {
    engine::Transform* t = GetTransform();
    // An earlier appearance's hops and give-back belong to that appearance.
    engine::Tweens::Kill(t);
    CancelInvoke("GiveBack");
    // The hops start from the present height, so the coin must be placed before it is enabled:
    // from y 0.5 it reaches 2.5, then 1.5, and waits at 0.8.
    const float base = t->GetLocalPosition().y;
    // The callbacks run later, when the coin may be gone, so they hold a handle and check it.
    engine::Handle<EnemyDeadCoin> self(this);
    engine::Sequence& hops = engine::Tweens::NewSequence();
    hops.Append(engine::Tweens::DoLocalMoveY(t, base + firstHop, 0.2f).SetLoops(2, engine::LoopType::Yoyo))
        .Append(engine::Tweens::DoLocalMoveY(t, base + secondHop, 0.2f).SetLoops(2, engine::LoopType::Yoyo))
        .AppendCallback([self] {
            EnemyDeadCoin* me = self.Get();
            if (!me) return;
            engine::Transform* tr = me->GetTransform();
            tr->SetLocalPosition(tr->GetLocalPosition() + glm::vec3(0.0f, me->rest, 0.0f));
            if (!me->GetGameObject()->IsActiveInHierarchy()) return;
            me->Invoke("GiveBack", 1.0f, [self] {
                if (EnemyDeadCoin* c = self.Get(); c && c->GetGameObject()->IsActiveInHierarchy()) Pool::Give(c->GetGameObject());
            });
        });
}

void EnemyDeadCoin::Update() { GetTransform()->Rotate({0.0f, -360.0f * engine::Time::DeltaTime(), 0.0f}); }

}  // namespace bulwark
