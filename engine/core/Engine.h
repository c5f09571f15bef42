#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;
class Templates;

/// The runtime: owns the clock, the scenes, the scheduler, the preferences store and the
/// subsystems, and runs the frame. Everything "per process" lives here, so a test can make
/// a fresh engine as if it were a new process. One engine runs at a time (`Current`).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine* Current() noexcept { return current_; }

    [[nodiscard]] Clock& GetClock() noexcept { return clock_; }
    [[nodiscard]] SceneManager& GetScenes() noexcept { return *scenes_; }
    [[nodiscard]] Scheduler& GetScheduler() noexcept { return *scheduler_; }
    [[nodiscard]] Prefs& GetPrefs() noexcept { return *prefs_; }
    [[nodiscard]] Templates& GetTemplates() noexcept { return *templates_; }
    [[nodiscard]] HandleRegistry& GetHandles() noexcept { return *handles_; }
    [[nodiscard]] Resources& GetResources() noexcept { return *resources_; }
    [[nodiscard]] Random& GetRandom() noexcept { return random_; }

    /// The subsystem of type T, created (and hooked into the frame) on first use.
    template <typename T>
    T& Get() {
        const std::size_t slot = TypeSlot<T>();
        if (slot < subsystemBySlot_.size() && subsystemBySlot_[slot]) return static_cast<T&>(*subsystemBySlot_[slot]);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        if (slot >= subsystemBySlot_.size()) subsystemBySlot_.resize(slot + 1, nullptr);
        subsystemBySlot_[slot] = owned.get();
        subsystems_.push_back(std::move(owned));
        return ref;
    }
    template <typename T>
    [[nodiscard]] T* Find() const {
        const std::size_t slot = TypeSlot<T>();
        return slot < subsystemBySlot_.size() ? static_cast<T*>(subsystemBySlot_[slot]) : nullptr;
    }

    /// Runs one frame of `realDelta` seconds. Order: input, Start of newly enabled
    /// behaviours, Update, routines and delayed calls, tweens, LateUpdate, physics, pending
    /// destroys, scene switch, preferences commit.
    void Frame(double realDelta);
    [[nodiscard]] bool IsInFrame() const noexcept { return inFrame_; }

    /// Ends `object` (and its children) at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Copies a live object with its components (components must be copyable to be copied);
    /// the copy is named "<name>(Clone)" and is awake when this returns.
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    /// Moves a root object (and its children) to the scene that survives scene changes.
    void DontDestroyOnLoad(GameObject* object);

    /// Global lookups across the active and the persistent scene.
    [[nodiscard]] GameObject* Find(std::string_view path, bool includeInactive = false) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    template <typename T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& go) {
            if (!found && (includeInactive || go.IsActiveInHierarchy())) found = go.GetComponent<T>();
        });
        return found;
    }

    /// Application events, raised to every live behaviour.
    void RaiseApplicationPause(bool paused);
    void RaiseApplicationQuit();

    /// Flags that live as long as the process (e.g. "this was created once already").
    [[nodiscard]] bool& ProcessFlag(const std::string& name) { return processFlags_[name]; }

    /// Scene singletons: an instance registers itself at creation; reads give null once it
    /// is destroyed (with its scene).
    template <typename T>
    void RegisterInstance(T* instance) { instances_[std::type_index(typeid(T))] = Handle<Object>(instance); }
    template <typename T>
    [[nodiscard]] T* GetInstance() const {
        auto it = instances_.find(std::type_index(typeid(T)));
        return it == instances_.end() ? nullptr : static_cast<T*>(it->second.Get());
    }

    // Building: components added while a build runs wake up when the outermost build ends.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    [[nodiscard]] bool IsBuilding() const noexcept { return buildDepth_ > 0; }

    /// Called by the scene manager when a scene's objects are about to go.
    void DestroySceneObjects(Scene& scene);

    enum class Pass { Start, Update, LateUpdate };
    /// The behaviours waiting for Start, or running Update or LateUpdate, in the order the
    /// next frame calls them (tests pin a scene's order with it).
    [[nodiscard]] std::vector<Behaviour*> GetRunOrder(Pass pass) const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Component;

    void QueueActivation(Component* c) { pendingActivation_.push_back(Handle<Component>(c)); }
    void RefreshBehaviour(Behaviour& b);  // brings live_ in line with enabled/active/awake
    void Wake(Component& c);
    void Enlist(Behaviour& b);
    void Unlist(Behaviour& b);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void Compact();
    void ApplyDestroys();
    void DestroyNow(GameObject* object);
    GameObject* CloneInto(GameObject* original, Scene& scene, Transform* parent);

    // The registry is created first and destroyed last: every object unregisters itself.
    std::unique_ptr<HandleRegistry> handles_;
    HandleRegistry* previousHandles_ = nullptr;
    Engine* previous_ = nullptr;
    Clock clock_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<Resources> resources_;
    Random random_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> subsystemBySlot_;  // indexed by TypeSlot<T>()
    std::unique_ptr<SceneManager> scenes_;

    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> lateUpdateList_;
    std::vector<Handle<Behaviour>> startQueue_;
    std::vector<Handle<Behaviour>> startScratch_;
    std::vector<Handle<Component>> pendingActivation_;
    std::vector<Handle<GameObject>> pendingDestroyObjects_;
    std::vector<Handle<Component>> pendingDestroyComponents_;
    bool needsCompact_ = false;
    bool inFrame_ = false;
    int buildDepth_ = 0;
    std::unordered_map<std::string, bool> processFlags_;
    std::unordered_map<std::type_index, Handle<Object>> instances_;

    static inline Engine* current_ = nullptr;

    // A small number per subsystem type, so lookups are an array index (they sit on hot
    // paths such as the camera's screen size).
    static std::size_t NextTypeSlot() noexcept;
    template <typename T>
    static std::size_t TypeSlot() noexcept {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
};

/// Opens a build for the life of the scope (see Engine::BeginBuild).
class BuildScope {
public:
    explicit BuildScope(Engine& e) : engine_(e) { engine_.BeginBuild(); }
    ~BuildScope() { engine_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Engine& engine_;
};

}  // namespace engine
