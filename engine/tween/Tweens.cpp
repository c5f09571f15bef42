/*
 * Makes the tweens that move, scale, turn, punch and shake transforms and passes them to the
 * engine's `TweenManager`, which owns and steps them. Plain position and scale changes are
 * `ValueTween`s around a getter and a setter; rotations, paths, punches and shakes are tween
 * classes of their own, whose `Apply` turns eased progress into a transform write. Those that
 * depend on a start state or random numbers take them in `Begin`, not in the constructor.
 * Transform tweens pass through `Make`, which sets the game object as the target; `Tf` relies on
 * that when it gets the transform back from the target. Calls without anything to animate end in
 * `Dead`.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The cast is unchecked, so `o` must be a game object. `Make` sees to that by adopting transform
// tweens with `GetGameObject()` as target; a component passed here would be undefined behaviour.
Transform& Tf(Object* o) { return *static_cast<GameObject*>(o)->GetTransform(); }

// The same Euler order as Transform (roll Z, then pitch X, then yaw Y).
glm::quat FromEuler(const glm::vec3& degrees) {
    // A quaternion product acts from right to left, so Z comes last in the expression to turn
    // first. Changing the order would make rotation tweens end at another orientation than the
    // same angles set on the transform.
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

/// A tween that does nothing; stands in for a call that had no target.
class NullTween final : public Tween {
public:
    // Zero duration and an `Apply` that never asks for the target, so it can be adopted with a
    // null one.
    NullTween() : Tween(0.0) {}

protected:
    void Apply(double) override {}
};

// Which local value of the transform an `OffsetTween` changes. For `Rotation` the offset vector
// holds Euler degrees.
enum class Channel { Position, Scale, Rotation };

/// Adds an offset that is zero at both ends to a local position, scale or rotation. The
/// change since the last step is applied, not the offset itself, so other tweens of the
/// same value still have their effect.
class OffsetTween : public Tween {
public:
    OffsetTween(Channel channel, float duration) : Tween(duration), channel_(channel) { SetEase(Ease::Linear); }

protected:
    /// The offset for eased progress `e` in 0..1; exactly zero at 0 and at 1.
    [[nodiscard]] virtual glm::vec3 OffsetAt(float e) const = 0;

    void Apply(double t) override {
        // The clamp keeps an overshooting ease inside the range for which `OffsetAt` is defined.
        // Beyond 1 a punch would change sign and a shake would run on past its final zero point.
        const glm::vec3 offset = OffsetAt(std::clamp(Eased(t), 0.0f, 1.0f));
        Transform& tf = Tf(GetLiveTarget());
        switch (channel_) {
            // Example: the last offset was 1 and another tween has since brought the value to 7.
            // With a new offset of 0.5 the result is 7 - 1 + 0.5 = 6.5, so the other tween's move
            // is kept.
            case Channel::Position: tf.SetLocalPosition(tf.GetLocalPosition() - applied_ + offset); break;
            case Channel::Scale: tf.SetLocalScale(tf.GetLocalScale() - applied_ + offset); break;
            case Channel::Rotation:
                // Rotations can't be subtracted, so the last offset is cancelled by its inverse.
                // It was multiplied on the right, so the inverse has to stand directly after the
                // current rotation, before the new offset.
                tf.SetLocalRotation(tf.GetLocalRotation() * glm::inverse(FromEuler(applied_)) * FromEuler(offset));
                break;
        }
        // Stored after the write, since the lines above still need the previous offset. When the
        // progress reaches 1 the offset is zero and nothing of the tween remains in the value.
        applied_ = offset;
    }

private:
    Channel channel_;
    glm::vec3 applied_{0.0f};
};

class PunchTween final : public OffsetTween {
public:
    // The number of half-swings is rounded to a whole number so that the sine ends at a zero
    // crossing, and is at least 1 so that there is some motion. Example: vibrato 10 over 0.5 s
    // gives 5; a negative vibrato counts as 0 and gives 1.
    PunchTween(Channel channel, const glm::vec3& punch, float duration, int vibrato, float elasticity)
        : OffsetTween(channel, duration),
          punch_(punch),
          halfSwings_(std::max(1.0f, std::round(std::max(0, vibrato) * duration))),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    glm::vec3 OffsetAt(float e) const override {
        // Example with 5 half-swings: at e = 0.1 the sine is 1 and the offset 0.9 of the punch. At
        // e = 0.3 the sine is -1, so the offset is -0.7 of the punch with elasticity 1 and zero
        // with elasticity 0.
        float swing = std::sin(kPi * halfSwings_ * e);
        if (swing < 0.0f) swing *= elasticity_;
        // The factor 1 - e shrinks the swings and also makes the end exactly zero, which the sine
        // of a float multiple of pi alone would not be.
        return punch_ * ((1.0f - e) * swing);
    }

private:
    glm::vec3 punch_;
    float halfSwings_;
    float elasticity_;
};

class ShakeTween final : public OffsetTween {
public:
    // At least 2 jumps, because the first and last points are zero and only those between them can
    // move anything. Example: vibrato 10 over 0.5 s gives 5 jumps and so 4 random points.
    ShakeTween(Channel channel, float duration, const glm::vec3& strength, int vibrato, float randomness,
               bool snapping, bool fadeOut)
        : OffsetTween(channel, duration),
          strength_(strength),
          jumps_(std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)))),
          randomness_(std::clamp(randomness, 0.0f, 180.0f)),
          snapping_(snapping),
          fadeOut_(fadeOut) {}

protected:
    void Begin() override {
        // Drawn when the shake starts, from the engine's seeded source, so a run replays.
        Engine* engine = Engine::Current();
        // Used only when there is no current engine. It is declared at this level because `rng`
        // and the lambda refer to it until the end of `Begin`.
        Random local;
        Random& rng = engine ? engine->GetRandom() : local;
        // 1 for an axis with strength, 0 for one without. Strength (1, 1, 0) keeps the directions
        // in the XY plane.
        const glm::vec3 mask(strength_.x != 0.0f, strength_.y != 0.0f, strength_.z != 0.0f);
        // A random direction spread evenly over the sphere: a uniform height z and a uniform angle
        // around it. For z = 0.6 the circle at that height has radius 0.8. The `max` keeps
        // rounding from putting a negative number under the root.
        auto randomUnit = [&rng] {
            const float z = rng.Range(-1.0f, 1.0f);
            const float a = rng.Range(0.0f, 2.0f * kPi);
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return glm::vec3(r * std::cos(a), r * std::sin(a), z);
        };
        // Keeps a direction on the axes that shake; `fallback` when it has nothing there.
        auto project = [&mask](glm::vec3 v, const glm::vec3& fallback) {
            // Scaled back to length 1 after the masking, so losing an axis doesn't weaken the
            // jump. Example: (0.6, 0, 0.8) without Z becomes (1, 0, 0). The length test avoids
            // dividing by almost nothing.
            v *= mask;
            const float len = glm::length(v);
            return len > 1e-3f ? v / len : fallback;
        };
        // The first axis that has strength. With no strength at all this gives Z, which does no
        // harm as the offsets are multiplied by zero.
        const glm::vec3 firstAxis = mask.x != 0.0f ? glm::vec3(1, 0, 0)
                                    : mask.y != 0.0f ? glm::vec3(0, 1, 0)
                                                     : glm::vec3(0, 0, 1);
        // One point more than there are jumps, all zero. The loop below fills only the inner ones,
        // which leaves both ends at zero.
        points_.assign(static_cast<std::size_t>(jumps_) + 1, glm::vec3(0.0f));
        glm::vec3 dir = project(randomUnit(), firstAxis);
        for (int i = 1; i < jumps_; ++i) {
            // With 5 jumps the fading amplitudes are 0.8, 0.6, 0.4 and 0.2.
            const float amplitude = fadeOut_ ? static_cast<float>(jumps_ - i) / static_cast<float>(jumps_) : 1.0f;
            glm::vec3 p = dir * strength_ * amplitude;
            if (snapping_) p = glm::round(p);
            points_[static_cast<std::size_t>(i)] = p;
            const glm::vec3 back = -dir;
            // An axis at right angles to `back`, so that the turn below moves the direction by the
            // full angle. A random vector nearly parallel to `back` gives a product too short to
            // normalize, and the diagonal then takes its place.
            glm::vec3 axis = glm::cross(back, randomUnit());
            if (glm::length(axis) < 1e-3f) axis = glm::cross(back, glm::vec3(0.577f, 0.577f, 0.577f));
            const float angle = glm::radians(rng.Range(-randomness_, randomness_));
            // Reverses the direction and turns it by the random angle, then brings it back to the
            // shaking axes. With randomness 0 and a start of (1, 0, 0) the directions simply
            // alternate between +X and -X.
            dir = project(glm::angleAxis(angle, glm::normalize(axis)) * back, project(back, firstAxis));
        }
    }

    glm::vec3 OffsetAt(float e) const override {
        // Before `Begin` has filled the points there is nothing to interpolate.
        if (points_.size() < 2) return glm::vec3(0.0f);
        const float x = e * static_cast<float>(jumps_);
        // Example with 5 jumps: e = 0.5 gives x = 2.5, halfway between points 2 and 3. At e = 1, x
        // is 5 but the index is held at 4, so the mix factor is 1 and the last point is reached
        // without reading past it.
        const int i = std::clamp(static_cast<int>(x), 0, jumps_ - 1);
        const glm::vec3 p = glm::mix(points_[static_cast<std::size_t>(i)], points_[static_cast<std::size_t>(i) + 1],
                                     x - static_cast<float>(i));
        // The points are whole already, but the mix between them isn't, so it is rounded again.
        return snapping_ ? glm::round(p) : p;
    }

private:
    glm::vec3 strength_;
    int jumps_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    std::vector<glm::vec3> points_;  ///< offsets at the jump times; first and last are zero
};

// Turns a transform in one of three ways: by a relative amount, along the shortest arc, or by
// interpolating Euler angles. A relative tween ignores `mode_`.
class RotateTween final : public Tween {
public:
    RotateTween(const glm::vec3& euler, float duration, RotateMode mode, bool local)
        : Tween(duration), euler_(euler), mode_(mode), local_(local) {}

protected:
    void Begin() override {
        Transform& tf = Tf(GetLiveTarget());
        start_ = local_ ? tf.GetLocalRotation() : tf.GetRotation();
        startEuler_ = local_ ? tf.GetLocalEulerAngles() : tf.GetEulerAngles();
        end_ = FromEuler(euler_);
        applied_ = glm::vec3(0.0f);
    }

    void Apply(double t) override {
        const float e = Eased(t);
        Transform& tf = Tf(GetLiveTarget());
        glm::quat q;
        if (relative_) {
            // Turn by the change since the last step, so other rotations are kept.
            const glm::quat now = local_ ? tf.GetLocalRotation() : tf.GetRotation();
            // Example: for 90 degrees of yaw, going from e = 0.25 to 0.5 takes back 22.5 degrees
            // and applies 45. Multiplying on the right turns about the object's own axes, in world
            // mode too.
            q = now * glm::inverse(FromEuler(applied_)) * FromEuler(euler_ * e);
            applied_ = euler_ * e;
        } else if (mode_ == RotateMode::Fast) {
            // Only orientations count here: from yaw 0 to 270 it turns 90 degrees the other way,
            // and a target of 360 doesn't turn at all.
            q = glm::slerp(start_, end_, e);
        } else {
            // Each angle runs as a plain number: from 10 to 370 it passes 190 at the halfway
            // point, a full turn.
            q = FromEuler(startEuler_ + (euler_ - startEuler_) * e);
        }
        if (local_) tf.SetLocalRotation(q);
        else tf.SetRotation(q);
    }

private:
    glm::vec3 euler_;
    RotateMode mode_;
    bool local_;
    glm::quat start_{1, 0, 0, 0};
    glm::quat end_{1, 0, 0, 0};
    glm::vec3 startEuler_{0.0f};
    glm::vec3 applied_{0.0f};
};

// Moves along a polyline. `Begin` turns the points into samples with their running distance, and
// `Apply` looks up the position for a distance.
class PathTween final : public Tween {
public:
    PathTween(std::vector<glm::vec3> points, float duration, PathType type, bool local)
        : Tween(duration), points_(std::move(points)), type_(type), local_(local) {}

protected:
    void Begin() override {
        Transform& tf = Tf(GetLiveTarget());
        std::vector<glm::vec3> nodes;
        nodes.reserve(points_.size() + 1);
        nodes.push_back(local_ ? tf.GetLocalPosition() : tf.GetPosition());
        // Relative points are all measured from the start position, not from one another. Starting
        // at x = 1, the points 2 and 3 become 3 and 4.
        for (const glm::vec3& p : points_) nodes.push_back(relative_ ? nodes.front() + p : p);
        // Sample the curve and measure it, so the tween moves at an even speed along it.
        const int perSegment = type_ == PathType::Linear ? 1 : 16;
        samples_.clear();
        lengths_.clear();
        samples_.push_back(nodes.front());
        lengths_.push_back(0.0f);
        for (std::size_t s = 0; s + 1 < nodes.size(); ++s) {
            // The curve between `p1` and `p2` also needs the nodes on either side. At the two ends
            // of the path the end node is used twice.
            const glm::vec3& p0 = nodes[s == 0 ? 0 : s - 1];
            const glm::vec3& p1 = nodes[s];
            const glm::vec3& p2 = nodes[s + 1];
            const glm::vec3& p3 = nodes[std::min(s + 2, nodes.size() - 1)];
            for (int k = 1; k <= perSegment; ++k) {
                const float u = static_cast<float>(k) / static_cast<float>(perSegment);
                // The last sample of a segment is the node itself, so the path meets each given
                // point without rounding error. Linear segments have no other sample.
                glm::vec3 p = p2;
                if (k < perSegment) {
                    const float u2 = u * u, u3 = u2 * u;
                    // The Catmull-Rom polynomial. At u = 0.5 it weighs the four nodes -1/16, 9/16,
                    // 9/16 and -1/16; nodes 0, 0, 8 and 24 give 4.5 - 1.5 = 3.
                    p = 0.5f * (2.0f * p1 + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                                (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
                }
                // Has to come before the push of `p`, since it measures from the previous sample.
                // The lengths never decrease, which the binary search in `Apply` depends on.
                lengths_.push_back(lengths_.back() + glm::length(p - samples_.back()));
                samples_.push_back(p);
            }
        }
    }

    void Apply(double t) override {
        if (samples_.size() < 2) return;
        const float total = lengths_.back();
        // Distance rather than curve parameter, for an even speed. Because of the clamp an
        // overshooting ease stops at the ends of the path.
        const float d = std::clamp(Eased(t), 0.0f, 1.0f) * total;
        // Finds the samples on either side of `d`. With lengths 0, 3 and 7, d = 5 gives i = 2 and
        // f = (5 - 3) / 4 = 0.5. At d = 0 the search returns index 0, which is raised to 1 so that
        // i - 1 exists.
        auto it = std::lower_bound(lengths_.begin(), lengths_.end(), d);
        std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
        i = std::min(i, samples_.size() - 1);
        const float span = lengths_[i] - lengths_[i - 1];
        // Points at the same place give a span of zero; the later one is taken instead of dividing
        // by it.
        const float f = span > 0.0f ? (d - lengths_[i - 1]) / span : 1.0f;
        const glm::vec3 p = glm::mix(samples_[i - 1], samples_[i], f);
        Transform& tf = Tf(GetLiveTarget());
        if (local_) tf.SetLocalPosition(p);
        else tf.SetPosition(p);
    }

private:
    std::vector<glm::vec3> points_;
    PathType type_;
    bool local_;
    std::vector<glm::vec3> samples_;
    std::vector<float> lengths_;  ///< distance along the path at each sample
};

// Axis tweens of position and scale: only one component is read and written, so tweens of
// different axes of one transform run side by side.
template <int Axis>
ValueTween<float>::Getter AxisOfPosition(bool local) {
    if (local) return [](Object* o) { return Tf(o).GetLocalPosition()[Axis]; };
    return [](Object* o) { return Tf(o).GetPosition()[Axis]; };
}
template <int Axis>
ValueTween<float>::Setter SetAxisOfPosition(bool local) {
    // The space is chosen once, when the tween is made. The setters read the whole vector anew at
    // each call; one kept from the start would overwrite what other tweens did to the other axes.
    if (local)
        return [](Object* o, const float& v) {
            glm::vec3 p = Tf(o).GetLocalPosition();
            p[Axis] = v;
            Tf(o).SetLocalPosition(p);
        };
    return [](Object* o, const float& v) {
        glm::vec3 p = Tf(o).GetPosition();
        p[Axis] = v;
        Tf(o).SetPosition(p);
    };
}
template <int Axis>
std::unique_ptr<Tween> PositionAxis(float to, float duration, bool local) {
    return std::make_unique<ValueTween<float>>(AxisOfPosition<Axis>(local), SetAxisOfPosition<Axis>(local), to,
                                               duration);
}
template <int Axis>
std::unique_ptr<Tween> ScaleAxis(float to, float duration) {
    return std::make_unique<ValueTween<float>>(
        [](Object* o) { return Tf(o).GetLocalScale()[Axis]; },
        [](Object* o, const float& v) {
            glm::vec3 s = Tf(o).GetLocalScale();
            s[Axis] = v;
            Tf(o).SetLocalScale(s);
        },
        to, duration);
}

}  // namespace

// Precondition for the whole class: an engine must be current. The assert is gone in builds with
// NDEBUG, where a null engine would be dereferenced.
TweenManager& Tweens::GetManager() {
    Engine* engine = Engine::Current();
    assert(engine && "tweens need a running engine");
    return engine->Get<TweenManager>();
}

// The factories return references, so there is no null to hand back. A real tween is adopted and
// killed at once instead.
Tween& Tweens::Dead(const char* what) {
    Log::Warning(std::string("tween: ") + what + " has nothing to animate (no target); it does nothing");
    Tween& t = GetManager().Adopt(std::make_unique<NullTween>(), nullptr);
    GetManager().Kill(TweenHandle(t));
    return t;
}

// Callers build the tween before this null check, so tween constructors must not need the
// transform. For a null one the finished tween is destroyed unused, and `what` names the call in
// the log.
Tween& Tweens::Make(Transform* transform, std::unique_ptr<Tween> tween, const char* what) {
    if (!transform) return Dead(what);
    return GetManager().Adopt(std::move(tween), transform->GetGameObject());
}

// The lambdas capture nothing and reach the transform through the target at each call, so no
// `Transform` pointer is stored in the tween.
Tween& Tweens::DoMove(Transform* transform, const glm::vec3& to, float duration) {
    return Make(transform,
                std::make_unique<ValueTween<glm::vec3>>([](Object* o) { return Tf(o).GetPosition(); },
                                                        [](Object* o, const glm::vec3& v) { Tf(o).SetPosition(v); },
                                                        to, duration),
                "DoMove");
}

Tween& Tweens::DoMoveX(Transform* transform, float to, float duration) {
    return Make(transform, PositionAxis<0>(to, duration, false), "DoMoveX");
}
Tween& Tweens::DoMoveY(Transform* transform, float to, float duration) {
    return Make(transform, PositionAxis<1>(to, duration, false), "DoMoveY");
}
Tween& Tweens::DoMoveZ(Transform* transform, float to, float duration) {
    return Make(transform, PositionAxis<2>(to, duration, false), "DoMoveZ");
}

Tween& Tweens::DoLocalMove(Transform* transform, const glm::vec3& to, float duration) {
    return Make(transform,
                std::make_unique<ValueTween<glm::vec3>>(
                    [](Object* o) { return Tf(o).GetLocalPosition(); },
                    [](Object* o, const glm::vec3& v) { Tf(o).SetLocalPosition(v); }, to, duration),
                "DoLocalMove");
}

Tween& Tweens::DoLocalMoveX(Transform* transform, float to, float duration) {
    return Make(transform, PositionAxis<0>(to, duration, true), "DoLocalMoveX");
}
Tween& Tweens::DoLocalMoveY(Transform* transform, float to, float duration) {
    return Make(transform, PositionAxis<1>(to, duration, true), "DoLocalMoveY");
}
Tween& Tweens::DoLocalMoveZ(Transform* transform, float to, float duration) {
    return Make(transform, PositionAxis<2>(to, duration, true), "DoLocalMoveZ");
}

Tween& Tweens::DoPath(Transform* transform, std::vector<glm::vec3> points, float duration, PathType type,
                      bool local) {
    // Only a warning: the tween is still made with its full duration, and `PathTween::Apply`
    // returns early. The check comes first because `points` is moved from below.
    if (points.empty()) Log::Warning("tween: DoPath with no points stays where it is");
    return Make(transform, std::make_unique<PathTween>(std::move(points), duration, type, local), "DoPath");
}

Tween& Tweens::DoScale(Transform* transform, const glm::vec3& to, float duration) {
    return Make(transform,
                std::make_unique<ValueTween<glm::vec3>>(
                    [](Object* o) { return Tf(o).GetLocalScale(); },
                    [](Object* o, const glm::vec3& v) { Tf(o).SetLocalScale(v); }, to, duration),
                "DoScale");
}

Tween& Tweens::DoScale(Transform* transform, float uniform, float duration) {
    return DoScale(transform, glm::vec3(uniform), duration);
}

Tween& Tweens::DoScaleX(Transform* transform, float to, float duration) {
    return Make(transform, ScaleAxis<0>(to, duration), "DoScaleX");
}
Tween& Tweens::DoScaleY(Transform* transform, float to, float duration) {
    return Make(transform, ScaleAxis<1>(to, duration), "DoScaleY");
}
Tween& Tweens::DoScaleZ(Transform* transform, float to, float duration) {
    return Make(transform, ScaleAxis<2>(to, duration), "DoScaleZ");
}

Tween& Tweens::DoRotate(Transform* transform, const glm::vec3& euler, float duration, RotateMode mode) {
    return Make(transform, std::make_unique<RotateTween>(euler, duration, mode, false), "DoRotate");
}

Tween& Tweens::DoLocalRotate(Transform* transform, const glm::vec3& euler, float duration, RotateMode mode) {
    return Make(transform, std::make_unique<RotateTween>(euler, duration, mode, true), "DoLocalRotate");
}

Tween& Tweens::DoPunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                               float elasticity) {
    return Make(transform, std::make_unique<PunchTween>(Channel::Position, punch, duration, vibrato, elasticity),
                "DoPunchPosition");
}

Tween& Tweens::DoPunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
    return Make(transform, std::make_unique<PunchTween>(Channel::Scale, punch, duration, vibrato, elasticity),
                "DoPunchScale");
}

Tween& Tweens::DoPunchRotation(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                               float elasticity) {
    return Make(transform, std::make_unique<PunchTween>(Channel::Rotation, punch, duration, vibrato, elasticity),
                "DoPunchRotation");
}

Tween& Tweens::DoShakePosition(Transform* transform, float duration, const glm::vec3& strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut) {
    return Make(transform,
                std::make_unique<ShakeTween>(Channel::Position, duration, strength, vibrato, randomness, snapping,
                                             fadeOut),
                "DoShakePosition");
}

// Gives all three axes the same strength. To keep the shake on one axis or plane, call the vector
// overload with zeros for the others.
Tween& Tweens::DoShakePosition(Transform* transform, float duration, float strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut) {
    return DoShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween& Tweens::DoShakeRotation(Transform* transform, float duration, const glm::vec3& strength, int vibrato,
                               float randomness, bool fadeOut) {
    // The `false` is `snapping`, so angles are not rounded to whole degrees.
    return Make(transform,
                std::make_unique<ShakeTween>(Channel::Rotation, duration, strength, vibrato, randomness, false,
                                             fadeOut),
                "DoShakeRotation");
}

Tween& Tweens::DoShakeRotation(Transform* transform, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    return DoShakeRotation(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween& Tweens::DoShakeScale(Transform* transform, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    return Make(transform,
                std::make_unique<ShakeTween>(Channel::Scale, duration, strength, vibrato, randomness, false, fadeOut),
                "DoShakeScale");
}

Tween& Tweens::DoShakeScale(Transform* transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    // Equal strength doesn't mean uniform scaling: each axis gets its own part of the random
    // direction.
    return DoShakeScale(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween& Tweens::DoFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                       Object* target) {
    // Checked here because calling an empty `std::function` throws, and that would happen later,
    // away from the faulty call. A null target is allowed, unlike in `Make`, as the wrappers
    // ignore the object they are given.
    if (!getter || !setter) return Dead("DoFloat");
    return GetManager().Adopt(
        std::make_unique<ValueTween<float>>([g = std::move(getter)](Object*) { return g(); },
                                            [s = std::move(setter)](Object*, const float& v) { s(v); }, to, duration),
        target);
}

Sequence& Tweens::NewSequence() { return GetManager().NewSequence(); }

// These calls fetch the manager as well, so even killing or asking needs a current engine.
int Tweens::Kill(const Object* target, bool complete) { return GetManager().Kill(target, complete); }
int Tweens::Kill(const Transform* target, bool complete) { return GetManager().Kill(target, complete); }
int Tweens::KillInChildren(const Transform* root, bool complete) { return GetManager().KillInChildren(root, complete); }
void Tweens::KillAll(bool complete) { GetManager().KillAll(complete); }
bool Tweens::IsTweening(const Object* target) { return GetManager().IsTweening(target); }
bool Tweens::IsTweening(const Transform* target) { return GetManager().IsTweening(target); }

}  // namespace engine
