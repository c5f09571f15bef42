#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

/// How a rotation tween turns.
enum class RotateMode {
    Fast,           ///< the shortest way to the end orientation
    FastBeyond360,  ///< Euler angles interpolated as numbers, so 360 on an axis is one full turn
};

/// How a path tween joins its points.
enum class PathType {
    Linear,      ///< straight lines
    CatmullRom,  ///< a smooth curve through every point
};

/// Making tweens in the running engine (`Engine::Current()`), in the calling shape
/// `Tweens::DoMove(transform, to, 0.3f).SetEase(Ease::OutBack).OnComplete(fn)`.
///
/// A transform's tweens have its game object as their target: `Kill(transform)` finds
/// them and they die silently with the object. A null transform or target logs a line and
/// gives a tween that is already killed. Durations are seconds of one play.
class Tweens {
public:
    Tweens() = delete;

    /// The running engine's tween manager (created on first use).
    [[nodiscard]] static TweenManager& GetManager();

    // ---- position ----------------------------------------------------------------------
    /// Moves to a world position.
    static Tween& DoMove(Transform* transform, const glm::vec3& to, float duration);
    static Tween& DoMoveX(Transform* transform, float to, float duration);
    static Tween& DoMoveY(Transform* transform, float to, float duration);
    static Tween& DoMoveZ(Transform* transform, float to, float duration);
    /// Moves to a position in the parent's space.
    static Tween& DoLocalMove(Transform* transform, const glm::vec3& to, float duration);
    static Tween& DoLocalMoveX(Transform* transform, float to, float duration);
    static Tween& DoLocalMoveY(Transform* transform, float to, float duration);
    static Tween& DoLocalMoveZ(Transform* transform, float to, float duration);
    /// Follows `points` (world, or local with `local`) from where the transform is when it
    /// starts, at an even speed along the path.
    static Tween& DoPath(Transform* transform, std::vector<glm::vec3> points, float duration,
                         PathType type = PathType::Linear, bool local = false);

    // ---- scale and rotation --------------------------------------------------------------
    /// Scales the local scale to `to` (with `From()`: from `to` to the current scale).
    static Tween& DoScale(Transform* transform, const glm::vec3& to, float duration);
    static Tween& DoScale(Transform* transform, float uniform, float duration);
    static Tween& DoScaleX(Transform* transform, float to, float duration);
    static Tween& DoScaleY(Transform* transform, float to, float duration);
    static Tween& DoScaleZ(Transform* transform, float to, float duration);
    /// Turns to world Euler angles (degrees). Relative: turns by them, about local axes.
    static Tween& DoRotate(Transform* transform, const glm::vec3& euler, float duration,
                           RotateMode mode = RotateMode::Fast);
    static Tween& DoLocalRotate(Transform* transform, const glm::vec3& euler, float duration,
                                RotateMode mode = RotateMode::Fast);

    // ---- punch and shake -----------------------------------------------------------------
    // Both add an offset that starts and ends at zero to the local value, so they combine
    // with other tweens and end where the value would be without them. Their ease defaults
    // to Linear (the shape is in the offset curve itself).

    /// Swings towards `punch` and back, `vibrato` half-swings a second, each smaller; with
    /// `elasticity` 1 it swings as far past the start, with 0 it only returns to it.
    static Tween& DoPunchPosition(Transform* transform, const glm::vec3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);
    static Tween& DoPunchScale(Transform* transform, const glm::vec3& punch, float duration,
                               int vibrato = 10, float elasticity = 1.0f);
    /// `punch` in Euler degrees.
    static Tween& DoPunchRotation(Transform* transform, const glm::vec3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);
    /// Jumps between random offsets up to `strength` per axis, `vibrato` a second; each next
    /// direction turns back from the last by 180 degrees give or take up to `randomness`.
    /// `snapping` rounds the offset to whole units; `fadeOut` shrinks the jumps to the end.
    static Tween& DoShakePosition(Transform* transform, float duration, const glm::vec3& strength,
                                  int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                  bool fadeOut = true);
    static Tween& DoShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    /// `strength` in Euler degrees.
    static Tween& DoShakeRotation(Transform* transform, float duration, const glm::vec3& strength,
                                  int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween& DoShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static Tween& DoShakeScale(Transform* transform, float duration, const glm::vec3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween& DoShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // ---- any value -----------------------------------------------------------------------
    /// Tweens a float read by `getter` and written by `setter` to `to`. With a target the
    /// tween dies with it and kill-by-target finds it; without one it runs until it ends.
    static Tween& DoFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                          Object* target = nullptr);

    /// Tweens a value of `target` (a game object or component, or a transform, which stands
    /// for its game object): float, glm::vec2, vec3 or vec4 (colours). `getter` is called as
    /// `getter(target&)` (or `getter()`), `setter` as `setter(target&, value)` (or
    /// `setter(value)`); both only while the target lives. This is what colour, alpha and
    /// fill helpers wrap. A value with a hard range (alpha, fill) is for the setter to clamp,
    /// since overshooting eases leave 0..1.
    template <typename T, typename Target, typename Getter, typename Setter>
    static Tween& DoValue(Target* target, Getter getter, Setter setter, const T& to, float duration) {
        static_assert(std::is_base_of_v<Object, Target> || std::is_same_v<Target, Transform>,
                      "the target must be a game object, a component or a transform");
        using Resolved = std::conditional_t<std::is_same_v<Target, Transform>, GameObject, Target>;
        auto get = [getter = std::move(getter)](Object* o) -> T {
            if constexpr (std::is_invocable_v<const Getter&, Target&>) return getter(Unwrap<Target, Resolved>(o));
            else return getter();
        };
        auto set = [setter = std::move(setter)](Object* o, const T& v) {
            if constexpr (std::is_invocable_v<const Setter&, Target&, const T&>) setter(Unwrap<Target, Resolved>(o), v);
            else setter(v);
        };
        Object* key = nullptr;
        if (target) {
            if constexpr (std::is_same_v<Target, Transform>) key = target->GetGameObject();
            else key = target;
        }
        if (!key) return Dead("DoValue");
        return GetManager().Adopt(std::make_unique<ValueTween<T>>(std::move(get), std::move(set), to, duration), key);
    }

    /// A new empty sequence (see `Sequence`).
    static Sequence& NewSequence();

    // ---- killing -------------------------------------------------------------------------
    /// Kills the tweens of `target`; with `complete` each jumps to its end and completes.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Transform* target, bool complete = false);
    /// Kills the tweens of `root`, its components and every descendant and their components.
    static int KillInChildren(const Transform* root, bool complete = false);
    static void KillAll(bool complete = false);
    [[nodiscard]] static bool IsTweening(const Object* target);
    [[nodiscard]] static bool IsTweening(const Transform* target);

private:
    template <typename Target, typename Resolved>
    static Target& Unwrap(Object* o) {
        if constexpr (std::is_same_v<Target, Transform>) return *static_cast<GameObject*>(o)->GetTransform();
        else return *static_cast<Resolved*>(o);
    }
    /// A tween that is already killed, for calls without a target.
    static Tween& Dead(const char* what);
    /// Adopts a transform tween (target: the transform's object), or a dead one for null.
    static Tween& Make(Transform* transform, std::unique_ptr<Tween> tween, const char* what);
};

}  // namespace engine
