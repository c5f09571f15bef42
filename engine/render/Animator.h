#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

/// Plays named states, each a clip with its own speed, on this object's hierarchy.
/// Time advances with game time (or real time with `unscaledTime`); key-frame events that
/// the playing state passes call OnAnimationEvent on every behaviour of this object.
class Animator : public Behaviour {
public:
    float speed = 1.0f;
    bool unscaledTime = false;

    void AddState(std::string name, ClipPtr clip, float stateSpeed = 1.0f);
    [[nodiscard]] bool HasState(std::string_view name) const;
    /// Starts `name` at `normalizedTime` (0..1); unknown names log and change nothing.
    void Play(std::string_view name, float normalizedTime = 0.0f);
    /// Blends from the current pose into `name` over `seconds`.
    void CrossFade(std::string_view name, float seconds, float normalizedTime = 0.0f);
    void SetStateSpeed(std::string_view name, float stateSpeed);

    [[nodiscard]] const std::string& GetCurrentStateName() const;
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    /// Time in the current state as a fraction of its length (keeps counting past 1 in loops).
    [[nodiscard]] float GetNormalizedTime() const;
    [[nodiscard]] float GetStateLength(std::string_view name) const;
    [[nodiscard]] bool IsInTransition() const { return fadeDuration_ > 0.0f && fadeElapsed_ < fadeDuration_; }

    void Update() override;

private:
    struct State {
        std::string name;
        ClipPtr clip;
        float speed = 1.0f;
    };
    struct Binding {
        Handle<GameObject> target;
    };
    const State* Find(std::string_view name) const;
    [[nodiscard]] float LocalTime(const State& s, float time) const;
    void Apply(const State& s, float time, float weight);
    void FireEvents(const State& s, float from, float to);
    Transform* Resolve(const std::string& path) const;

    std::vector<State> states_;
    int current_ = -1;
    int previous_ = -1;
    float time_ = 0.0f;          ///< seconds into the current state (scaled by speeds)
    float previousTime_ = 0.0f;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
};

}  // namespace engine
