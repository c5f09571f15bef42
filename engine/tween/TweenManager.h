#pragma once
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Sequence;
class Transform;
class TweenHandle;

/// Owns and runs every tween of the engine (`engine.Get<TweenManager>()`); tweens end with it.
///
/// Each frame's tween pass (after routines, before LateUpdate) steps the tweens made before
/// that frame in the order they were made, each by the frame's game or real delta. Tweens
/// made during a frame, callbacks included, take their first step in the next frame. Kills
/// during the pass only mark tweens; finished tweens are freed after the pass, so a
/// `TweenHandle` never dangles. Tweens are indexed by target: kill-by-target looks up only
/// that target's tweens.
class TweenManager final : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::tweens;
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Takes a new tween; it steps from the next frame on. For new kinds of tween (the UI
    /// and render helpers use `Tweens::DoValue` instead).
    Tween& Adopt(std::unique_ptr<Tween> tween, Object* target);
    /// A new empty sequence, without a target.
    Sequence& NewSequence();

    /// Kills the active tweens of `target` (sequences that animate it included); with
    /// `complete` each first jumps to its end and runs its completion. Returns how many.
    int Kill(const Object* target, bool complete = false);
    /// The tweens of a transform are those of its game object.
    int Kill(const Transform* target, bool complete = false);
    /// Kills the tweens of `root`'s object, its components and all its descendants (and theirs).
    int KillInChildren(const Transform* root, bool complete = false);
    /// Kills one tween; false when the handle is dead or names a tween inside a sequence.
    bool Kill(const TweenHandle& handle, bool complete = false);
    void KillAll(bool complete = false);
    /// Switches every running top-level tween of `target` to real time (true) or game time;
    /// returns how many there were.
    int SetUpdateOf(const Object* target, bool ignoreTimeScale);

    [[nodiscard]] bool IsTweening(const Object* target) const;
    [[nodiscard]] bool IsTweening(const Transform* target) const;
    /// Active top-level tweens (a sequence counts once).
    [[nodiscard]] std::size_t GetActiveCount() const noexcept;
    /// The tween a handle names, or null once it has been freed.
    [[nodiscard]] Tween* Resolve(const TweenHandle& handle) const noexcept;

    /// One tween pass with explicit deltas; `frame` is the clock's frame count (tweens born
    /// in that frame wait). The engine calls it through `OnTweens`.
    void Update(double gameDelta, double realDelta, std::uint64_t frame);
    void OnTweens() override;

    /// The index key of a target id.
    [[nodiscard]] static std::uint64_t KeyOf(ObjectId id) noexcept {
        return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
    }

private:
    friend class Tween;
    friend class Sequence;
    friend class TweenHandle;

    struct Slot {
        std::unique_ptr<Tween> tween;
        std::uint32_t generation = 1;
    };
    void Index(Tween& root);
    void Unindex(Tween& root);
    void Nest(Sequence& parent, Tween& child);
    int KillKey(std::uint64_t key, bool complete);
    void Finish(Tween& tween, bool complete);
    void Free(std::uint32_t slot);
    void Sweep();

    std::vector<Slot> slots_;                 ///< index 0 is never used
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;       ///< top-level tweens in the order they were made
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byTarget_;  ///< key -> top-level slots
    std::vector<std::uint64_t> scratchKeys_;
    std::uint32_t serial_;
    int passDepth_ = 0;
};

}  // namespace engine
