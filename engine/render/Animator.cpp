/*
 * Plays clips by pushing sampled key values into the transforms below the animated object. Play
 * and CrossFade choose a state and set its clock; Update then advances the clocks, writes the pose
 * and calls the event handlers, in that order, so handlers see the pose of the new time. States
 * are remembered by index into states_, with -1 for none. During a fade the outgoing state is
 * written in full and the incoming one is mixed over it.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Needs keys sorted by time, because the search is binary. With no keys the result is zero.
glm::vec3 AnimationClip::Sample(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two checks above rule out both ends, so the key
    // before it exists too. With keys at 0 and 2 seconds, time 0.5 mixes a quarter of the second
    // value into the first. Where two keys share a time, the later one in the list counts from
    // that time on, which gives a hard step.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
}

float AnimationClip::Sample(const std::vector<std::pair<float, float>>& keys, float time) {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    const float span = b.first - a.first;
    return span > 0.0f ? a.second + (b.second - a.second) * (time - a.first) / span : b.second;
}

// Replacing a state keeps its slot, so current_ and previous_ stay valid, and a state that is
// playing carries on with the new clip at its present time.
void Animator::AddState(std::string name, ClipPtr clip, float stateSpeed) {
    for (auto& s : states_)
        if (s.name == name) {
            s.clip = std::move(clip);
            s.speed = stateSpeed;
            return;
        }
    states_.push_back({std::move(name), std::move(clip), stateSpeed});
}

const Animator::State* Animator::Find(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Play(std::string_view name, float normalizedTime) {
    const State* s = Find(name);
    if (!s) {
        LogLine(LogLevel::Warning) << "animator on \"" << GetGameObject()->GetName() << "\" has no state \"" << name << "\"";
        return;
    }
    // An index rather than the pointer, since adding a state later may move the vector's storage.
    current_ = static_cast<int>(s - states_.data());
    // Drops a fade in progress, so the new state shows at full weight at once.
    previous_ = -1;
    fadeDuration_ = 0.0f;
    time_ = normalizedTime * s->clip->length;
    // Poses the object now instead of at the next Update. Events are left to Update, which also
    // fires one placed at time 0 when the state starts there.
    Apply(*s, LocalTime(*s, time_), 1.0f);
}

void Animator::CrossFade(std::string_view name, float seconds, float normalizedTime) {
    const State* s = Find(name);
    // Without a state to fade from, or a time to fade over, this is a plain Play, which also logs
    // an unknown name. Past this point `seconds` is above zero, so Update can divide by it.
    if (!s || seconds <= 0.0f || current_ < 0) {
        Play(name, normalizedTime);
        return;
    }
    // The state playing until now keeps its own clock and goes on moving while it fades out.
    previous_ = current_;
    previousTime_ = time_;
    current_ = static_cast<int>(s - states_.data());
    time_ = normalizedTime * s->clip->length;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0.0f;
}

void Animator::SetStateSpeed(std::string_view name, float stateSpeed) {
    for (auto& s : states_)
        if (s.name == name) s.speed = stateSpeed;
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states_[current_].name : none;
}

bool Animator::IsPlaying(std::string_view name) const {
    if (current_ < 0 || states_[current_].name != name) return false;
    const State& s = states_[current_];
    // Only Once ever ends: ClampForever holds its last pose but still counts as playing.
    return s.clip->wrapMode != WrapMode::Once || time_ < s.clip->length;
}

float Animator::GetNormalizedTime() const {
    if (current_ < 0) return 0.0f;
    const float len = states_[current_].clip->length;
    return len > 0.0f ? time_ / len : 1.0f;
}

float Animator::GetStateLength(std::string_view name) const {
    const State* s = Find(name);
    if (!s) return 0.0f;
    // Seconds the clip takes at the state's speed: a 2 second clip at speed 0.5 gives 4. The
    // animator's own `speed` is not included.
    return s->speed != 0.0f ? s->clip->length / std::abs(s->speed) : s->clip->length;
}

// Maps the running clock, which keeps growing, to a time inside the clip.
float Animator::LocalTime(const State& s, float time) const {
    const float len = s.clip->length;
    if (len <= 0.0f) return 0.0f;
    switch (s.clip->wrapMode) {
        case WrapMode::Loop: return std::fmod(time, len);
        // One round trip lasts twice the length. For a 2 second clip, time 3 gives 4 - 3 = 1 on
        // the way back, and time 5 wraps to 1 on the way out again.
        case WrapMode::PingPong: {
            const float t = std::fmod(time, 2.0f * len);
            return t <= len ? t : 2.0f * len - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever: return std::clamp(time, 0.0f, len);
    }
    return time;
}

Transform* Animator::Resolve(const std::string& path) const {
    Transform* self = GetTransform();
    return path.empty() ? self : self->Find(path);
}

void Animator::Apply(const State& s, float time, float weight) {
    for (const auto& track : s.clip->tracks) {
        Transform* t = Resolve(track.path);
        // A path that finds no child skips its track, so one clip can serve hierarchies that lack
        // some parts.
        if (!t) continue;
        // Below full weight, the cases here mix from what the transform holds now, so the outgoing
        // pose must already have been written.
        const glm::vec3 v = AnimationClip::Sample(track.keys, time);
        switch (track.property) {
            case AnimationClip::Property::LocalPosition:
                t->SetLocalPosition(weight >= 1.0f ? v : glm::mix(t->GetLocalPosition(), v, weight));
                break;
            case AnimationClip::Property::LocalScale:
                t->SetLocalScale(weight >= 1.0f ? v : glm::mix(t->GetLocalScale(), v, weight));
                break;
            case AnimationClip::Property::LocalEuler: {
                const glm::vec3 r = glm::radians(v);
                // Turns about Z first, then X, then Y.
                const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                    glm::angleAxis(r.z, glm::vec3(0, 0, 1));
                t->SetLocalRotation(weight >= 1.0f ? q : glm::slerp(t->GetLocalRotation(), q, weight));
                break;
            }
        }
    }
    for (const auto& track : s.clip->customTracks) {
        Transform* t = Resolve(track.path);
        // Custom tracks take no weight: in a fade both states call theirs with the full value, the
        // incoming state last.
        if (t && track.apply) track.apply(*t->GetGameObject(), AnimationClip::Sample(track.keys, time));
    }
}

void Animator::FireEvents(const State& s, float from, float to) {
    // Nothing fires unless time moved forward.
    if (s.clip->events.empty() || to <= from) return;
    const float len = s.clip->length;
    const bool repeats = s.clip->wrapMode == WrapMode::Loop || s.clip->wrapMode == WrapMode::PingPong;
    // Names are copied out before any handler runs, because a handler may add states and so move
    // the storage that `s` refers to.
    std::vector<std::string> due;
    for (const auto& e : s.clip->events) {
        if (repeats && len > 0.0f) {
            // Every pass of the event's time within (from, to].
            const float firstCycle = std::floor(from / len);
            // For length 1 and an event at 0.25, going from 0.9 to 2.3 tries 0.25, 1.25 and 2.25
            // and fires the last two. The start is excluded so that an event landing exactly on a
            // frame's time does not fire again in the next; time 0 is the exception, as no earlier
            // frame could have covered it.
            for (float c = firstCycle; c * len + e.time <= to; c += 1.0f) {
                const float at = c * len + e.time;
                if (at > from || (from == 0.0f && at == 0.0f)) due.push_back(e.name);
            }
        } else if ((e.time > from || (from == 0.0f && e.time == 0.0f)) && e.time <= to) {
            due.push_back(e.name);
        }
    }
    const Handle<GameObject> keep(GetGameObject());
    for (const auto& name : due)
        for (Behaviour* b : GetGameObject()->GetComponents<Behaviour>()) {
            // A handler may destroy or disable this object, so this is checked before each call
            // and drops the remaining events.
            if (!keep || !IsActiveAndEnabled()) return;
            if (b->IsActiveAndEnabled()) b->OnAnimationEvent(name);
        }
}

void Animator::Update() {
    if (current_ < 0) return;
    const float dt = (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    // While time stands still the pose is left alone, so changes made to the transforms by other
    // code stay.
    if (dt <= 0.0f) return;
    const int playing = current_;
    const State& s = states_[current_];
    const float before = time_;
    time_ += dt * s.speed;
    float weight = 1.0f;
    if (previous_ >= 0) {
        fadeElapsed_ += dt;
        // The fade runs on the animator's time, not the state's speed: 0.125 seconds into a 0.5
        // second fade the weight is 0.25.
        weight = std::min(1.0f, fadeElapsed_ / fadeDuration_);
        const State& p = states_[previous_];
        previousTime_ += dt * p.speed;
        // Must come before the incoming state is applied, which blends over this pose.
        Apply(p, LocalTime(p, previousTime_), 1.0f);
        if (weight >= 1.0f) {
            previous_ = -1;
            fadeDuration_ = 0.0f;
        }
    }
    Apply(s, LocalTime(s, time_), weight);
    // An event handler may switch states: only the state that was playing fires here.
    FireEvents(states_[playing], before, time_);
}

}  // namespace engine
