#include "game/progression/SelectBuffPop.h"

#include "engine/core/Engine.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

namespace bulwark {

float SelectBuffPop::GetBuffValue(int type) {
    return GamePrefs::GetFloat(IndexedKey::PlayerBuffData.At(type));
}

SelectBuffPop* SelectBuffPop::Instance() { return engine::Engine::Current()->GetInstance<SelectBuffPop>(); }

void SelectBuffPop::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
