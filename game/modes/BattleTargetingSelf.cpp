#include "game/modes/BattleTargetingSelf.h"

#include "engine/core/Engine.h"

namespace bulwark {

BattleTargetingSelf* BattleTargetingSelf::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BattleTargetingSelf>() : nullptr;
}

bool BattleTargetingSelf::IsBowing() {
    const BattleTargetingSelf* self = Instance();
    return self && self->bowing;
}

void BattleTargetingSelf::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
