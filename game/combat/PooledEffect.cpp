#include "game/combat/PooledEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/Pool.h"

namespace bulwark {

void PooledEffect::OnEnable() {
    // Delayed calls outlive a deactivation, so the call of an earlier appearance is cancelled
    // first: every appearance gets its own full life.
    CancelInvoke("GiveBack");
    Invoke("GiveBack", lifeSeconds, [this] {
        engine::GameObject* go = GetGameObject();
        if (!go->IsActiveInHierarchy()) return;
        if (Pool::Holds(go))
            Pool::Give(go);
        else
            engine::Engine::Current()->Destroy(go);  // a copy made from the template itself
    });
}

}  // namespace bulwark
