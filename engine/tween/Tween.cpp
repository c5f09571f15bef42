#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Frame deltas of 1/60 s do not add up to round numbers exactly; without this slack a 0.5 s
// tween would end on frame 30 or 31 depending on rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

Tween::Tween(double duration) { SetDuration(duration); }

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease, const EaseParams& params) {
    ease_ = ease;
    easeParams_ = params;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? kInfiniteLoops : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (begun_) Log::Warning("tween: SetRelative after the tween began has no effect");
    else relative_ = relative;
    return *this;
}

Tween& Tween::From() {
    if (begun_) {
        Log::Warning("tween: From after the tween began has no effect");
        return *this;
    }
    if (!CheckTargets()) return *this;  // the target is gone: the tween dies at its first step
    if (!MakeFrom()) Log::Warning("tween: From is only for value tweens");
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (manager_) manager_->Unindex(GetRoot());
    target_ = Handle<Object>(target);
    hasTarget_ = target != nullptr;
    targetObject_.Reset();
    if (auto* go = dynamic_cast<GameObject*>(target)) targetObject_ = Handle<GameObject>(go);
    else if (auto* c = dynamic_cast<Component*>(target)) targetObject_ = Handle<GameObject>(c->GetGameObject());
    if (manager_) manager_->Index(GetRoot());
    return *this;
}

bool Tween::IsActive() const noexcept {
    const Tween* root = this;
    while (root->parent_) root = root->parent_;
    return root->state_ == TweenState::Waiting || root->state_ == TweenState::Playing;
}

Tween& Tween::GetRoot() noexcept {
    Tween* root = this;
    while (root->parent_) root = root->parent_;
    return *root;
}

double Tween::GetTotalDuration() const noexcept {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * loops_;
}

bool Tween::CheckTargets() {
    liveTarget_ = nullptr;
    if (!hasTarget_) return true;
    Object* target = target_.Get();
    if (!target) return false;
    // A destroy takes effect at the end of the frame; the tween stops as soon as it is asked.
    if (!targetObject_.GetId().IsNull()) {
        GameObject* go = targetObject_.Get();
        if (!go || go->IsDestroyed()) return false;
    }
    liveTarget_ = target;
    return true;
}

void Tween::CollectKeys(std::vector<std::uint64_t>& out) const {
    if (hasTarget_) out.push_back(TweenManager::KeyOf(target_.GetId()));
}

Tween::Position Tween::Locate(double since) const noexcept {
    Position p;
    if (duration_ <= 0.0) {
        // A zero-length tween is at its end at once (an endless one counts as one play).
        p.play = loops_ > 0 ? loops_ - 1 : 0;
        p.fraction = 1.0;
        p.t = EdgeOf(p.play, true);
        p.finished = true;
        return p;
    }
    const double plays = (since + kTimeSlack) / duration_;
    p.play = static_cast<std::int64_t>(std::floor(plays));
    if (loops_ > 0 && p.play >= loops_) {
        p.play = loops_ - 1;
        p.fraction = 1.0;
        p.finished = true;
    } else {
        const double within = (since - static_cast<double>(p.play) * duration_) / duration_;
        p.fraction = std::clamp(within, 0.0, 1.0);
    }
    const bool backwards = loopType_ == LoopType::Yoyo && (p.play % 2) == 1;
    p.t = backwards ? 1.0 - p.fraction : p.fraction;
    return p;
}

double Tween::EdgeOf(std::int64_t play, bool end) const noexcept {
    const bool backwards = loopType_ == LoopType::Yoyo && (play % 2) == 1;
    return (end != backwards) ? 1.0 : 0.0;
}

bool Tween::IsFinishedAt(double time) const noexcept {
    if (loops_ < 0) return false;
    return time + kTimeSlack >= GetTotalDuration();
}

bool Tween::Seek(double time) {
    const double old = time_;
    const bool wasBegun = begun_;
    const bool wasFinished = wasBegun && IsFinishedAt(old);
    time_ = time;
    if (time + kTimeSlack < delay_) {
        // Only a sequence rewinding past this tween's start gets here after it began.
        if (begun_) {
            Apply(EdgeOf(0, false));
            if (state_ == TweenState::Completed) state_ = TweenState::Playing;
        }
        return false;
    }
    if (!begun_) {
        begun_ = true;
        state_ = TweenState::Playing;
        Begin();
        if (onStart_) onStart_();
        if (!IsActive()) return false;
    }
    const Position now = Locate(std::max(0.0, time - delay_));
    if (wasBegun && old + kTimeSlack >= delay_) {
        const Position was = Locate(std::max(0.0, old - delay_));
        if (was.play != now.play) {
            // Close the play we left, so a sequence runs the rest of its children and
            // callbacks, then (for a restart) rewind to where the new play starts.
            const bool forwards = now.play > was.play;
            Apply(EdgeOf(was.play, forwards));
            if (loopType_ == LoopType::Restart && IsActive()) Apply(EdgeOf(now.play, !forwards));
            if (!IsActive()) return false;
        }
    }
    Apply(now.t);
    if (onUpdate_ && IsActive()) onUpdate_(static_cast<float>(now.fraction));
    if (now.finished) return !wasFinished;
    // A sequence playing backwards (yoyo) brings a finished child back into play.
    if (parent_ && state_ == TweenState::Completed) state_ = TweenState::Playing;
    return false;
}

void Tween::Step(double dt) {
    if (!IsActive()) return;
    const bool reached = Seek(time_ + dt);
    if (reached && state_ == TweenState::Playing) FireComplete();
}

void Tween::Complete() {
    if (!IsActive()) return;
    if (loops_ < 0) {
        // An endless tween ends where its current play ends.
        if (!begun_) Seek(delay_);
        if (!IsActive()) return;
        const Position now = Locate(std::max(0.0, time_ - delay_));
        Apply(EdgeOf(now.play, true));
        if (onUpdate_ && IsActive()) onUpdate_(1.0f);
    } else {
        Seek(GetTotalDuration());
    }
    if (state_ == TweenState::Playing || state_ == TweenState::Waiting) FireComplete();
}

void Tween::FireComplete() {
    state_ = TweenState::Completed;
    if (onComplete_) {
        // The callback may start tweens, which can reallocate nothing we hold, and may kill
        // this one, which only marks it: the slot is freed after the pass.
        auto fn = onComplete_;
        fn();
    }
}

}  // namespace engine
