/*
 * Stores a tween as three numbers, manager serial, slot and generation, and looks it up again
 * through the current engine's manager when used, so no pointer is held that could dangle.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

TweenManager* CurrentManager() noexcept {
    Engine* engine = Engine::Current();
    return engine ? engine->Find<TweenManager>() : nullptr;
}

}  // namespace

TweenHandle::TweenHandle(const Tween& tween) noexcept {
    // A tween that no manager has adopted leaves the handle null, with slot 0.
    if (!tween.manager_) return;
    manager_ = tween.manager_->serial_;
    slot_ = tween.slot_;
    generation_ = tween.generation_;
}

Tween* TweenHandle::Get() const noexcept {
    if (IsNull()) return nullptr;
    TweenManager* m = CurrentManager();
    return m ? m->Resolve(*this) : nullptr;
}

bool TweenHandle::IsActive() const noexcept {
    const Tween* t = Get();
    return t && t->IsActive();
}

void TweenHandle::Kill(bool complete) const {
    if (IsNull()) return;
    if (TweenManager* m = CurrentManager()) m->Kill(*this, complete);
}

}  // namespace engine
