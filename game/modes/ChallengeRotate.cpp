/*
 * Starts an endless turn on each ring when enabled and kills both on disable, so that enabling
 * again does not stack a second tween on the first.
 */
#include "game/modes/ChallengeRotate.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

namespace {

void Spin(engine::GameObject* ring, float degrees) {
    if (!ring) return;
    engine::Transform* t = ring->GetTransform();
    // Back to no rotation first, because the turn is relative: a ring stopped halfway would
    // otherwise start its next turn from that odd angle.
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Tweens::DoLocalRotate(t, {0.0f, 0.0f, degrees}, 1.0f, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)  // the rings repeat every 45 degrees
        .SetUpdate(true);
}

}  // namespace

void ChallengeRotate::OnEnable() {
    Spin(outside.Get(), 45.0f);
    Spin(inside.Get(), -45.0f);
}

void ChallengeRotate::OnDisable() {
    if (engine::GameObject* o = outside.Get()) engine::Tweens::Kill(o->GetTransform());
    if (engine::GameObject* i = inside.Get()) engine::Tweens::Kill(i->GetTransform());
}

}  // namespace bulwark
