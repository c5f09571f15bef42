#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// How a routine ended, or that it has not yet.
enum class RoutineStatus { Running, Completed, Stopped, OwnerGone };

/// A timed routine: a C++20 coroutine that waits with `co_await WaitSeconds(1.0f)` and the
/// like. Create one by calling a function returning `Routine`, and hand it to
/// `Behaviour::StartRoutine`; a routine can also `co_await` another routine, which then runs
/// to its end first.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What a suspended routine waits for.
    struct Wait {
        enum class Kind { NextFrame, GameTime, RealTime, Until, Child } kind = Kind::NextFrame;
        double until = 0.0;              ///< game or real time to resume at
        std::uint64_t setOnFrame = 0;    ///< a wait never ends in the frame it was set
        std::function<bool()> predicate;
        Handle child;                    ///< owned while waited on
    };

    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        ~promise_type() {
            if (wait.child) wait.child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    [[nodiscard]] Handle Release() noexcept { return std::exchange(handle_, {}); }

    /// Runs the routine once if its wait is over; returns true when it has finished.
    /// Used by the scheduler; `frame`, `gameTime` and `realTime` are the clock's now.
    static bool Step(Handle h, std::uint64_t frame, double gameTime, double realTime);

    struct ChildAwaiter {
        Handle child;
        bool await_ready() noexcept;
        void await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Waits `seconds` of game time (scaled; frozen while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (goes on while the time scale is 0).
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until `predicate` returns true (tested once a frame, from the next frame on).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Shared view of a started routine; stays valid after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    [[nodiscard]] RoutineStatus GetStatus() const noexcept {
        return state_ ? state_->status : RoutineStatus::Stopped;
    }
    [[nodiscard]] bool IsRunning() const noexcept { return GetStatus() == RoutineStatus::Running; }
    [[nodiscard]] bool IsNull() const noexcept { return !state_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

private:
    friend class Scheduler;
    struct State {
        RoutineStatus status = RoutineStatus::Running;
        std::uint64_t id = 0;
        std::uint32_t slot = 0;  ///< the scheduler's entry while running
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
