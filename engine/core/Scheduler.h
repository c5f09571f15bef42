#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

/// Runs routines and delayed calls. Each has an owning behaviour: routines end when the
/// owner is disabled, deactivated or destroyed; delayed calls end only with the owner.
/// Starts and stops made while a pass runs take effect safely (entries are swept after it).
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

    [[nodiscard]] std::size_t GetRoutineCount() const noexcept { return routines_.size(); }

private:
    struct RoutineEntry {
        Handle<Behaviour> owner;
        const Behaviour* ownerKey;
        Routine::Handle coroutine;
        std::string name;
        RoutineHandle handle;
        bool dead = false;
    };
    struct InvokeEntry {
        Handle<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string name;
        double at;
        double interval;  ///< <= 0: once
        std::function<void()> fn;
        bool dead = false;
    };
    void End(RoutineEntry& e, RoutineStatus status);
    void Sweep();

    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    std::uint64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine
