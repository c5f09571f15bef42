/*
 * Owns the tweens in numbered slots, steps the top-level ones in each pass and frees them after
 * they end. Adopt puts a tween in a slot and lists it in active_; byTarget_ maps a target's key to
 * the slots of the tweens that animate it, so a kill by target needs no full search. Ending a
 * tween only changes its state. Sweep, which Update runs after its loop, unindexes and frees the
 * ended ones. It does nothing while passDepth_ is above zero, so a callback can kill a tween that
 * is still being stepped.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

#include <algorithm>

namespace engine {

namespace {

std::uint32_t NextSerial() noexcept {
    static std::uint32_t serial = 0;
    return ++serial;
}

}  // namespace

// Slot 0 stays an empty placeholder, because a handle with slot 0 counts as null.
TweenManager::TweenManager() : serial_(NextSerial()) { slots_.emplace_back(); }

TweenManager::~TweenManager() {
    // Nothing may be killed or freed while the tweens go (their captures are destroyed here).
    ++passDepth_;
    slots_.clear();
}

Tween& TweenManager::Adopt(std::unique_ptr<Tween> tween, Object* target) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Tween& t = *tween;
    t.manager_ = this;
    t.slot_ = slot;
    t.generation_ = slots_[slot].generation;
    Engine* engine = Engine::Current();
    // Update skips a tween born in its own frame, so set-up calls later in that frame still come
    // before the first step.
    t.bornFrame_ = engine ? engine->GetClock().GetFrameCount() : 0;
    slots_[slot].tween = std::move(tween);
    active_.push_back(slot);
    // Comes after manager_ and slot_ are set, because SetTarget indexes the tween through them.
    if (target) t.SetTarget(target);
    return t;
}

Sequence& TweenManager::NewSequence() {
    return static_cast<Sequence&>(Adopt(std::make_unique<Sequence>(), nullptr));
}

void TweenManager::Index(Tween& root) {
    if (root.parent_ || !root.manager_) return;
    scratchKeys_.clear();
    root.CollectKeys(scratchKeys_);
    for (std::uint64_t key : scratchKeys_) {
        auto& slots = byTarget_[key];
        // Nest indexes a sequence again for each child, so its slot may be listed already; a
        // second entry would make SetUpdateOf count it twice.
        if (std::find(slots.begin(), slots.end(), root.slot_) == slots.end()) slots.push_back(root.slot_);
    }
}

void TweenManager::Unindex(Tween& root) {
    if (root.parent_ || !root.manager_) return;
    scratchKeys_.clear();
    root.CollectKeys(scratchKeys_);
    for (std::uint64_t key : scratchKeys_) {
        auto it = byTarget_.find(key);
        if (it == byTarget_.end()) continue;
        std::erase(it->second, root.slot_);
        if (it->second.empty()) byTarget_.erase(it);
    }
}

void TweenManager::Nest(Sequence& parent, Tween& child) {
    // The child's targets now lead to the sequence that plays it.
    Unindex(child);
    // Set only after Unindex, which ignores a tween that has a parent and would leave the old
    // entries behind. The child's slot in active_ is dropped at the next sweep.
    child.parent_ = &parent;
    Index(parent);
}

// CheckTargets refreshes the live target before Complete runs, and a dead target means no
// completion. In that case, or without `complete`, the tween is still active at the end and is
// marked killed.
void TweenManager::Finish(Tween& tween, bool complete) {
    if (complete && tween.CheckTargets()) {
        ++passDepth_;
        tween.Complete();
        --passDepth_;
    }
    if (tween.IsActive()) tween.state_ = TweenState::Killed;
}

int TweenManager::SetUpdateOf(const Object* target, bool ignoreTimeScale) {
    if (!target) return 0;
    auto it = byTarget_.find(KeyOf(target->GetId()));
    if (it == byTarget_.end()) return 0;
    int changed = 0;
    for (std::uint32_t slot : it->second) {
        Tween* t = slots_[slot].tween.get();
        if (!t || t->parent_ || !t->IsActive()) continue;
        t->SetUpdate(ignoreTimeScale);
        ++changed;
    }
    return changed;
}

int TweenManager::KillKey(std::uint64_t key, bool complete) {
    auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return 0;
    int killed = 0;
    if (!complete) {
        // Only marks: nothing runs that could change the list (it shrinks at the sweep).
        for (std::uint32_t slot : it->second) {
            Tween* t = slots_[slot].tween.get();
            if (!t || t->parent_ || !t->IsActive()) continue;
            t->state_ = TweenState::Killed;
            ++killed;
        }
        return killed;
    }
    // A copy: completions may start or kill tweens of the same target.
    const std::vector<std::uint32_t> slots = it->second;
    // Each slot is checked afresh, since an earlier completion may have ended a later tween in the
    // list.
    for (std::uint32_t slot : slots) {
        Tween* t = slots_[slot].tween.get();
        if (!t || t->parent_ || !t->IsActive()) continue;
        Finish(*t, true);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    return target ? KillKey(KeyOf(target->GetId()), complete) : 0;
}

int TweenManager::Kill(const Transform* target, bool complete) {
    return target ? Kill(target->GetGameObject(), complete) : 0;
}

int TweenManager::KillInChildren(const Transform* root, bool complete) {
    if (!root) return 0;
    // Collect first: a completion may re-parent or create objects.
    std::vector<Handle<Object>> targets;
    std::vector<const Transform*> stack{root};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->GetGameObject();
        targets.emplace_back(go);
        for (auto& c : go->GetAllComponents()) targets.emplace_back(c.get());
        for (const Transform* child : t->GetChildren()) stack.push_back(child);
    }
    int killed = 0;
    // A sequence that animates several of these objects is listed under several keys; the first
    // kill ends it, so later ones skip it and it counts once.
    for (auto& h : targets) killed += KillKey(KeyOf(h.GetId()), complete);
    return killed;
}

bool TweenManager::Kill(const TweenHandle& handle, bool complete) {
    Tween* t = Resolve(handle);
    if (!t || !t->IsActive()) return false;
    if (t->parent_) {
        Log::Warning("tween: a tween inside a sequence ends with its sequence; kill the sequence instead");
        return false;
    }
    Finish(*t, complete);
    return true;
}

void TweenManager::KillAll(bool complete) {
    // A copy, because completions may append to active_; the tweens they start are not in it and
    // live on.
    const std::vector<std::uint32_t> slots = active_;
    for (std::uint32_t slot : slots) {
        Tween* t = slots_[slot].tween.get();
        if (t && !t->parent_ && t->IsActive()) Finish(*t, complete);
    }
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    auto it = byTarget_.find(KeyOf(target->GetId()));
    if (it == byTarget_.end()) return false;
    for (std::uint32_t slot : it->second) {
        const Tween* t = slots_[slot].tween.get();
        if (t && !t->parent_ && t->IsActive()) return true;
    }
    return false;
}

bool TweenManager::IsTweening(const Transform* target) const {
    return target && IsTweening(target->GetGameObject());
}

std::size_t TweenManager::GetActiveCount() const noexcept {
    std::size_t n = 0;
    for (std::uint32_t slot : active_) {
        const Tween* t = slots_[slot].tween.get();
        if (t && !t->parent_ && t->IsActive()) ++n;
    }
    return n;
}

Tween* TweenManager::Resolve(const TweenHandle& handle) const noexcept {
    if (handle.manager_ != serial_ || handle.slot_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.slot_];
    // Freeing a slot raises its generation, so a handle made at generation 3 finds 4 there and
    // gets null, even if a new tween uses the slot.
    return s.generation == handle.generation_ ? s.tween.get() : nullptr;
}

void TweenManager::Update(double gameDelta, double realDelta, std::uint64_t frame) {
    ++passDepth_;
    // By index: callbacks may start tweens, which appends to `active_` (and those wait for
    // the next frame anyway).
    for (std::size_t i = 0; i < active_.size(); ++i) {
        // The tween is held by pointer, so it stays where it is if a callback makes slots_ grow.
        Tween* t = slots_[active_[i]].tween.get();
        if (!t || t->parent_ || t->bornFrame_ == frame || !t->IsActive()) continue;
        if (!t->CheckTargets()) {
            t->state_ = TweenState::Killed;  // the target died: no completion
            continue;
        }
        t->Step(t->ignoreTimeScale_ ? realDelta : gameDelta);
    }
    --passDepth_;
    Sweep();
}

void TweenManager::OnTweens() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    const Clock& clock = engine->GetClock();
    Update(clock.GetDeltaTime(), clock.GetUnscaledDeltaTime(), clock.GetFrameCount());
}

void TweenManager::Free(std::uint32_t slot) {
    Slot& s = slots_[slot];
    // Held until the function returns, because the loop below reads the sequence's entries while
    // it frees the children.
    std::unique_ptr<Tween> owned = std::move(s.tween);
    // A slot whose generation would wrap is retired, so an old handle never names a new tween.
    if (++s.generation != 0) free_.push_back(slot);
    if (auto* seq = dynamic_cast<Sequence*>(owned.get()))
        for (auto& e : seq->entries_)
            if (e.tween) Free(e.tween->slot_);
}

void TweenManager::Sweep() {
    if (passDepth_ > 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t slot = active_[i];
        Tween* t = slots_[slot].tween.get();
        // The slot can also be empty here: freeing a sequence earlier in this loop frees its
        // children, which may still be listed further on.
        if (!t || t->parent_) continue;  // nested tweens belong to their sequence
        if (t->IsActive()) {
            // Closes the gaps in place: slots 3, 7, 9 with 7 ended become 3, 9, and the resize
            // cuts off the leftover entry.
            active_[kept++] = slot;
            continue;
        }
        // Must come before Free, since the keys are collected from the tween itself.
        Unindex(*t);
        Free(slot);
    }
    active_.resize(kept);
}

}  // namespace engine
