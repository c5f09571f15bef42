#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace bulwark::ads {

/// One timer's shared state: the timer thread fires it, the main thread may stop it.
struct TimerState {
    std::atomic<bool> stopped{false};
    std::atomic<bool> fired{false};
    std::pair<double, std::uint64_t> key;  ///< due time and serial, its place in the service
    std::function<void()> onFire;          ///< runs on the timer thread
};

/// A stoppable one-shot timer, as `GHandler.WaitForMillSeconds` answers it.
class ModuleTimer {
public:
    ModuleTimer() = default;
    explicit ModuleTimer(std::shared_ptr<TimerState> state) : state_(std::move(state)) {}
    /// The action never runs after this, even when the timer fired and its action waits in
    /// the queue. Nothing for an empty timer.
    void Stop();
    [[nodiscard]] bool IsSet() const noexcept { return state_ != nullptr; }
    [[nodiscard]] bool IsStopped() const noexcept { return state_ && state_->stopped; }
    [[nodiscard]] bool HasFired() const noexcept { return state_ && state_->fired; }

private:
    std::shared_ptr<TimerState> state_;
};

/// The module's timers on one worker thread. Time is the engine's real time, handed over by
/// the main thread once a frame (`AdvanceTo`): the thread then fires every timer that fell
/// due, in due order, and the main thread waits until it has. A headless run (virtual real
/// time) therefore fires the same timers in the same frames every time.
class TimerService {
public:
    TimerService() = default;
    ~TimerService() { Shutdown(); }
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    /// A timer due at real time `due` whose `onFire` runs on the timer thread.
    std::shared_ptr<TimerState> Start(double due, std::function<void()> onFire);
    /// Takes the timer out (it never fires afterwards).
    void Stop(TimerState& state);
    /// Main thread: fires, on the timer thread, every timer due at `now`; returns when done.
    void AdvanceTo(double now);
    /// Stops the thread and joins it; pending timers never fire.
    void Shutdown();
    [[nodiscard]] std::size_t GetPendingCount() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::map<std::pair<double, std::uint64_t>, std::shared_ptr<TimerState>> timers_;
    std::uint64_t nextSerial_ = 1;
    double target_ = 0.0;
    std::uint64_t requested_ = 0, completed_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

/// First in, first out actions for the main thread; any thread may push.
class MainThreadQueue {
public:
    using Action = std::function<void()>;
    void Push(Action action);
    /// Takes the oldest action; false when none waits.
    bool TryPop(Action& out);
    [[nodiscard]] std::size_t Count() const;
    /// Drops everything queued (the module is ending).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace bulwark::ads
