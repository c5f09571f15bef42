/*
 * Awake registers this component with the current engine, and Instance looks it up there by type.
 */
#include "game/foundation/ObjManager_cha.h"

#include "engine/core/Engine.h"

namespace bulwark {

ObjManager_cha* ObjManager_cha::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ObjManager_cha>() : nullptr;
}

void ObjManager_cha::Awake() { engine::Engine::Current()->RegisterInstance(this); }

}  // namespace bulwark
