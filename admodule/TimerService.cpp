/*
 * Fires due timers on a worker thread in step with the main thread, and queues actions between
 * threads. AdvanceTo raises requested_ and sleeps; Run fires what is due, sets completed_ and
 * wakes it. One mutex guards the timer map and these counters.
 */
#include "admodule/TimerService.h"

#include "admodule/AdModuleState.h"

namespace bulwark::ads {

void ModuleTimer::Stop() {
    if (!state_) return;
    state_->stopped = true;
    // Harmless for a timer that has fired or was never entered: its key is no longer in the map,
    // or is still the zero key, and serials start at 1.
    if (AdModuleState* s = AdModuleState::Find()) s->timers.Stop(*state_);
}

std::shared_ptr<TimerState> TimerService::Start(double due, std::function<void()> onFire) {
    auto state = std::make_shared<TimerState>();
    state->onFire = std::move(onFire);
    std::lock_guard lock(mutex_);
    if (stop_) {
        state->stopped = true;
        return state;
    }
    // The serial keeps timers with the same due time apart and fires them in the order they were
    // started.
    state->key = {due, nextSerial_++};
    timers_.emplace(state->key, state);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    return state;
}

void TimerService::Stop(TimerState& state) {
    std::lock_guard lock(mutex_);
    timers_.erase(state.key);
}

void TimerService::AdvanceTo(double now) {
    std::unique_lock lock(mutex_);
    if (stop_ || timers_.empty() || timers_.begin()->first.first > now) return;
    target_ = now;
    const std::uint64_t ticket = ++requested_;
    wake_.notify_one();
    // Waiting releases the mutex so the worker can run. An onFire that itself waits for the main
    // thread would therefore hang both.
    done_.wait(lock, [&] { return completed_ >= ticket || stop_; });
}

void TimerService::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || requested_ != completed_; });
        if (stop_) break;
        const std::uint64_t ticket = requested_;
        while (!timers_.empty() && timers_.begin()->first.first <= target_) {
            auto state = timers_.begin()->second;
            timers_.erase(timers_.begin());
            if (state->stopped) continue;
            state->fired = true;
            // Unlocked so that onFire may start or stop timers. The loop rereads the first entry
            // afterwards, so a new timer already due fires in the same pass.
            lock.unlock();
            if (state->onFire) state->onFire();
            lock.lock();
        }
        completed_ = ticket;
        done_.notify_all();
    }
    done_.notify_all();
}

void TimerService::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        timers_.clear();
    }
    wake_.notify_all();
    // Joined outside the lock, because Run needs the mutex to leave its wait.
    if (thread_.joinable()) thread_.join();
}

std::size_t TimerService::GetPendingCount() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

void MainThreadQueue::Push(Action action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

bool MainThreadQueue::TryPop(Action& out) {
    std::lock_guard lock(mutex_);
    if (actions_.empty()) return false;
    out = std::move(actions_.front());
    actions_.pop_front();
    return true;
}

std::size_t MainThreadQueue::Count() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

void MainThreadQueue::Clear() {
    // The dropped actions are destroyed after the lock is released, so a destructor that uses the
    // queue can't deadlock.
    std::deque<Action> gone;
    {
        std::lock_guard lock(mutex_);
        gone.swap(actions_);
    }
}

}  // namespace bulwark::ads
