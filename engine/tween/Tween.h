#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class GameObject;
class Sequence;
class TweenManager;

/// How a looping tween begins each play after the first.
enum class LoopType {
    Restart,  ///< jump back to the start and play forwards again
    Yoyo,     ///< play backwards, then forwards, and so on
};

/// Where a tween stands. Waiting and Playing are active; the other two are final.
enum class TweenState {
    Waiting,    ///< made, not yet past its delay
    Playing,
    Completed,  ///< reached its end (or was killed with completion); its completion ran
    Killed,     ///< stopped before its end, by a kill or because its target was destroyed
};

/// One animation over time, owned by the `TweenManager`. Make tweens through `Tweens`
/// (DoMove, DoValue, ...) and set them up with the chainable setters in the same frame;
/// the first step happens in the tween pass of the next frame, which is also when the start
/// value is read. A `Tween&` is only good for that set-up: keep a `TweenHandle` across frames.
///
/// Time: `Step(dt)` does the bookkeeping (delay, loops, time mode) and `Apply(t)` sets the
/// value for the progress `t` of the current play (0 = start, 1 = end, before easing).
/// A tween with a target dies silently (no completion) once its target is destroyed.
class Tween {
public:
    static constexpr int kInfiniteLoops = -1;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// The curve that maps the play's progress to the value; `kDefaultEase` when not set.
    Tween& SetEase(Ease ease, const EaseParams& params = {});
    /// Seconds to wait before the first play (in the tween's own time mode).
    Tween& SetDelay(float seconds);
    /// `loops` is the total number of plays: 1 plays once, 2 twice; a negative value plays
    /// forever (`kInfiniteLoops`). 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// true: runs on real time and ignores the time scale; false (the default): game time.
    Tween& SetUpdate(bool ignoreTimeScale);
    /// The given end becomes an offset added to the value. Relative tweens add their change
    /// to whatever the value is at each step, so two of them on one value add up.
    Tween& SetRelative(bool relative = true);
    /// Plays from the given end to the value as it is now; the value jumps to that end at
    /// once. Call it after `SetRelative` when both are wanted. Value tweens only.
    Tween& From();
    /// Runs once, when the delay is over and the start value has been read.
    Tween& OnStart(std::function<void()> fn);
    /// Runs after every step that set the value, with the elapsed fraction of the current
    /// play (0 to 1, before easing, counting forwards even when a yoyo plays backwards).
    Tween& OnUpdate(std::function<void(float elapsedFraction)> fn);
    /// Runs once at the end (never for a tween killed without completion or whose target
    /// died). It may destroy the target or start new tweens on it.
    Tween& OnComplete(std::function<void()> fn);
    /// Ties the tween to `target` for kill-by-target and for the silent death with it.
    Tween& SetTarget(Object* target);

    [[nodiscard]] TweenState GetState() const noexcept { return state_; }
    /// Not yet completed nor killed (for a tween inside a sequence: the sequence's state).
    [[nodiscard]] bool IsActive() const noexcept;
    /// Seconds of one play.
    [[nodiscard]] float GetDuration() const noexcept { return static_cast<float>(duration_); }
    [[nodiscard]] float GetDelay() const noexcept { return static_cast<float>(delay_); }
    [[nodiscard]] int GetLoops() const noexcept { return loops_; }
    [[nodiscard]] LoopType GetLoopType() const noexcept { return loopType_; }
    [[nodiscard]] Ease GetEase() const noexcept { return ease_; }
    [[nodiscard]] bool IsIgnoringTimeScale() const noexcept { return ignoreTimeScale_; }
    [[nodiscard]] bool IsRelative() const noexcept { return relative_; }
    /// Seconds since the tween began, delay included.
    [[nodiscard]] double GetElapsed() const noexcept { return time_; }
    /// Delay plus every play; infinity for an endless tween.
    [[nodiscard]] double GetTotalDuration() const noexcept;
    /// The target, or null when it has none or it is gone.
    [[nodiscard]] Object* GetTarget() const noexcept { return target_.Get(); }
    [[nodiscard]] bool HasTarget() const noexcept { return hasTarget_; }
    /// The sequence this tween was added to, or null.
    [[nodiscard]] Sequence* GetParent() const noexcept { return parent_; }

protected:
    explicit Tween(double duration);

    /// Reads the start value. Runs once, when the delay is first over.
    virtual void Begin() {}
    /// Sets the value for progress `t` of the current play (0..1, before easing). A double,
    /// so a long sequence places its playhead without float rounding.
    virtual void Apply(double t) = 0;
    /// Makes this a "from" tween (see `From`); false when the kind does not support it.
    virtual bool MakeFrom() { return false; }
    /// True when every target is alive; refreshes `GetLiveTarget`.
    virtual bool CheckTargets();
    /// Adds the index keys of this tween's targets (nested tweens included).
    virtual void CollectKeys(std::vector<std::uint64_t>& out) const;

    [[nodiscard]] float Eased(double t) const noexcept { return Evaluate(ease_, static_cast<float>(t), easeParams_); }
    /// The target resolved by the last `CheckTargets` (null for a tween without a target).
    /// Valid while the tween steps: targets are checked before each step.
    [[nodiscard]] Object* GetLiveTarget() const noexcept { return liveTarget_; }
    [[nodiscard]] TweenManager* GetManager() const noexcept { return manager_; }
    void SetDuration(double seconds) noexcept { duration_ = seconds < 0.0 ? 0.0 : seconds; }
    [[nodiscard]] bool HasBegun() const noexcept { return begun_; }
    /// The outermost tween (the root sequence, or this).
    [[nodiscard]] Tween& GetRoot() noexcept;

    bool relative_ = false;

private:
    friend class TweenManager;
    friend class TweenHandle;
    friend class Sequence;

    struct Position {
        std::int64_t play = 0;
        double t = 0.0;         ///< progress of the play, yoyo applied
        double fraction = 0.0;  ///< elapsed share of the play
        bool finished = false;
    };
    [[nodiscard]] Position Locate(double sincePlayStart) const noexcept;
    [[nodiscard]] double EdgeOf(std::int64_t play, bool end) const noexcept;
    [[nodiscard]] bool IsFinishedAt(double time) const noexcept;
    /// Moves to `time` seconds after the start (delay included); true when the end was
    /// reached by this call.
    bool Seek(double time);
    /// Bookkeeping of one top-level step: advances by `dt` and completes at the end.
    void Step(double dt);
    /// Jumps to the end (of the current play, for an endless tween) and completes.
    void Complete();
    void FireComplete();

    TweenManager* manager_ = nullptr;
    Sequence* parent_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::uint64_t bornFrame_ = 0;

    double duration_ = 0.0;
    double delay_ = 0.0;
    double time_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    EaseParams easeParams_;
    bool ignoreTimeScale_ = false;
    bool begun_ = false;
    TweenState state_ = TweenState::Waiting;

    Handle<Object> target_;
    Handle<GameObject> targetObject_;  ///< the target's game object, to see a pending destroy
    Object* liveTarget_ = nullptr;
    bool hasTarget_ = false;

    std::function<void()> onStart_;
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
};

}  // namespace engine
