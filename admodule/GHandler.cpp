#include "admodule/GHandler.h"

#include "admodule/AdModuleState.h"
#include "engine/core/Engine.h"

namespace bulwark::ads {

ModuleTimer GHandler::WaitForMillSeconds(long long timeDelay, std::function<void()> action) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return {};
    const double due = engine::Engine::Current()->GetClock().GetRealTime() + static_cast<double>(timeDelay) / 1000.0;
    MainThreadQueue* queue = &s->queue;
    auto holder = std::make_shared<std::weak_ptr<TimerState>>();
    auto state = s->timers.Start(due, [queue, holder, action = std::move(action)]() mutable {
        if (!action) return;
        // The action moves into the queue, so nothing it holds ends on this thread. It is
        // checked again on the main thread: a stop between the fire and the queue's turn wins.
        queue->Push([weak = *holder, action = std::move(action)] {
            auto timer = weak.lock();
            if (timer && timer->stopped) return;
            action();
        });
    });
    *holder = state;
    return ModuleTimer(state);
}

}  // namespace bulwark::ads
