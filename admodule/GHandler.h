#pragma once
#include "admodule/TimerService.h"

#include <functional>

namespace bulwark::ads {

/// The module's one way to wait.
class GHandler {
public:
    GHandler() = delete;
    /// After `timeDelay` ms of the engine's real time the timer thread queues `action` for
    /// the main thread (`Handler`); nothing else runs on that thread. The answer can stop it:
    /// a stopped timer's action never runs, also when it fired and waits in the queue.
    /// Outside a started module (no engine) the timer is empty and never fires.
    static ModuleTimer WaitForMillSeconds(long long timeDelay, std::function<void()> action);
};

}  // namespace bulwark::ads
