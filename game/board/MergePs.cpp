/*
 * Handles shadow and particles separately on each enable, so either may be unset.
 */
#include "game/board/MergePs.h"

#include "engine/render/ParticleSystem.h"

namespace bulwark {

void MergePs::OnEnable() {
    if (engine::GameObject* s = shadow.Get()) s->SetActive(true);
    if (engine::ParticleSystem* p = ps.Get()) p->Play();
}

}  // namespace bulwark
