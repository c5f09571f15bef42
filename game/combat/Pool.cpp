/*
 * Forwards each call to the ObjectPool of the running engine, which Pools() looks up afresh, so no
 * pool state is kept here. Without a current engine the calls do nothing and return null, false or
 * 0.
 */
#include "game/combat/Pool.h"

#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"

namespace bulwark {

namespace {
engine::ObjectPool* Pools() {
    auto* e = engine::Engine::Current();
    return e ? &e->Get<engine::ObjectPool>() : nullptr;
}
}  // namespace

void Pool::Define(const std::string& name) {
    if (auto* pools = Pools(); pools && !pools->HasPool(name)) pools->Register(name, name);
}

engine::GameObject* Pool::Take(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                               engine::Transform* parent) {
    auto* pools = Pools();
    return pools ? pools->Spawn(name, position, rotation, parent) : nullptr;
}

void Pool::Give(engine::GameObject* object) {
    // A destroyed object is dropped here, before the pool sees it.
    if (!object || object->IsDestroyed()) return;
    if (auto* pools = Pools()) pools->Despawn(object);
}

bool Pool::Holds(const engine::GameObject* object) {
    auto* pools = Pools();
    // The cast only serves to build the handle from a non-const pointer.
    return pools && object && pools->IsPooled(engine::Handle<engine::GameObject>(const_cast<engine::GameObject*>(object)));
}

int Pool::RestingCount(const std::string& name) {
    auto* pools = Pools();
    return pools ? pools->GetWaitingCount(name) : 0;
}

}  // namespace bulwark
