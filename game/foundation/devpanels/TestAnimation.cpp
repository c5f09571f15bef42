/*
 * Two small scene helpers: one forwards clip names to an animator, the other lays a line between
 * two objects at start. Both do nothing if a handle they need is empty.
 */
#include "game/foundation/devpanels/TestAnimation.h"

#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"

namespace bulwark {

void TestAnimation::PlayAniamtion() {
    if (auto* player = animation.Get()) player->Play(aniName);
}

void TestAnimation::PlayDefaultAnimation() {
    if (auto* player = animation.Get()) player->Play(defaultName);
}

void TestLineRenderer::Start() {
    auto* line = lineRenderer.Get();
    auto* from = start.Get();
    auto* to = end.Get();
    if (!line || !from || !to) return;
    // Only grows the line: one with three points keeps its third.
    if (line->GetPositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, from->GetTransform()->GetPosition());
    line->SetPosition(1, to->GetTransform()->GetPosition());
}

}  // namespace bulwark
