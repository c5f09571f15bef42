/*
 * Reuses game objects by name instead of building and destroying them each time. Spawn takes a
 * waiting object of the right scene or builds one, then places and enables it; Despawn disables it
 * and parks it under a per-scene holder. Each pool keeps a waiting and a spawned list of handles,
 * while a shared member table maps an object to its pool and its slot in the spawned list.
 * Whatever reorders the spawned list must update those slots. Objects may be destroyed from
 * outside, so handles are checked on use and dead entries are cleared along the way.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Templates.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

Scene& DefaultScene(Engine& engine) {
    Scene* active = engine.GetScenes().GetActiveScene();
    return active ? *active : engine.GetScenes().GetPersistentScene();
}

// An object already marked destroyed counts as gone even while its handle still resolves.
bool IsLive(const GameObject* go) { return go && !go->IsDestroyed(); }

}  // namespace

ObjectPool::ObjectPool() = default;
ObjectPool::~ObjectPool() = default;

// Members store a pool's index, so pools are appended and keep their position. Each is allocated
// separately, so a Pool reference survives growth of the list.
ObjectPool::Pool& ObjectPool::Define(const std::string& name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return *pools_[it->second];
    byName_.emplace(name, static_cast<std::uint32_t>(pools_.size()));
    pools_.push_back(std::make_unique<Pool>());
    pools_.back()->name = name;
    return *pools_.back();
}

void ObjectPool::Register(const std::string& name, const std::string& templatePath, int initialSize) {
    Engine* engine = Engine::Current();
    if (engine && !engine->GetTemplates().Has(templatePath))
        LogLine(LogLevel::Warning) << "object pool \"" << name << "\": no template \"" << templatePath
                                   << "\"; spawns will fail until it is registered";
    // Registering a known name again keeps its existing objects and changes just how new ones are
    // made.
    Pool& pool = Define(name);
    pool.templatePath = templatePath;
    pool.builder = nullptr;
    Prewarm(pool, initialSize);
}

void ObjectPool::Register(const std::string& name, Builder builder, int initialSize) {
    Pool& pool = Define(name);
    // Build looks at the template path first, so a leftover path would hide the builder.
    pool.templatePath.clear();
    pool.builder = std::move(builder);
    if (!pool.builder) LogLine(LogLevel::Warning) << "object pool \"" << name << "\": registered without a builder";
    Prewarm(pool, initialSize);
}

void ObjectPool::Prewarm(Pool& pool, int count) {
    Engine* engine = Engine::Current();
    if (!engine || count <= 0) return;
    Scene& scene = DefaultScene(*engine);
    // Tops up rather than adds: with 3 live objects waiting in this scene and a count of 5, it
    // builds 2.
    int waiting = 0;
    for (auto& h : pool.waiting)
        if (GameObject* go = h.Get(); IsLive(go) && go->GetScene() == &scene) ++waiting;
    for (; waiting < count; ++waiting) {
        GameObject* go = Build(pool, scene);
        // Stops at the first failure, which avoids repeating the same warning for the remaining
        // count.
        if (!go) break;
        pool.waiting.emplace_back(go);
    }
}

Transform* ObjectPool::HolderFor(Pool& pool, Scene& scene) {
    for (auto& [s, h] : pool.holders)
        if (s == &scene)
            if (GameObject* go = h.Get(); IsLive(go)) return go->GetTransform();
    // Reached when the scene has no holder or its holder was destroyed; the stale entry goes
    // before a new one is added.
    std::erase_if(pool.holders, [&](auto& entry) { return entry.first == &scene; });
    GameObject* holder = scene.CreateGameObject("Pool:" + pool.name);
    pool.holders.emplace_back(&scene, Handle<GameObject>(holder));
    return holder->GetTransform();
}

GameObject* ObjectPool::Build(Pool& pool, Scene& scene) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Transform* holder = HolderFor(pool, scene);
    GameObject* go = nullptr;
    {
        // Deactivate before the build ends, so nothing wakes until the first spawn.
        BuildScope build(*engine);
        if (!pool.templatePath.empty()) {
            go = engine->GetTemplates().Instantiate(pool.templatePath, holder);
            if (go && go->GetName().ends_with(kCloneSuffix))
                go->SetName(go->GetName().substr(0, go->GetName().size() - kCloneSuffix.size()));
        } else if (pool.builder) {
            go = pool.builder(scene);
            if (go) go->GetTransform()->SetParent(holder, false);
        }
        if (go) go->SetActive(false);
    }
    if (!go) {
        LogLine(LogLevel::Warning) << "object pool \"" << pool.name << "\": could not make an object";
        return nullptr;
    }
    // Slot -1 means not spawned. The caller decides whether the object goes to the waiting list or
    // straight into use.
    members_[KeyOf(go->GetId())] = Member{static_cast<std::uint32_t>(byName_.at(pool.name)), -1};
    return go;
}

GameObject* ObjectPool::TakeWaiting(Pool& pool, const Scene& scene) {
    // Walks from the back, so the most recently returned object is reused first, and erasing entry
    // i leaves the indexes still to visit unchanged. Dead entries met on the way are dropped; live
    // ones from other scenes are skipped.
    for (std::size_t i = pool.waiting.size(); i-- > 0;) {
        GameObject* go = pool.waiting[i].Get();
        if (!IsLive(go)) {
            members_.erase(KeyOf(pool.waiting[i].GetId()));
            pool.waiting.erase(pool.waiting.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (go->GetScene() != &scene) continue;
        pool.waiting.erase(pool.waiting.begin() + static_cast<std::ptrdiff_t>(i));
        return go;
    }
    return nullptr;
}

GameObject* ObjectPool::Spawn(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                              Transform* parent) {
    Engine* engine = Engine::Current();
    auto it = byName_.find(name);
    if (!engine || it == byName_.end()) {
        LogLine(LogLevel::Warning) << "object pool: no pool named \"" << name << "\"";
        return nullptr;
    }
    Pool& pool = *pools_[it->second];
    // Checked before the new object is added, so pruning sees a spawned list that agrees with the
    // member table.
    if (pool.spawned.size() >= pool.pruneAt) Prune(pool);
    Scene& scene = parent ? *parent->GetGameObject()->GetScene() : DefaultScene(*engine);
    GameObject* go = TakeWaiting(pool, scene);
    if (!go) go = Build(pool, scene);
    if (!go) return nullptr;
    Transform* t = go->GetTransform();
    // Parent and pose are set while the object is still inactive, so OnEnable finds it in place.
    t->SetParent(parent, false);
    t->SetPosition(position);
    t->SetRotation(rotation);
    Member& member = members_[KeyOf(go->GetId())];
    // The current size is the slot that the next line fills.
    member.spawnedIndex = static_cast<std::int32_t>(pool.spawned.size());
    pool.spawned.emplace_back(go);
    // Spawned before it is enabled, so its OnEnable already reads as spawned.
    go->SetActive(true);
    return go;
}

// Removes in constant time by moving the last entry into the gap. From [A, B, C], removing A gives
// [C, B], and C's slot changes from 2 to 0. Order in the spawned list is therefore not kept.
void ObjectPool::RemoveSpawned(Pool& pool, Member& member) {
    const auto i = static_cast<std::size_t>(member.spawnedIndex);
    member.spawnedIndex = -1;
    if (i >= pool.spawned.size()) return;
    if (i + 1 != pool.spawned.size()) {
        pool.spawned[i] = pool.spawned.back();
        auto moved = members_.find(KeyOf(pool.spawned[i].GetId()));
        if (moved != members_.end()) moved->second.spawnedIndex = static_cast<std::int32_t>(i);
    }
    pool.spawned.pop_back();
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object) return;
    auto it = members_.find(KeyOf(object->GetId()));
    if (it == members_.end()) {
        LogLine(LogLevel::Warning) << "object pool: \"" << object->GetName() << "\" belongs to no pool; destroying it";
        if (Engine* engine = Engine::Current()) engine->Destroy(object);
        return;
    }
    if (it->second.spawnedIndex < 0) return;  // already back
    Pool& pool = *pools_[it->second.pool];
    // Unlisted before it is disabled, so a second Despawn from OnDisable finds slot -1 and returns
    // early.
    RemoveSpawned(pool, it->second);
    if (object->IsDestroyed()) {
        members_.erase(it);
        return;
    }
    const Handle<GameObject> handle(object);
    object->SetActive(false);
    // OnDisable may have done anything, a destroy included.
    GameObject* go = handle.Get();
    if (!IsLive(go)) {
        members_.erase(KeyOf(handle.GetId()));
        return;
    }
    // Looked up again because OnDisable may have changed the member table and left the earlier
    // iterator invalid.
    auto again = members_.find(KeyOf(handle.GetId()));
    if (again == members_.end() || again->second.spawnedIndex >= 0) return;  // re-spawned from OnDisable
    go->GetTransform()->SetParent(HolderFor(pool, *go->GetScene()), false);
    pool.waiting.push_back(handle);
}

void ObjectPool::DespawnAll(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    // Works on a copy, since Despawn reorders the list and OnDisable may spawn more; objects
    // spawned meanwhile are not in the copy and stay out.
    const std::vector<Handle<GameObject>> spawned = pools_[it->second]->spawned;
    for (auto& h : spawned)
        if (GameObject* go = h.Get()) Despawn(go);
}

// An object that belongs to no pool counts as spawned while it is live and active, so callers can
// ask about either kind.
bool ObjectPool::IsSpawned(const Handle<GameObject>& object) const {
    GameObject* go = object.Get();
    if (!IsLive(go) || !go->IsActiveSelf()) return false;
    auto it = members_.find(KeyOf(object.GetId()));
    return it == members_.end() || it->second.spawnedIndex >= 0;
}

bool ObjectPool::IsPooled(const Handle<GameObject>& object) const {
    return IsLive(object.Get()) && members_.count(KeyOf(object.GetId())) != 0;
}

const ObjectPool::Pool* ObjectPool::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : pools_[it->second].get();
}

std::vector<GameObject*> ObjectPool::GetActive(const std::string& name) const {
    std::vector<GameObject*> out;
    if (const Pool* pool = Find(name))
        for (auto& h : pool->spawned)
            if (GameObject* go = h.Get(); IsLive(go)) out.push_back(go);
    return out;
}

// Counts live objects, both spawned and waiting; dead entries not yet pruned are left out.
int ObjectPool::GetSize(const std::string& name) const {
    const Pool* pool = Find(name);
    if (!pool) return 0;
    return static_cast<int>(GetActive(name).size()) + GetWaitingCount(name);
}

int ObjectPool::GetWaitingCount(const std::string& name) const {
    const Pool* pool = Find(name);
    if (!pool) return 0;
    return static_cast<int>(std::count_if(pool->waiting.begin(), pool->waiting.end(),
                                          [](const Handle<GameObject>& h) { return IsLive(h.Get()); }));
}

// Drops dead handles together with their member entries, then renumbers the slots, because erasing
// shifts later objects down: if slot 1 of 5 is dead, slots 2 to 4 become 1 to 3.
void ObjectPool::Prune(Pool& pool) {
    // Objects destroyed from outside (with a parent, or by hand) leave dead entries behind.
    auto dead = [this](const Handle<GameObject>& h) {
        if (IsLive(h.Get())) return false;
        members_.erase(KeyOf(h.GetId()));
        return true;
    };
    std::erase_if(pool.waiting, dead);
    std::erase_if(pool.spawned, dead);
    for (std::size_t i = 0; i < pool.spawned.size(); ++i)
        members_[KeyOf(pool.spawned[i].GetId())].spawnedIndex = static_cast<std::int32_t>(i);
    // Doubling the threshold spreads the cost of the full scan over many spawns: 100 live objects
    // put the next prune at 200, and 10 put it at 64.
    pool.pruneAt = std::max<std::size_t>(64, pool.spawned.size() * 2);
}

// Forgets the scene's objects and holders. Handles that no longer resolve are dropped as well,
// whichever scene they came from.
void ObjectPool::OnSceneUnloading(Scene& scene) {
    auto inScene = [&](const Handle<GameObject>& h) {
        GameObject* go = h.Get();
        if (go && go->GetScene() != &scene) return false;
        members_.erase(KeyOf(h.GetId()));
        return true;
    };
    for (auto& pool : pools_) {
        std::erase_if(pool->waiting, inScene);
        std::erase_if(pool->spawned, inScene);
        // The erase closed gaps, so survivors from other scenes need their slots rewritten before
        // the next Despawn uses them.
        for (std::size_t i = 0; i < pool->spawned.size(); ++i)
            members_[KeyOf(pool->spawned[i].GetId())].spawnedIndex = static_cast<std::int32_t>(i);
        std::erase_if(pool->holders, [&](auto& entry) { return entry.first == &scene; });
    }
}

}  // namespace engine
