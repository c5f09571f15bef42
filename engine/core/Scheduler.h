#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

/// Runs routines and delayed calls. Each has an owning behaviour: routines end when the
/// owner is disabled, deactivated or destroyed; delayed calls end only with the owner.
/// Starts and stops made while a pass runs take effect safely (entries are swept after it).
/// Entries are found by owner without a scan, so stopping one owner's entries costs only
/// that owner's count.
class Scheduler {
public:
    ~Scheduler();

    RoutineHandle Start(Behaviour* owner, Routine routine, std::string name);
    void Stop(const RoutineHandle& handle);
    void StopByName(const Behaviour* owner, std::string_view name);
    /// Ends every routine of `owner` with `status` (Stopped, or OwnerGone).
    void StopAll(const Behaviour* owner, RoutineStatus status = RoutineStatus::Stopped);

    void Invoke(Behaviour* owner, std::string name, double at, double interval, std::function<void()> fn);
    void CancelInvoke(const Behaviour* owner, std::string_view name);
    void CancelAllInvokes(const Behaviour* owner);
    [[nodiscard]] bool IsInvoking(const Behaviour* owner, std::string_view name) const;
    [[nodiscard]] bool IsInvoking(const Behaviour* owner) const;

    /// One pass: routines whose wait is over resume, delayed calls that are due run.
    void Run(std::uint64_t frame, double gameTime, double realTime);

    /// Routines started and not ended.
    [[nodiscard]] std::size_t GetRoutineCount() const noexcept { return routines_.order.size() - routines_.dead; }

private:
    struct RoutineEntry {
        Handle<Behaviour> owner;
        Routine::Handle coroutine;
        std::string name;
        RoutineHandle handle;
        bool dead = false;
    };
    struct InvokeEntry {
        Handle<Behaviour> owner;
        std::string name;
        double at = 0.0;
        double interval = 0.0;  ///< <= 0: once
        std::function<void()> fn;
        bool dead = false;
    };

    /// Entries in start order, each also listed under its owner (by the owner's id slot).
    /// Slots of swept entries are reused; an entry keeps its slot while it lives.
    template <typename Entry>
    struct Table {
        std::vector<Entry> slots;
        std::vector<std::uint32_t> freeSlots;
        std::vector<std::uint32_t> order;                 ///< live and not yet swept entries
        std::vector<std::vector<std::uint32_t>> byOwner;  ///< indexed by ObjectId::index
        std::size_t dead = 0;                             ///< dead entries still in `order`

        std::uint32_t Add(Entry entry);
        /// The owner's list; it may also hold entries of an earlier object in the same id slot.
        [[nodiscard]] const std::vector<std::uint32_t>* OwnedBy(ObjectId owner) const;
        /// Drops dead entries from `order` and the owner lists, and frees their slots.
        void Sweep();
    };

    void End(std::uint32_t slot, RoutineStatus status);
    void Kill(InvokeEntry& e);
    void DestroyLingeringFrames();
    void Sweep();

    Table<RoutineEntry> routines_;
    Table<InvokeEntry> invokes_;
    std::vector<std::uint32_t> lingering_;  ///< routines ended while running; frames to destroy
    std::uint64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine
