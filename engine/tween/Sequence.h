#pragma once
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

/// Tweens and callbacks placed on one timeline, played as one tween (with its own delay,
/// loops, time mode and ease; the ease defaults to Linear and remaps the whole timeline).
///
/// Add tweens right after making them, before the sequence's first step: a tween that has
/// begun, or already belongs to a sequence, is refused with a log line. An added tween's
/// own delay and loops count inside the sequence; its time mode does not (the sequence's
/// does), and an endless one plays once. Kill-by-target of any nested tween's target kills
/// the whole sequence, and the whole sequence dies silently when one of those targets dies.
/// Callbacks run when the playhead passes them going forwards; a restart loop runs them again.
/// The inherited setters return `Tween&`, so chain the Append/Join calls first.
class Sequence final : public Tween {
public:
    Sequence();

    /// Places `tween` at the end of the timeline.
    Sequence& Append(Tween& tween);
    /// Places `tween` at the start of the last appended (or joined) tween, so they play together.
    Sequence& Join(Tween& tween);
    /// Places `tween` at `atSeconds` from the start of the timeline.
    Sequence& Insert(float atSeconds, Tween& tween);
    /// Adds `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds a callback at the end of the timeline.
    Sequence& AppendCallback(std::function<void()> fn);
    /// Adds a callback at `atSeconds` from the start of the timeline.
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    /// Seconds at which the next `Append` will place its tween.
    [[nodiscard]] float GetEndTime() const noexcept { return static_cast<float>(end_); }

protected:
    void Apply(double t) override;
    bool CheckTargets() override;
    void CollectKeys(std::vector<std::uint64_t>& out) const override;

private:
    friend class TweenManager;
    struct Entry {
        double start = 0.0;
        double length = 0.0;       ///< the tween's whole span, delay and plays included
        Tween* tween = nullptr;    ///< null for a callback
        std::function<void()> callback;
        double local = -1.0;       ///< where the tween stands (-1: not reached yet)
        bool fired = false;        ///< the callback ran in this pass over the timeline
    };
    bool Accept(Tween& tween, const char* what);
    void Place(double at, Tween& tween);
    void Forwards(double to);
    void Backwards(double to);

    std::vector<Entry> entries_;  ///< by start time; equal starts keep the order they were added
    double end_ = 0.0;
    double lastStart_ = 0.0;
    double playhead_ = 0.0;
};

}  // namespace engine
