#pragma once
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;

/// Reusable game objects by pool name (`engine.Get<ObjectPool>()`).
///
/// A pool is defined once (from a template path or a builder) and lives as long as the
/// engine; its objects live in scenes and go with them. A waiting object is inactive and
/// sits under the pool's holder object ("Pool:<name>") in its scene. `Spawn` places an
/// object and activates it, so its components hear OnEnable (and Awake, the first time,
/// already seeing the spawn pose); `Despawn` deactivates it (OnDisable) and puts it back.
/// That enable/disable pair is how pooled components reset themselves. Objects made from a
/// template keep the template root's name (without "(Clone)").
class ObjectPool final : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::objectPool;
    /// Makes one new object (children under it) in `scene` and returns its root.
    using Builder = std::function<GameObject*(Scene& scene)>;

    ObjectPool();
    ~ObjectPool() override;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// Defines (or redefines) pool `name` to build from the template at `templatePath`, and
    /// makes sure at least `initialSize` objects wait in the active scene.
    void Register(const std::string& name, const std::string& templatePath, int initialSize = 0);
    /// The same with a builder function.
    void Register(const std::string& name, Builder builder, int initialSize = 0);
    [[nodiscard]] bool HasPool(const std::string& name) const { return byName_.count(name) != 0; }

    /// Takes a waiting object of pool `name` (the one given back last comes first) or builds
    /// one when none waits, places it under `parent` (null: a root) at the world pose given,
    /// and activates it. In `parent`'s scene, or the active scene for a root. Null (and a log
    /// line) for an unknown pool or a template that makes nothing.
    GameObject* Spawn(const std::string& name, const glm::vec3& position,
                      const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Transform* parent = nullptr);
    /// Gives `object` back: deactivates it and moves it under its pool's holder. Giving back
    /// an object that already waits does nothing; an object of no pool is destroyed, with a
    /// log line.
    void Despawn(GameObject* object);
    /// Gives back every spawned object of pool `name`.
    void DespawnAll(const std::string& name);

    /// True while `object` exists (no destroy asked), is active itself, and, for a pooled
    /// object, is spawned rather than waiting.
    [[nodiscard]] bool IsSpawned(const Handle<GameObject>& object) const;
    /// True when `object` belongs to a pool (spawned or waiting).
    [[nodiscard]] bool IsPooled(const Handle<GameObject>& object) const;
    /// The live spawned objects of pool `name` (empty for an unknown pool).
    [[nodiscard]] std::vector<GameObject*> GetActive(const std::string& name) const;
    /// Live objects of pool `name`, spawned and waiting.
    [[nodiscard]] int GetSize(const std::string& name) const;
    /// Live objects of pool `name` waiting to be spawned.
    [[nodiscard]] int GetWaitingCount(const std::string& name) const;

    void OnSceneUnloading(Scene& scene) override;

private:
    struct Pool {
        std::string name;
        std::string templatePath;  ///< empty when built by `builder`
        Builder builder;
        std::vector<Handle<GameObject>> waiting;
        std::vector<Handle<GameObject>> spawned;
        std::vector<std::pair<const Scene*, Handle<GameObject>>> holders;  ///< one per scene
        std::size_t pruneAt = 64;  ///< spawned-list size at which dead entries are swept
    };
    struct Member {
        std::uint32_t pool = 0;
        std::int32_t spawnedIndex = -1;  ///< position in the pool's spawned list; -1 while waiting
    };

    Pool& Define(const std::string& name);
    void Prewarm(Pool& pool, int count);
    GameObject* Build(Pool& pool, Scene& scene);
    GameObject* TakeWaiting(Pool& pool, const Scene& scene);
    Transform* HolderFor(Pool& pool, Scene& scene);
    void RemoveSpawned(Pool& pool, Member& member);
    void Prune(Pool& pool);
    [[nodiscard]] const Pool* Find(const std::string& name) const;
    [[nodiscard]] static std::uint64_t KeyOf(ObjectId id) noexcept {
        return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
    }

    std::vector<std::unique_ptr<Pool>> pools_;  ///< by pointer: hooks run during a spawn may define pools
    std::unordered_map<std::string, std::uint32_t> byName_;
    std::unordered_map<std::uint64_t, Member> members_;  ///< object id -> its pool and state
};

}  // namespace engine
