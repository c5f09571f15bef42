#include "game/combat/PooledEffect.h"

#include "engine/core/GameObject.h"
#include "game/combat/Pool.h"

namespace bulwark {

void PooledEffect::OnEnable() {
    // Delayed calls outlive a deactivation, so the call of an earlier appearance is cancelled
    // first: every appearance gets its own full life.
    CancelInvoke("GiveBack");
    Invoke("GiveBack", lifeSeconds, [this] {
        if (GetGameObject()->IsActiveInHierarchy()) Pool::Give(GetGameObject());
    });
}

}  // namespace bulwark
