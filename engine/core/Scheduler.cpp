/*
 * Runs routines and delayed calls on behalf of their owners, one pass per `Run`. Both kinds live
 * in tables of reusable slots, where `order` gives the running order and `byOwner` finds an
 * owner's entries. Ending or cancelling marks an entry dead but leaves it in place; the sweep
 * after the pass takes it out, so positions stay valid while loops run. `running_` counts the
 * resumes and passes in progress, and while it is above zero `End` defers destroying coroutine
 * frames to `lingering_`.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

// ---- the table ---------------------------------------------------------------------------

template <typename Entry>
std::uint32_t Scheduler::Table<Entry>::Add(Entry entry) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
        slots[slot] = std::move(entry);
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back(std::move(entry));
    }
    // Running order is kept apart from slot numbers: an entry that reuses a low slot still runs
    // after those added before it.
    order.push_back(slot);
    // Lists are keyed by the index part of the id alone, so code that reads them also compares the
    // full id.
    const std::uint32_t ownerSlot = slots[slot].owner.GetId().index;
    if (ownerSlot >= byOwner.size()) byOwner.resize(ownerSlot + 1);
    byOwner[ownerSlot].push_back(slot);
    return slot;
}

template <typename Entry>
const std::vector<std::uint32_t>* Scheduler::Table<Entry>::OwnedBy(ObjectId owner) const {
    return owner.index < byOwner.size() ? &byOwner[owner.index] : nullptr;
}

template <typename Entry>
void Scheduler::Table<Entry>::Sweep() {
    if (dead == 0) return;
    std::size_t kept = 0;
    // Squeezes `order` in place and keeps its sequence: with 4, 1, 7 and slot 1 dead, it becomes
    // 4, 7 and slot 1 goes to the free list.
    for (const std::uint32_t slot : order) {
        Entry& e = slots[slot];
        if (!e.dead) {
            order[kept++] = slot;
            continue;
        }
        auto& mine = byOwner[e.owner.GetId().index];
        mine.erase(std::find(mine.begin(), mine.end(), slot));
        Entry spent;
        std::swap(e, spent);  // releases the name, the call and the shared handle state
        // The swap put a fresh entry here; marking it dead keeps the free slot from passing for a
        // live one until `Add` overwrites it.
        e.dead = true;
        freeSlots.push_back(slot);
    }
    order.resize(kept);
    dead = 0;
}

// ---- routines ----------------------------------------------------------------------------

Scheduler::~Scheduler() {
    // The size is read again on each turn because destroying a frame may start further routines,
    // which must be ended too.
    for (std::size_t i = 0; i < routines_.order.size(); ++i)
        if (!routines_.slots[routines_.order[i]].dead) End(routines_.order[i], RoutineStatus::OwnerGone);
    DestroyLingeringFrames();
}

RoutineHandle Scheduler::Start(Behaviour* owner, Routine routine, std::string name) {
    RoutineHandle handle;
    handle.state_ = std::make_shared<RoutineHandle::State>();
    handle.state_->id = nextId_++;
    Routine::Handle h = routine.Release();
    // An empty routine has nothing to run and counts as completed at once.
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
        // The entry shares its state with the returned handle, so the slot stored here is seen by
        // both. A routine that finished in its first run never gets a slot.
        handle.state_->slot = routines_.Add(RoutineEntry{Handle<Behaviour>(owner), h, std::move(name), handle});
    }
    // Only the outermost start does this; one made from inside a running routine or a pass leaves
    // it to the outer level.
    if (running_ == 0) DestroyLingeringFrames();
    return handle;
}

void Scheduler::End(std::uint32_t slot, RoutineStatus status) {
    RoutineEntry& e = routines_.slots[slot];
    // The first ending wins: a later one changes neither the status nor the dead count.
    if (e.dead) return;
    e.dead = true;
    ++routines_.dead;
    e.handle.state_->status = status;
    if (!e.coroutine) return;
    // Destroying a frame that is running right now would be fatal: a routine that stops
    // itself (or is stopped from a routine that runs) is destroyed once nothing runs.
    if (running_ > 0) {
        lingering_.push_back(slot);
        return;
    }
    const Routine::Handle frame = std::exchange(e.coroutine, {});
    frame.destroy();  // may run destructors that start routines: `e` is not touched again
}

void Scheduler::DestroyLingeringFrames() {
    // Each slot is popped and its handle cleared before the frame is destroyed, as destructors may
    // come back here or add to the list. That way no frame is destroyed twice.
    while (!lingering_.empty()) {
        const std::uint32_t slot = lingering_.back();
        lingering_.pop_back();
        if (const Routine::Handle frame = std::exchange(routines_.slots[slot].coroutine, {})) frame.destroy();
    }
}

void Scheduler::Stop(const RoutineHandle& handle) {
    if (!handle.state_ || handle.state_->status != RoutineStatus::Running) return;
    const std::uint32_t slot = handle.state_->slot;
    // Slots are reused, so the entry must hold this very state, not just sit at the same number.
    if (slot < routines_.slots.size() && routines_.slots[slot].handle.state_ == handle.state_)
        End(slot, RoutineStatus::Stopped);
}

void Scheduler::StopByName(const Behaviour* owner, std::string_view name) {
    if (!owner) return;
    const ObjectId id = owner->GetId();
    // By index, fetched again each time: ending a routine may start others.
    for (std::size_t k = 0;; ++k) {
        // `End` leaves the owner's list as it is, so `k` keeps its place. Routines started
        // meanwhile for this owner are appended, and the loop reaches them too.
        const auto* mine = routines_.OwnedBy(id);
        if (!mine || k >= mine->size()) return;
        const std::uint32_t slot = (*mine)[k];
        const RoutineEntry& e = routines_.slots[slot];
        if (!e.dead && e.owner.GetId() == id && e.name == name) End(slot, RoutineStatus::Stopped);
    }
}

// Works like `StopByName` without the name test; the caller picks the status that handles will
// report.
void Scheduler::StopAll(const Behaviour* owner, RoutineStatus status) {
    if (!owner) return;
    const ObjectId id = owner->GetId();
    for (std::size_t k = 0;; ++k) {
        const auto* mine = routines_.OwnedBy(id);
        if (!mine || k >= mine->size()) return;
        const std::uint32_t slot = (*mine)[k];
        const RoutineEntry& e = routines_.slots[slot];
        if (!e.dead && e.owner.GetId() == id) End(slot, status);
    }
}

// ---- delayed calls -----------------------------------------------------------------------

void Scheduler::Invoke(Behaviour* owner, std::string name, double at, double interval, std::function<void()> fn) {
    // `at` is compared with game time in `Run`. An interval of 0 or less makes a single call.
    invokes_.Add(InvokeEntry{Handle<Behaviour>(owner), std::move(name), at, interval, std::move(fn)});
}

// Runs no outside code and moves nothing, which is why the cancel loops can walk the owner's list
// directly, unlike the stop loops. The function object itself is released by the sweep.
void Scheduler::Kill(InvokeEntry& e) {
    if (e.dead) return;
    e.dead = true;
    ++invokes_.dead;
}

void Scheduler::CancelInvoke(const Behaviour* owner, std::string_view name) {
    if (!owner) return;
    const ObjectId id = owner->GetId();
    if (const auto* mine = invokes_.OwnedBy(id))
        for (const std::uint32_t slot : *mine) {
            InvokeEntry& e = invokes_.slots[slot];
            if (e.owner.GetId() == id && e.name == name) Kill(e);
        }
}

void Scheduler::CancelAllInvokes(const Behaviour* owner) {
    if (!owner) return;
    const ObjectId id = owner->GetId();
    if (const auto* mine = invokes_.OwnedBy(id))
        for (const std::uint32_t slot : *mine) {
            InvokeEntry& e = invokes_.slots[slot];
            if (e.owner.GetId() == id) Kill(e);
        }
}

bool Scheduler::IsInvoking(const Behaviour* owner, std::string_view name) const {
    if (!owner) return false;
    const ObjectId id = owner->GetId();
    const auto* mine = invokes_.OwnedBy(id);
    return mine && std::any_of(mine->begin(), mine->end(), [&](std::uint32_t slot) {
               const InvokeEntry& e = invokes_.slots[slot];
               // A single call is marked dead before its function runs, so from inside that
               // function it no longer counts as invoking; a repeating one does.
               return !e.dead && e.owner.GetId() == id && e.name == name;
           });
}

bool Scheduler::IsInvoking(const Behaviour* owner) const {
    if (!owner) return false;
    const ObjectId id = owner->GetId();
    const auto* mine = invokes_.OwnedBy(id);
    return mine && std::any_of(mine->begin(), mine->end(), [&](std::uint32_t slot) {
               const InvokeEntry& e = invokes_.slots[slot];
               return !e.dead && e.owner.GetId() == id;
           });
}

// ---- the pass ----------------------------------------------------------------------------

void Scheduler::Run(std::uint64_t frame, double gameTime, double realTime) {
    ++running_;
    // Entries added during the pass are left for the next one. A step or a call may add
    // entries and move the storage, so entries are looked up again after each.
    const std::size_t routineCount = routines_.order.size();
    // `order` only grows during the pass, so the indices below the count taken above stay good.
    for (std::size_t i = 0; i < routineCount; ++i) {
        const std::uint32_t slot = routines_.order[i];
        RoutineEntry& e = routines_.slots[slot];
        if (e.dead) continue;
        if (!e.owner) {
            End(slot, RoutineStatus::OwnerGone);
            continue;
        }
        const bool finished = Routine::Step(e.coroutine, frame, gameTime, realTime);
        // A routine stopped during its own step is already dead and keeps that status instead of
        // becoming `Completed`. `e` may dangle by now, hence the fresh lookup.
        if (finished && !routines_.slots[slot].dead) End(slot, RoutineStatus::Completed);
    }
    // Counted after the routine loop, so a call that a routine has just added is made in this same
    // pass if due; one added by another call waits for the next pass.
    const std::size_t invokeCount = invokes_.order.size();
    for (std::size_t i = 0; i < invokeCount; ++i) {
        InvokeEntry& e = invokes_.slots[invokes_.order[i]];
        if (e.dead) continue;
        if (!e.owner) {
            Kill(e);
            continue;
        }
        if (gameTime < e.at) continue;
        // Settled before the call, so the function can cancel its own repeats. The next time
        // builds on the planned one, not on now, and each pass makes at most one call per entry:
        // due at 2.0 with interval 0.5 and run at 3.2, it moves to 2.5 and catches up over the
        // next passes.
        if (e.interval > 0.0)
            e.at += e.interval;
        else
            Kill(e);
        auto fn = e.fn;  // the call may add invokes and move the storage
        fn();
    }
    --running_;
    Sweep();
}

void Scheduler::Sweep() {
    // Must come before the table sweeps: `lingering_` holds slot numbers, and a sweep empties dead
    // slots, losing the handles of frames still to be destroyed.
    DestroyLingeringFrames();
    routines_.Sweep();
    invokes_.Sweep();
}

}  // namespace engine
