#pragma once
#include "engine/tween/Tween.h"

#include <functional>
#include <utility>

namespace engine {

/// A tween of one value read and written through a getter and a setter: a float, or a
/// glm vector (positions, scales, colours). The getter and setter get the live target (null
/// for a tween without one); they are only called while the target is alive.
///
/// The start value is read when the delay is over. A relative tween adds its change since
/// the last step to the current value, so several relative tweens on one value add up and a
/// value changed from elsewhere meanwhile keeps that change.
template <typename T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T(Object* target)>;
    using Setter = std::function<void(Object* target, const T& value)>;

    ValueTween(Getter getter, Setter setter, const T& to, float duration)
        : Tween(duration), get_(std::move(getter)), set_(std::move(setter)), to_(to), start_(to), end_(to) {}

    /// The value at the start (read when the delay ended, or fixed by `From`).
    [[nodiscard]] const T& GetStartValue() const noexcept { return start_; }
    /// The value at the end (for a relative tween: the start plus the offset).
    [[nodiscard]] const T& GetEndValue() const noexcept { return end_; }

protected:
    void Begin() override {
        if (fixed_) return;
        start_ = get_(GetLiveTarget());
        end_ = relative_ ? start_ + to_ : to_;
        appliedShare_ = 0.0f;
    }

    void Apply(double t) override {
        const float e = Eased(t);
        Object* target = GetLiveTarget();
        if (relative_ && !fixed_) {
            set_(target, get_(target) + to_ * (e - appliedShare_));
            appliedShare_ = e;
        } else {
            set_(target, start_ + (end_ - start_) * e);
        }
    }

    bool MakeFrom() override {
        Object* target = GetLiveTarget();
        const T current = get_(target);
        start_ = relative_ ? current + to_ : to_;
        end_ = current;
        fixed_ = true;
        set_(target, start_);
        return true;
    }

private:
    Getter get_;
    Setter set_;
    T to_;
    T start_;
    T end_;
    float appliedShare_ = 0.0f;  ///< eased share of the offset already added (relative tweens)
    bool fixed_ = false;          ///< both ends fixed by From
};

}  // namespace engine
