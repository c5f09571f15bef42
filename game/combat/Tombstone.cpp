/*
 * Plays the tombstone's appearance clip on every enable, then sinks it and returns it to the pool.
 */
#include "game/combat/Tombstone.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Pool.h"

namespace bulwark {

void Tombstone::OnEnable() {
    hiding_ = false;
    // A pooled object can come back with an old sinking tween, which would move it and give it
    // away again.
    engine::Tweens::Kill(GetTransform());
    if (engine::Animator* a = animation.Get(); a && a->HasState(over)) a->Play(over);
}

void Tombstone::OnAnimationEvent(std::string_view eventName) {
    if (eventName == "Hide") Hide();
}

void Tombstone::Hide() {
    if (hiding_ || !GetGameObject()->IsActiveInHierarchy()) return;
    hiding_ = true;
    engine::Handle<engine::GameObject> self(GetGameObject());
    engine::Tweens::DoMoveY(GetTransform(), GetTransform()->GetPosition().y - 0.25f, 0.5f).SetUpdate(true).OnComplete([self] {
        // The handle and the active check skip a tombstone destroyed or switched off meanwhile.
        if (engine::GameObject* go = self.Get(); go && go->IsActiveInHierarchy()) Pool::Give(go);
    });
}

}  // namespace bulwark
