/*
 * Suspends coroutines on a wait and resumes them once it is over. Each `await_suspend` writes a
 * wait record into the coroutine's promise; `Step` later tests that record against the clocks it
 * is given and resumes the coroutine. A routine that awaits another keeps the child's handle in
 * its record, so stepping the outermost routine walks down to the innermost.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

// Rethrows to learn the type, then logs and swallows it. The coroutine goes on to its final
// suspend, so a routine that threw counts as done and a parent waiting for it carries on.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine threw: ") + e.what());
    } catch (...) {
        Log::Error("routine threw an unknown exception");
    }
}

namespace {

void SetWait(Routine::Handle h, Routine::Wait::Kind kind, double until) {
    auto& w = h.promise().wait;
    w.kind = kind;
    w.until = until;
    w.setOnFrame = Time::FrameCount();
    w.predicate = nullptr;
}

}  // namespace

bool Routine::Step(Handle h, std::uint64_t frame, double gameTime, double realTime) {
    if (h.done()) return true;
    auto& w = h.promise().wait;
    if (w.kind == Wait::Kind::Child) {
        if (!Step(w.child, frame, gameTime, realTime)) return false;
        w.child.destroy();
        w.child = {};
    } else {
        // A wait set in frame 7 fails here for all of frame 7 and is first tested in frame 8, even
        // a wait of zero seconds.
        if (frame <= w.setOnFrame) return false;
        switch (w.kind) {
            case Wait::Kind::NextFrame: break;
            case Wait::Kind::GameTime:
                if (gameTime < w.until) return false;
                break;
            case Wait::Kind::RealTime:
                if (realTime < w.until) return false;
                break;
            case Wait::Kind::Until:
                if (w.predicate && !w.predicate()) return false;
                break;
            case Wait::Kind::Child: break;
        }
    }
    // A parent whose child has just finished gets here in the same step, so no frame is lost
    // between them.
    h.resume();
    return h.done();
}

bool Routine::ChildAwaiter::await_ready() noexcept {
    if (!child) return true;
    child.resume();  // a child runs at once until its first wait, as a started routine does
    if (child.done()) {
        child.destroy();
        child = {};
        return true;
    }
    return false;
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& w = parent.promise().wait;
    w.kind = Wait::Kind::Child;
    w.child = child;
    // The promise owns the child from here on; its destructor frees the child if the parent is
    // destroyed while waiting.
    child = {};
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::Wait::Kind::GameTime, Time::GameTime() + seconds);
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::Wait::Kind::RealTime, Time::RealTime() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::Wait::Kind::NextFrame, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, Routine::Wait::Kind::Until, 0.0);
    // Must follow `SetWait`, which clears the predicate.
    h.promise().wait.predicate = std::move(predicate);
}

}  // namespace engine
