/*
 * Plays a list of tweens and callbacks by moving a playhead along a timeline. While it is being
 * built, Accept vets each tween and Place sorts it into entries_ and stretches the duration; once
 * playing has begun, additions are refused and the list stays fixed. On each step Apply turns
 * progress into a time and hands it to Forwards or Backwards, which seek the children and note in
 * each entry how far it has come. Code run on the way may kill the sequence, so both loops check
 * IsActive as they go.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

namespace {

// The same slack as a tween's own bookkeeping: a child placed at 0.5 s starts on the frame
// whose time adds up to 0.5 s give or take rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// The duration starts at 0 and grows with the entries. Linear is set because the usual default,
// OutQuad, would bend the whole timeline.
Sequence::Sequence() : Tween(0.0) { SetEase(Ease::Linear); }

bool Sequence::Accept(Tween& tween, const char* what) {
    const char* problem = nullptr;
    if (HasBegun())
        problem = "the sequence has already begun";
    else if (GetParent())
        problem = "the sequence is already inside another sequence";
    else if (tween.manager_ != GetManager() || !tween.manager_)
        problem = "the tween belongs to another engine";
    else if (tween.parent_)
        problem = "the tween already belongs to a sequence";
    else if (tween.begun_ || tween.time_ > 0.0)
        problem = "the tween has already begun";
    else if (!tween.IsActive())
        problem = "the tween was already killed";
    // Catches s.Append(s), which passes the checks above when s is fresh: the walk starts at the
    // sequence itself.
    for (const Tween* t = this; t && !problem; t = t->parent_)
        if (t == &tween) problem = "a sequence cannot contain itself";
    if (problem) Log::Warning(std::string("sequence: ") + what + " refused: " + problem);
    return problem == nullptr;
}

void Sequence::Place(double at, Tween& tween) {
    // An endless tween has no finite span to place, so its loops are fixed before the total
    // duration is read.
    if (tween.loops_ < 0) {
        Log::Warning("sequence: an endless tween inside a sequence plays once");
        tween.loops_ = 1;
    }
    Entry e;
    e.start = at;
    e.length = tween.GetTotalDuration();
    e.tween = &tween;
    // upper_bound lands behind equal starts: a new entry at 1 among starts 0, 1, 1, 2 goes in at
    // index 3, which keeps the order of adding.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double a, const Entry& b) { return a < b.start; });
    entries_.insert(pos, std::move(e));
    // A joined or inserted tween may end before the timeline does: 0.5 s joined to a 2 s tween at
    // 0 leaves the end at 2.
    end_ = std::max(end_, at + tween.GetTotalDuration());
    SetDuration(end_);
    GetManager()->Nest(*this, tween);
}

Sequence& Sequence::Append(Tween& tween) {
    if (!Accept(tween, "Append")) return *this;
    // Noted before Place moves end_. After appending 1 s and then 2 s it is 1, where a Join will
    // start.
    lastStart_ = end_;
    Place(end_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    if (!Accept(tween, "Join")) return *this;
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
    if (!Accept(tween, "Insert")) return *this;
    // Join follows an insert as well, because lastStart_ moves here. Negative times count as 0.
    lastStart_ = std::max(0.0f, atSeconds);
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (HasBegun()) {
        Log::Warning("sequence: AppendInterval refused: the sequence has already begun");
        return *this;
    }
    // lastStart_ stays as it is, so a Join after an interval still starts with the tween before
    // the gap.
    end_ += std::max(0.0f, seconds);
    SetDuration(end_);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(static_cast<float>(end_), std::move(fn)); }

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (HasBegun()) {
        Log::Warning("sequence: a callback cannot be added once the sequence has begun");
        return *this;
    }
    // Calling an empty std::function throws, so it never gets into the list.
    if (!fn) return *this;
    Entry e;
    e.start = std::max(0.0f, atSeconds);
    e.callback = std::move(fn);
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), e.start,
                                [](double a, const Entry& b) { return a < b.start; });
    // A callback past the end stretches the timeline; otherwise the playhead would never reach it.
    end_ = std::max(end_, e.start);
    SetDuration(end_);
    entries_.insert(pos, std::move(e));
    return *this;
}

void Sequence::Apply(double t) {
    const double length = duration_;
    // Linear (the default) skips the float ease so a long timeline keeps its precision.
    const double eased = GetEase() == Ease::Linear ? t : static_cast<double>(Eased(t));
    // Back and Elastic eases leave 0..1, hence the clamp: on a 4 s timeline an eased 1.1 gives 4,
    // not 4.4.
    const double to = length > 0.0 ? std::clamp(eased, 0.0, 1.0) * length : 0.0;
    // Equality counts as forwards, so a first step to 0 still fires callbacks placed at 0, even on
    // a timeline of no length.
    if (to >= playhead_) Forwards(to);
    else Backwards(to);
}

void Sequence::Forwards(double to) {
    playhead_ = to;
    if (!IsActive()) return;
    // Index, not iterator: a callback cannot add entries (the sequence has begun), but the
    // entries hold callbacks whose captures must stay put while they run.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Entries are sorted by start, so the first one still ahead ends the pass.
        if (e.start > to + kTimeSlack) break;
        if (!e.tween) {
            if (!e.fired) {
                e.fired = true;
                e.callback();
                if (!IsActive()) return;
            }
            continue;
        }
        // For a child at 1 s lasting 2 s, a playhead at 2.5 gives 1.5, and one at 5 gives 2, so a
        // large step still lands on its end. An unreached child stands at -1, so even a local time
        // of 0 seeks it once; a finished one is skipped from then on.
        const double local = std::clamp(to - e.start, 0.0, e.length);
        if (local <= e.local) continue;
        e.local = local;
        if (e.tween->Seek(local) && e.tween->IsActive()) e.tween->FireComplete();
        if (!IsActive()) return;
    }
}

void Sequence::Backwards(double to) {
    playhead_ = to;
    if (!IsActive()) return;
    // Goes from last to first, so where two children drive the same value the earlier one writes
    // last.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (!e.tween) {
            // Callbacks are rearmed here, not run. The test for 0 covers those placed at the very
            // start, which no playhead can get in front of.
            if (e.fired && (e.start > to || to <= 0.0)) e.fired = false;
            continue;
        }
        // A child that was never reached has nothing to rewind.
        if (e.local < 0.0) continue;
        const double local = std::clamp(to - e.start, 0.0, e.length);
        if (local >= e.local) continue;
        e.local = local;
        e.tween->Seek(local);
        if (!IsActive()) return;
    }
}

bool Sequence::CheckTargets() {
    if (!Tween::CheckTargets()) return false;
    for (Entry& e : entries_)
        if (e.tween && !e.tween->CheckTargets()) return false;
    return true;
}

void Sequence::CollectKeys(std::vector<std::uint64_t>& out) const {
    Tween::CollectKeys(out);
    // The children's keys are reported as the sequence's own, and the virtual call descends into
    // nested sequences.
    for (const Entry& e : entries_)
        if (e.tween) e.tween->CollectKeys(out);
}

}  // namespace engine
