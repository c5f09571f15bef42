/*
 * Keeps the template path of each level and, at Awake, reads the base figures of the weapons those
 * paths name. After InitFortBaseAtk the three arrays have equal length and share the index level -
 * 1.
 */
#include "game/board/FortManager3D.h"

#include "engine/core/Engine.h"
#include "game/board/FortTemplates.h"

namespace bulwark {

FortManager3D* FortManager3D::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<FortManager3D>() : nullptr;
}

void FortManager3D::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    InitFortBaseAtk();
}

void FortManager3D::InitFortBaseAtk() {
    // Refilling with zeros first means a repeated call leaves no figures from an earlier list.
    fortBaseAtk.assign(forts.size(), 0.0f);
    fortBaseRate.assign(forts.size(), 0.0f);
    for (std::size_t i = 0; i < forts.size(); ++i)
        if (auto weapon = FortTemplates::WeaponOf(forts[i])) {
            fortBaseRate[i] = weapon->shootRate;
            fortBaseAtk[i] = weapon->shootAtack;
        }
}

const std::string* FortManager3D::TemplateOf(int level) const {
    if (level < 1 || level > FortCount()) return nullptr;
    return &forts[static_cast<std::size_t>(level - 1)];
}

}  // namespace bulwark
