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

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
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

    /// The subsystem of type T, created (and hooked into the frame at its rank) on first use.
    /// During teardown nothing is created: asking for one already destroyed, or never made,
    /// is a fault that stops the process with a log line (destructors use `Find`).
    template <RankedSubsystem T>
    T& Get() {
        const std::size_t slot = TypeSlot<T>();
        if (slot < subsystemBySlot_.size() && subsystemBySlot_[slot]) return static_cast<T&>(*subsystemBySlot_[slot]);
        if (tearingDown_) RefuseLateSubsystem(typeid(T).name());
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSubsystem(slot, T::frameRank, std::move(owned));
        return ref;
    }
    /// The subsystem of type T if it exists; null before its first use and once it is
    /// destroyed (also while its own destructor runs).
    template <RankedSubsystem T>
    [[nodiscard]] T* Find() const {
        const std::size_t slot = TypeSlot<T>();
        return slot < subsystemBySlot_.size() ? static_cast<T*>(subsystemBySlot_[slot]) : nullptr;
    }
    /// Runs one frame of `realDelta` seconds, in this fixed order (tests/engine/core/FrameOrderTest.cpp
    /// checks every step; subsystem hooks run by increasing `frameRank`, see Subsystem.h):
    ///
    ///  1. clock: real time advances by `realDelta`, game time by `realDelta` x time scale;
    ///     scene loads in progress advance.
    ///  2. input (`OnInput`): HostBridge (the host's clock, then its queued messages),
    ///     UiSystem (layout, when there is input to route), EventSystem (pointer and keys
    ///     routed to the UI or the scene).
    ///  3. `Start` of every behaviour enabled since the last frame, in the order enabled.
    ///  4. `Update` of every live behaviour, in the order they were last enabled (one enabled
    ///     during the pass is first updated in the next frame).
    ///  5. routines and delayed calls: routines whose wait is over (game-time and real-time
    ///     waits, next frame, wait-until) resume in the order started, then the delayed and
    ///     repeating calls due in game time run in the order made.
    ///  6. tweens (`OnTweens`): TweenManager steps every tween (game or real time), then
    ///     UiSystem places the canvases again for cameras moved so far.
    ///  7. `LateUpdate` of every live behaviour, in the `Update` order.
    ///  8. physics (`OnPhysics`): UiSystem places the canvases again (cameras moved in
    ///     LateUpdate), then PhysicsWorld steps bodies and raises contact and trigger events.
    ///  9. pending destroys: components and objects destroyed this frame get `OnDisable` and
    ///     `OnDestroy` and go (destroys made meanwhile go in the same step).
    /// 10. scene switch: a scene change asked for this frame happens (`OnSceneUnloading`:
    ///     ObjectPool lets go of the scene's pooled objects; then the old scene's objects go
    ///     and the new scene is built).
    /// 11. end of frame (`OnEndFrame`): RenderSystem decides visibility (raising its hooks),
    ///     UiSystem lays out and refreshes selectable states, ImmediateGui runs the
    ///     immediate-mode pass (its drawers lay out and answer this frame's presses; what they
    ///     change takes effect from the next frame), AudioSystem updates the device.
    /// 12. preferences: the frame's writes are committed in one transaction.
    ///
    /// Drawing happens after `Frame` returns (the window calls RenderSystem::Render). The
    /// game's own subsystems have no hooks. Teardown (`~Engine`): the scenes are unloaded,
    /// then the subsystems are destroyed by decreasing rank.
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
    void RegisterInstance(T* instance) {
        const std::size_t slot = TypeSlot<T>();
        if (slot >= instances_.size()) instances_.resize(slot + 1);
        instances_[slot] = Handle<Object>(instance);
    }
    template <typename T>
    [[nodiscard]] T* GetInstance() const {
        const std::size_t slot = TypeSlot<T>();
        return slot < instances_.size() ? static_cast<T*>(instances_[slot].Get()) : nullptr;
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
    void AddSubsystem(std::size_t slot, int rank, std::unique_ptr<Subsystem> system);
    [[noreturn]] static void RefuseLateSubsystem(const char* typeName);
    // Runs `hook` of every subsystem by increasing rank; one created by a hook joins the
    // pass when it ranks after the one running.
    template <typename Hook>
    void RunHooks(Hook hook);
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
    struct SubsystemEntry {
        int rank;
        std::uint64_t serial;  // creation order breaks ties between equal ranks
        std::size_t slot;
        std::unique_ptr<Subsystem> system;
        [[nodiscard]] bool RunsBefore(int r, std::uint64_t s) const noexcept {
            return rank < r || (rank == r && serial < s);
        }
    };
    std::vector<SubsystemEntry> subsystems_;   // sorted by (rank, serial)
    std::vector<Subsystem*> subsystemBySlot_;  // indexed by TypeSlot<T>()
    std::uint64_t subsystemSerial_ = 0;
    bool tearingDown_ = false;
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
    std::vector<Handle<Object>> instances_;  // indexed by TypeSlot<T>(), as the subsystems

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
