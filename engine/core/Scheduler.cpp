#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        if (!e.dead) End(e, RoutineStatus::OwnerGone);
}

RoutineHandle Scheduler::Start(Behaviour* owner, Routine routine, std::string name) {
    RoutineHandle handle;
    handle.state_ = std::make_shared<RoutineHandle::State>();
    handle.state_->id = nextId_++;
    Routine::Handle h = routine.Release();
    if (!h) {
        handle.state_->status = RoutineStatus::Completed;
        return handle;
    }
    // A started routine runs at once until its first wait. While it runs, stops it asks for
    // only mark entries, as in a pass, so no running frame is destroyed under it.
    ++running_;
    h.resume();
    --running_;
    if (h.done()) {
        h.destroy();
        handle.state_->status = RoutineStatus::Completed;
    } else {
        routines_.push_back(RoutineEntry{Handle<Behaviour>(owner), owner, h, std::move(name), handle});
    }
    if (running_ == 0) Sweep();
    return handle;
}

void Scheduler::End(RoutineEntry& e, RoutineStatus status) {
    if (e.dead) return;
    e.dead = true;
    e.handle.state_->status = status;
    // Destroying a frame that is running right now would be fatal: a routine that stops
    // itself is only marked here and destroyed by the sweep once it has suspended.
    if (running_ == 0 && e.coroutine) {
        e.coroutine.destroy();
        e.coroutine = {};
    }
}

void Scheduler::Stop(const RoutineHandle& handle) {
    if (!handle.state_) return;
    for (auto& e : routines_)
        if (!e.dead && e.handle.state_ == handle.state_) End(e, RoutineStatus::Stopped);
}

void Scheduler::StopByName(const Behaviour* owner, std::string_view name) {
    for (auto& e : routines_)
        if (!e.dead && e.ownerKey == owner && e.name == name) End(e, RoutineStatus::Stopped);
}

void Scheduler::StopAll(const Behaviour* owner, RoutineStatus status) {
    for (auto& e : routines_)
        if (!e.dead && e.ownerKey == owner) End(e, status);
}

void Scheduler::Invoke(Behaviour* owner, std::string name, double at, double interval, std::function<void()> fn) {
    invokes_.push_back(InvokeEntry{Handle<Behaviour>(owner), owner, std::move(name), at, interval, std::move(fn)});
}

void Scheduler::CancelInvoke(const Behaviour* owner, std::string_view name) {
    for (auto& e : invokes_)
        if (e.ownerKey == owner && e.name == name) e.dead = true;
}

void Scheduler::CancelAllInvokes(const Behaviour* owner) {
    for (auto& e : invokes_)
        if (e.ownerKey == owner) e.dead = true;
}

bool Scheduler::IsInvoking(const Behaviour* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return !e.dead && e.ownerKey == owner && e.name == name; });
}

bool Scheduler::IsInvoking(const Behaviour* owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return !e.dead && e.ownerKey == owner; });
}

void Scheduler::Run(std::uint64_t frame, double gameTime, double realTime) {
    ++running_;
    // Entries added during the pass are left for the next one.
    const std::size_t routineCount = routines_.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        if (routines_[i].dead) continue;
        if (!routines_[i].owner) {
            End(routines_[i], RoutineStatus::OwnerGone);
            continue;
        }
        Routine::Handle h = routines_[i].coroutine;
        const bool finished = Routine::Step(h, frame, gameTime, realTime);
        // The vector may have grown (and moved) during the step; index again.
        if (finished && !routines_[i].dead) End(routines_[i], RoutineStatus::Completed);
    }
    const std::size_t invokeCount = invokes_.size();
    for (std::size_t i = 0; i < invokeCount; ++i) {
        if (invokes_[i].dead) continue;
        if (!invokes_[i].owner) {
            invokes_[i].dead = true;
            continue;
        }
        if (gameTime < invokes_[i].at) continue;
        if (invokes_[i].interval > 0.0)
            invokes_[i].at += invokes_[i].interval;
        else
            invokes_[i].dead = true;
        auto fn = invokes_[i].fn;  // the call may add invokes and move the vector
        fn();
    }
    --running_;
    Sweep();
}

void Scheduler::Sweep() {
    for (auto& e : routines_)
        if (e.dead && e.coroutine) {
            e.coroutine.destroy();
            e.coroutine = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

}  // namespace engine
