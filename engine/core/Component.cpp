/*
 * Turns calls made on a behaviour into work for the current engine: enable changes go to its
 * live-state refresh, routines and delayed calls to its scheduler. Requests pass the behaviour
 * itself as owner, except a stop by handle, so the engine can later stop everything that owner
 * has. With no current engine the requests do nothing and the queries answer false.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Passes on the Object part alone: a clone starts with no game object, not awake and not
// destroyed, so it gets its own Awake.
Component::Component(const Component& other) : Object(other) {}

Transform* Component::GetTransform() const noexcept { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

// Leaves out live_, started_ and the list indices, so the copy is enlisted and started on its own.
Behaviour::Behaviour(const Behaviour& other)
    : Component(other), enabled_(other.enabled_), wantsUpdate_(other.wantsUpdate_),
      wantsLateUpdate_(other.wantsLateUpdate_), pointerHooks_(other.pointerHooks_) {}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Reads the new enabled_, so it must follow the assignment; OnEnable or OnDisable may run
    // before this returns.
    if (auto* e = Engine::Current()) e->RefreshBehaviour(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    auto* e = Engine::Current();
    // An inactive or disabled behaviour cannot run routines; Awake may start them (the
    // behaviour goes live right after it).
    const bool starting = enabled_ && IsAwake() && GetGameObject() && GetGameObject()->IsActiveInHierarchy();
    if (!e || !(live_ || starting)) return {};
    return e->GetScheduler().Start(this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (auto* e = Engine::Current()) e->GetScheduler().Stop(handle);
}

void Behaviour::StopRoutine(std::string_view name) {
    if (auto* e = Engine::Current()) e->GetScheduler().StopByName(this, name);
}

void Behaviour::StopAllRoutines() {
    if (auto* e = Engine::Current()) e->GetScheduler().StopAll(this);
}

void Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    // The due time is absolute: delay 2 at game time 10 gives 12. Interval 0.0 marks a single
    // call.
    if (auto* e = Engine::Current())
        e->GetScheduler().Invoke(this, std::move(name), Time::GameTime() + delaySeconds, 0.0, std::move(fn));
}

// An interval of zero or less becomes 1e-6, which keeps the call distinct from the 0.0 that Invoke
// passes.
void Behaviour::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> fn) {
    if (auto* e = Engine::Current())
        e->GetScheduler().Invoke(this, std::move(name), Time::GameTime() + delaySeconds,
                                 intervalSeconds > 0.0f ? intervalSeconds : 1e-6, std::move(fn));
}

void Behaviour::CancelInvoke(std::string_view name) {
    if (auto* e = Engine::Current()) e->GetScheduler().CancelInvoke(this, name);
}

void Behaviour::CancelInvoke() {
    if (auto* e = Engine::Current()) e->GetScheduler().CancelAllInvokes(this);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    auto* e = Engine::Current();
    return e && e->GetScheduler().IsInvoking(this, name);
}

bool Behaviour::IsInvoking() const {
    auto* e = Engine::Current();
    return e && e->GetScheduler().IsInvoking(this);
}

}  // namespace engine
