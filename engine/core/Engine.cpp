/*
 * Drives the runtime from construction to teardown: each frame runs behaviour passes, scheduler
 * work and subsystem hooks in a fixed order, then applies the destroys and scene changes that were
 * queued on the way. Components enter through Wake, and RefreshBehaviour alone decides whether a
 * behaviour is live, adding it to or taking it from the update lists. Hooks may create, disable or
 * destroy things at nearly any point, so the lists keep null holes until Compact, and the queues
 * hold handles that read null once their target is gone. Subsystems sit in one list sorted for the
 * hooks and in a slot table for lookups.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>

namespace engine {

Engine::Engine() {
    // The engine and registry that were current are remembered, and the destructor puts them back,
    // so engines made one inside another must end in reverse order.
    previous_ = current_;
    current_ = this;
    handles_ = std::make_unique<HandleRegistry>();
    previousHandles_ = HandleRegistry::Current();
    // Must come before the parts below are built, so that handles they make land in this engine's
    // registry.
    HandleRegistry::SetCurrent(handles_.get());
    using namespace std::chrono;
    clock_.SetWallClock(duration<double>(system_clock::now().time_since_epoch()).count());
    prefs_ = std::make_unique<Prefs>();
    scheduler_ = std::make_unique<Scheduler>();
    templates_ = std::make_unique<Templates>();
    resources_ = std::make_unique<Resources>();
    scenes_ = std::make_unique<SceneManager>(*this);
    // Runs once scenes_ is assigned, so code reached from Init can already use GetScenes.
    scenes_->Init();
}

Engine::~Engine() {
    // The scheduler must still exist here: destroying scene objects stops their routines and
    // cancels their delayed calls through it.
    scenes_->UnloadAll();
    scheduler_.reset();
    // By decreasing rank; each leaves the lookups before its destructor runs, so Find reads
    // null for it and for every one destroyed before it, and Get creates nothing now.
    tearingDown_ = true;
    while (!subsystems_.empty()) {
        // Ownership moves to a local first, so the entry can leave both tables while the subsystem
        // is still alive.
        std::unique_ptr<Subsystem> last = std::move(subsystems_.back().system);
        subsystemBySlot_[subsystems_.back().slot] = nullptr;
        subsystems_.pop_back();
        last.reset();
    }
    subsystemBySlot_.clear();
    scenes_.reset();
    templates_.reset();
    // The store outlasts scenes and subsystems, so their OnDestroy hooks and destructors can still
    // reach it.
    prefs_->Close();
    prefs_.reset();
    instances_.clear();
    HandleRegistry::SetCurrent(previousHandles_);
    handles_.reset();
    current_ = previous_;
}

void Engine::AddSubsystem(std::size_t slot, int rank, std::unique_ptr<Subsystem> system) {
    // Slots are handed out per type across the process, so there may be gaps; they hold null,
    // which Find and Get read as not made.
    if (slot >= subsystemBySlot_.size()) subsystemBySlot_.resize(slot + 1, nullptr);
    subsystemBySlot_[slot] = system.get();
    const std::uint64_t serial = ++subsystemSerial_;
    // Inserts before the first entry that does not run before the new one. The new serial is the
    // highest so far, so with ranks 10, 10, 20 another 10 goes in at index 2.
    auto at = std::find_if(subsystems_.begin(), subsystems_.end(),
                           [&](const SubsystemEntry& e) { return !e.RunsBefore(rank, serial); });
    subsystems_.insert(at, SubsystemEntry{rank, serial, slot, std::move(system)});
}

void Engine::RefuseLateSubsystem(const char* typeName) {
    // A reference to nothing cannot be returned, and a subsystem made now would outlive the
    // engine's other parts; stop where the fault is.
    LogLine(LogLevel::Error) << "subsystem " << typeName << " asked for during engine teardown (use Find)";
    std::abort();
}

template <typename Hook>
void Engine::RunHooks(Hook hook) {
    for (std::size_t i = 0; i < subsystems_.size();) {
        const std::size_t count = subsystems_.size();
        // Rank and serial are copied before the call, because a subsystem made inside the hook may
        // shift or reallocate the vector.
        const int rank = subsystems_[i].rank;
        const std::uint64_t serial = subsystems_[i].serial;
        hook(*subsystems_[i].system);
        if (subsystems_.size() == count) {
            ++i;
            continue;
        }
        // The hook made a subsystem: go on after the one that ran, wherever it now stands.
        i = 0;
        while (i < subsystems_.size() && !(subsystems_[i].rank == rank && subsystems_[i].serial == serial)) ++i;
        // If the hook at index 1 made a subsystem that sorts earlier, the one that ran now stands
        // at 2 and the pass goes on at 3; a plain step to 2 would run it twice.
        ++i;
    }
}

std::size_t Engine::NextTypeSlot() noexcept {
    // Shared by all engines and by both subsystem and instance types, so a type keeps its slot for
    // the whole process.
    static std::atomic<std::size_t> next{0};
    return next++;
}

// ---- lifecycle -------------------------------------------------------------------------

void Engine::Wake(Component& c) {
    if (c.destroyed_ || !c.gameObject_ || !c.gameObject_->activeInHierarchy_) return;
    if (!c.awoken_) {
        // Set before the call, so a nested Wake cannot run Awake again and StartRoutine accepts
        // routines started from Awake.
        c.awoken_ = true;
        c.Awake();
    }
    // Comes after Awake, so OnEnable follows it, and a behaviour that disables itself in Awake
    // gets no OnEnable.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) RefreshBehaviour(*b);
}

void Engine::EndBuild() {
    // With two builds open, the first call brings the depth to 1 and returns; the second reaches 0
    // and wakes everything queued.
    if (--buildDepth_ > 0) return;
    // Wake in creation order; waking may queue more (objects made in Awake).
    for (std::size_t i = 0; i < pendingActivation_.size(); ++i)
        if (Component* c = pendingActivation_[i].Get()) Wake(*c);
    pendingActivation_.clear();
}

void Engine::RefreshBehaviour(Behaviour& b) {
    const GameObject* go = b.gameObject_;
    const bool shouldLive = b.enabled_ && b.awoken_ && !b.destroyed_ && go && go->activeInHierarchy_ && !go->destroyed_;
    // Acting on changes alone keeps OnEnable and OnDisable alternating, however often this is
    // called.
    if (shouldLive == b.live_) return;
    // Set before the hooks, so a hook that enables or disables the same behaviour compares against
    // the new state.
    b.live_ = shouldLive;
    if (shouldLive) {
        // Enlisted before OnEnable, so that if the hook disables the behaviour again, Unlist finds
        // its entries.
        Enlist(b);
        b.OnEnable();
    } else {
        Unlist(b);
        // Stops routines but leaves delayed calls, which go on while the behaviour is inactive.
        scheduler_->StopAll(&b);
        b.OnDisable();
    }
}

void Engine::Enlist(Behaviour& b) {
    if (b.wantsUpdate_) {
        // The index lets Unlist clear the entry without a search; -1 means not in the list.
        b.updateIndex_ = static_cast<int>(updateList_.size());
        updateList_.push_back(&b);
    }
    if (b.wantsLateUpdate_) {
        b.lateUpdateIndex_ = static_cast<int>(lateUpdateList_.size());
        lateUpdateList_.push_back(&b);
    }
    // Switching off and on before Start queues the behaviour twice; RunStarts checks started_, so
    // Start still runs once.
    if (!b.started_) startQueue_.emplace_back(&b);
}

void Engine::Unlist(Behaviour& b) {
    if (b.updateIndex_ >= 0) {
        // Nulled rather than erased, because a pass may be walking the list by index and other
        // behaviours' stored indices must stay right.
        updateList_[b.updateIndex_] = nullptr;
        b.updateIndex_ = -1;
        needsCompact_ = true;
    }
    if (b.lateUpdateIndex_ >= 0) {
        lateUpdateList_[b.lateUpdateIndex_] = nullptr;
        b.lateUpdateIndex_ = -1;
        needsCompact_ = true;
    }
}

void Engine::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Closing holes moves entries, so each index is rewritten: in {A, null, B}, B goes from 2 to
    // 1. This must not run inside a pass over the lists.
    std::erase(updateList_, nullptr);
    std::erase(lateUpdateList_, nullptr);
    for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = static_cast<int>(i);
    for (std::size_t i = 0; i < lateUpdateList_.size(); ++i)
        lateUpdateList_[i]->lateUpdateIndex_ = static_cast<int>(i);
}

std::vector<Behaviour*> Engine::GetRunOrder(Pass pass) const {
    std::vector<Behaviour*> out;
    if (pass == Pass::Start) {
        for (const Handle<Behaviour>& h : startQueue_)
            if (Behaviour* b = h.Get(); b && b->live_ && !b->started_) out.push_back(b);
        return out;
    }
    for (Behaviour* b : pass == Pass::Update ? updateList_ : lateUpdateList_)
        if (b) out.push_back(b);
    return out;
}

// ---- the frame -------------------------------------------------------------------------

void Engine::RunStarts() {
    // Behaviours enabled while these Starts run wait for the next frame.
    std::vector<Handle<Behaviour>>& queue = startScratch_;  // kept between frames: no allocation
    // The swap gives this pass a fixed queue, while Enlist fills the other one for the next frame.
    queue.swap(startQueue_);
    for (auto& h : queue) {
        Behaviour* b = h.Get();
        // An entry that is gone or no longer live is dropped; enabling it later queues it again,
        // since started_ is still false.
        if (b && b->live_ && !b->started_) {
            // Set before Start, so a behaviour that disables and re-enables itself there is not
            // queued a second time.
            b->started_ = true;
            b->Start();
        }
    }
    queue.clear();
}

void Engine::RunUpdates() {
    // Behaviours enabled during the pass are appended and first updated next frame.
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        // A behaviour enabled during this frame's Starts is already within n, but its own Start
        // waits for the next frame; started_ holds its Update back until then.
        if (b && b->started_) b->Update();
    }
}

void Engine::RunLateUpdates() {
    // Read after the Update pass, so a started behaviour re-enabled there gets LateUpdate this
    // frame, while a new one fails the started_ check.
    const std::size_t n = lateUpdateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = lateUpdateList_[i];
        if (b && b->started_) b->LateUpdate();
    }
}

void Engine::Frame(double realDelta) {
    inFrame_ = true;
    // Comes first because everything below, the scheduler included, works from this frame's times.
    clock_.BeginFrame(realDelta);
    scenes_->AdvanceLoads(realDelta);
    RunHooks([](Subsystem& s) { s.OnInput(); });
    RunStarts();
    RunUpdates();
    scheduler_->Run(clock_.GetFrameCount(), clock_.GetGameTime(), clock_.GetRealTime());  // routines, delayed calls
    RunHooks([](Subsystem& s) { s.OnTweens(); });
    RunLateUpdates();
    RunHooks([](Subsystem& s) { s.OnPhysics(); });
    ApplyDestroys();
    Compact();
    scenes_->ApplyPendingSwitch();
    // The scene switch unlists the old scene's behaviours and leaves new holes, so a second pass
    // is needed before the next frame.
    Compact();
    RunHooks([](Subsystem& s) { s.OnEndFrame(); });
    prefs_->CommitFrame();
    inFrame_ = false;
}

// ---- destroy ---------------------------------------------------------------------------

void Engine::Destroy(GameObject* object) {
    // A child marked through its parent is not queued again; it goes with the parent.
    if (!object || object->destroyed_) return;
    pendingDestroyObjects_.emplace_back(object);
    // Mark the subtree now so lookups skip it for the rest of the frame.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // live_ is left alone, so behaviours already running keep their Update and LateUpdate
        // until ApplyDestroys.
        go->destroyed_ = true;
        for (Transform* c : go->GetTransform()->GetChildren()) stack.push_back(c->GetGameObject());
    }
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    // The component stays attached and live for now; ApplyDestroys disables and frees it.
    pendingDestroyComponents_.emplace_back(component);
}

void Engine::ApplyDestroys() {
    // OnDestroy may destroy more: loop until nothing is pending.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Handle<Component>> components;
        // Taking the list out leaves an empty one for whatever the hooks below destroy, and the
        // outer loop picks that up.
        components.swap(pendingDestroyComponents_);
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c) continue;
            GameObject* go = c->gameObject_;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                // Comes before RefreshBehaviour, which would otherwise stop the routines without
                // the OwnerGone status.
                scheduler_->StopAll(b, RoutineStatus::OwnerGone);
                scheduler_->CancelAllInvokes(b);
                // destroyed_ is already set, so a live behaviour is unlisted here and gets
                // OnDisable before OnDestroy.
                RefreshBehaviour(*b);
            }
            // A component that never woke gets no OnDestroy.
            if (c->awoken_) c->OnDestroy();
            auto& list = go->components_;
            // Searched after OnDestroy, since the hook may have changed the list; the erase frees
            // the component.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(pendingDestroyObjects_);
        for (auto& h : objects)
            if (GameObject* go = h.Get()) DestroyNow(go);
    }
}

void Engine::DestroyNow(GameObject* root) {
    // Collect the subtree, parents before children. The marks keep it as collected while
    // the hooks below run: a marked object cannot be re-parented, nor anything put under it.
    std::vector<GameObject*> order{root};
    // The vector grows while it is read, which gives level order: a root with children A and B,
    // and A1 under A, yields root, A, B, A1.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->destroyed_ = true;
        for (Transform* c : order[i]->GetTransform()->GetChildren()) order.push_back(c->GetGameObject());
    }
    // The whole subtree is disabled before any OnDestroy below runs. The object's mark is enough
    // for RefreshBehaviour to turn a behaviour off.
    for (GameObject* go : order) {
        for (std::size_t i = 0; i < go->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) {
                scheduler_->StopAll(b, RoutineStatus::OwnerGone);
                scheduler_->CancelAllInvokes(b);
                RefreshBehaviour(*b);
            }
    }
    for (GameObject* go : order)
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    Transform* t = root->GetTransform();
    // A surviving parent must drop its pointer to the root before the memory goes.
    if (t->GetParent()) {
        auto& siblings = t->GetParent()->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->parent_ = nullptr;
    }
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(order.size());
    // Every object leaves its scene before the first one is freed, so scene lookups made by a
    // destructor find none of them.
    for (GameObject* go : order) owned.push_back(go->scene_->Release(go));
    while (!owned.empty()) owned.pop_back();  // children first
}

void Engine::DestroySceneObjects(Scene& scene) {
    // Runs while the scene's objects are still whole, so subsystems can let go of them first.
    RunHooks([&scene](Subsystem& s) { s.OnSceneUnloading(scene); });
    // Hooks of the dying objects may make new objects in this scene, or move a root into
    // another scene; go on until the scene holds nothing, so everything it frees has been
    // destroyed properly (no behaviour left in the update lists).
    std::vector<Handle<GameObject>> roots;
    while (!scene.GetRoots().empty()) {
        // A copy in handles, because DestroyNow changes the root list and its hooks may free or
        // move other roots.
        roots.assign(scene.GetRoots().begin(), scene.GetRoots().end());
        for (const Handle<GameObject>& h : roots)
            if (GameObject* go = h.Get(); go && go->scene_ == &scene && !go->GetTransform()->GetParent()) DestroyNow(go);
    }
}

// ---- copies and lookups ----------------------------------------------------------------

GameObject* Engine::CloneInto(GameObject* original, Scene& scene, Transform* parent) {
    // Expects an open build, as in Instantiate, so no copied component wakes before its fields,
    // siblings and children are in place.
    GameObject* copy = scene.CreateGameObject(original->GetName(), parent);
    copy->SetTag(original->GetTag());
    copy->SetLayer(original->GetLayer());
    copy->SetActive(original->IsActiveSelf());
    Transform* t = copy->GetTransform();
    const Transform* o = original->GetTransform();
    t->SetLocalPosition(o->GetLocalPosition());
    t->SetLocalRotation(o->GetLocalRotation());
    t->SetLocalScale(o->GetLocalScale());
    for (auto& c : original->components_) {
        if (c->destroyed_) continue;
        if (!c->cloner_) {
            LogLine(LogLevel::Warning) << "copy of \"" << original->GetName() << "\" skips a component that cannot be copied";
            continue;
        }
        std::unique_ptr<Component> clone = c->cloner_(*c);
        // The component copy constructor leaves these two null; without them the copy could not be
        // cloned in turn and would lose its recorded type.
        clone->cloner_ = c->cloner_;
        clone->exactType_ = c->exactType_;
        copy->Attach(std::move(clone));
    }
    // Children are copied under the new transform, keeping their local placement and order.
    for (Transform* child : o->GetChildren())
        if (!child->GetGameObject()->destroyed_) CloneInto(child->GetGameObject(), scene, t);
    return copy;
}

GameObject* Engine::Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    // The copy joins its parent's scene, else the active one, else the persistent one.
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : scenes_->GetActiveScene();
    if (!scene) scene = &scenes_->GetPersistentScene();
    // Closes on return, so Awake sees the final name and position set below.
    BuildScope build(*this);
    GameObject* copy = CloneInto(original, *scene, parent);
    copy->SetName(original->GetName() + "(Clone)");
    // Local values were copied, which under no parent would change the place: an original at local
    // x 1 under a parent at 5 stands at 6, and its copy would land at 1. With a parent given, the
    // local values are kept relative to it.
    if (!parent) {
        copy->GetTransform()->SetPosition(original->GetTransform()->GetPosition());
        copy->GetTransform()->SetRotation(original->GetTransform()->GetRotation());
    }
    return copy;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Given a child, this moves the whole tree it belongs to, since a scene change acts on roots.
    GameObject* root = object->GetTransform()->GetRoot()->GetGameObject();
    Scene& to = scenes_->GetPersistentScene();
    if (root->scene_ != &to) Scene::MoveSubtree(*root, to);
}

GameObject* Engine::Find(std::string_view path, bool includeInactive) const {
    // Path matches in both scenes come before any deeper match by bare name, and the active scene
    // comes before the persistent one at each step.
    if (Scene* active = scenes_->GetActiveScene())
        if (auto* go = active->Find(path, includeInactive)) return go;
    if (auto* go = scenes_->GetPersistentScene().Find(path, includeInactive)) return go;
    // A bare name also finds objects below the roots.
    if (path.find('/') != std::string_view::npos) return nullptr;
    if (Scene* active = scenes_->GetActiveScene())
        if (auto* go = active->FindAnywhere(path, includeInactive)) return go;
    return scenes_->GetPersistentScene().FindAnywhere(path, includeInactive);
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    // Active scene first, so FindWithTag prefers an object there over a persistent one.
    if (Scene* active = scenes_->GetActiveScene()) active->FindWithTag(tag, out);
    scenes_->GetPersistentScene().FindWithTag(tag, out);
    return out;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    if (Scene* active = scenes_->GetActiveScene()) active->ForEach(fn);
    scenes_->GetPersistentScene().ForEach(fn);
}

void Engine::RaiseApplicationPause(bool paused) {
    // Gathered before any hook runs, since hooks may create or destroy objects during the walk;
    // one destroyed meanwhile reads null and is skipped.
    std::vector<Handle<Behaviour>> live;
    ForEachObject([&](GameObject& go) {
        for (auto& c : go.components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live_) live.emplace_back(b);
    });
    for (auto& h : live)
        if (Behaviour* b = h.Get()) b->OnApplicationPause(paused);
    // Follows the hooks, so what they write to the preferences is there by then; a resume makes no
    // checkpoint.
    if (paused) prefs_->Checkpoint();
}

void Engine::RaiseApplicationQuit() {
    std::vector<Handle<Behaviour>> live;
    ForEachObject([&](GameObject& go) {
        for (auto& c : go.components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live_) live.emplace_back(b);
    });
    for (auto& h : live)
        if (Behaviour* b = h.Get()) b->OnApplicationQuit();
    // After the quit hooks for the same reason, and this time in every case.
    prefs_->Checkpoint();
}

}  // namespace engine
