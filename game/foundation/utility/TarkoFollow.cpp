/*
 * Copies a target's position and rotation onto its own object at each update. `Start` must run
 * first: it sets `self` and fills `selfVec`, whose unchosen axes keep that starting value.
 */
#include "game/foundation/utility/TarkoFollow.h"

#include "engine/core/GameObject.h"
#include "game/foundation/utility/TarkoLog.h"

namespace bulwark {

void TarkoFollow::Start() {
    self = GetGameObject()->GetTransform();
    if (!target.Get()) {
        SetEnabled(false);
        return;
    }
    selfVec = isGlobal ? self->GetPosition() : self->GetLocalPosition();
}

void TarkoFollow::SetFollow() {
    Start();
    Update();
}

void TarkoFollow::Update() {
    engine::GameObject* followed = target.Get();
    if (!followed) {
        TarkoLog::Error("跟随目标为空");
        return;
    }
    const engine::Transform* t = followed->GetTransform();
    if (isPosX || isPosY || isPosZ) {
        const glm::vec3 p = isGlobal ? t->GetPosition() : t->GetLocalPosition();
        if (isPosX) selfVec.x = p.x;
        if (isPosY) selfVec.y = p.y;
        if (isPosZ) selfVec.z = p.z;
    }
    // Written even when no axis is chosen, so the object is held at `selfVec` and moves made
    // elsewhere are overwritten.
    if (isGlobal) self->SetPosition(selfVec);
    else self->SetLocalPosition(selfVec);
    if (isRot) {
        if (isGlobal) self->SetRotation(t->GetRotation());
        else self->SetLocalRotation(t->GetLocalRotation());
    }
}

}  // namespace bulwark
