/*
 * Scrolls a content rect inside a view rect by writing the content's anchored position. A press
 * records where pointer and content started, drags place the content relative to that, and
 * LateUpdate glides or springs it once the drag has ended. Bounds are compared in the view's local
 * space, and CalculateOffset turns them into the correction that both dragging and LateUpdate
 * apply. LateUpdate also compares the position with previous_ to measure drag speed and raise
 * onValueChanged, so a move made between frames is reported there.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kStopSpeed = 1.0f;      // units per second below which gliding stops
constexpr float kSnapDistance = 0.01f;  // units from an end at which springing back is done

// How far a drag past the end shows: less and less the further it goes, never a whole view.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float s = std::abs(overStretch);
    // The result keeps the sign of the stretch and approaches viewSize without reaching it: 100
    // units past the end of a 200-unit view show as about 43.
    return (1.0f - 1.0f / (s * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has reached or passed the target, whichever side it started from; the
    // leftover speed is dropped with it.
    if ((target - current > 0.0f) == (out > target)) {  // never overshoot
        out = target;
        velocity = 0.0f;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetGameObject()->GetComponent<RectTransform>();
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    if (!v) return {};
    const UiRect r = v->GetRect();
    return {r.GetMin(), r.GetMax()};
}

// Takes the content's world corners into the view's local space and boxes them, so scaled or
// rotated content is measured in the units of ViewBounds. Without content or view the box is
// empty, at zero.
ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Box b;
    bool first = true;
    for (const glm::vec3& w : c->GetWorldCorners()) {
        const glm::vec3 p = v->GetTransform()->InverseTransformPoint(w);
        const glm::vec2 q{p.x, p.y};
        b.min = first ? q : glm::min(b.min, q);
        b.max = first ? q : glm::max(b.max, q);
        first = false;
    }
    return b;
}

// Returns the correction that brings the content back to its ends after a move by delta; zero
// means it is within them. Disabled axes and unrestricted movement give zero. With a view of
// 0..100 and content of -20..150, a delta of 30 puts the lower edge at 10, so the offset is -10.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    RectTransform* c = content.Get();
    if (!c || movementType == MovementType::Unrestricted) return offset;
    const Box view = ViewBounds();
    Box box = ContentBounds();
    box.min += delta;
    box.max += delta;
    const glm::vec2 pivot = c->GetPivot();
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        // Content smaller than the view counts as view-sized, grown away from its pivot.
        const float excess = (view.max[a] - view.min[a]) - (box.max[a] - box.min[a]);
        // A 60-unit content in a 100-unit view with pivot 1 gets all 40 missing units below it,
        // which holds it against the top.
        if (excess > 0.0f) {
            box.min[a] -= excess * pivot[a];
            box.max[a] += excess * (1.0f - pivot[a]);
        }
        // The box is now at least as large as the view, so a gap can open at one end only and one
        // correction per axis is enough.
        if (box.min[a] > view.min[a])
            offset[a] = view.min[a] - box.min[a];
        else if (box.max[a] < view.max[a])
            offset[a] = view.max[a] - box.max[a];
    }
    return offset;
}

bool ScrollRect::LocalPoint(glm::vec2 screen, glm::vec2& local) const {
    RectTransform* v = View();
    return v && RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, screen, local);
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    if (RectTransform* c = content.Get()) c->SetAnchoredPosition(p);
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    // From where the finger went down: a list that takes over a drag from a row catches up
    // with the finger instead of losing the way it moved before the drag began.
    if (!LocalPoint(e.pressPosition, pointerStart_)) return;
    // A press stops a list that is still gliding.
    velocity_ = glm::vec2(0.0f);
    dragging_ = true;
    contentStart_ = c->GetAnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* c = content.Get();
    glm::vec2 local;
    if (!dragging_ || !c || !LocalPoint(e.position, local)) return;
    // Measured from the press rather than added to the last position, so the resistance applied
    // past an end does not build up from one drag event to the next.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    if (!horizontal) position.x = contentStart_.x;
    if (!vertical) position.y = contentStart_.y;
    const glm::vec2 current = c->GetAnchoredPosition();
    // The bounds describe the content where it is now, so the proposed position is passed as a
    // move from there.
    const glm::vec2 offset = CalculateOffset(position - current);
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        // Adding the offset puts the content on its end; taking away the damped offset lets it go
        // past by the reduced amount.
        const Box view = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] += offset[a] - RubberDelta(offset[a], view.max[a] - view.min[a]);
    }
    SetContentPosition(position);
}

// velocity_ is kept, so LateUpdate can carry on with the speed measured during the drag.
void ScrollRect::OnPointerUp(const PointerEvent&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    const float dt = Time::UnscaledDeltaTime();
    // A zero time step would divide by zero in the speed measurement below.
    if (!c || dt <= 0.0f) return;
    const glm::vec2 current = c->GetAnchoredPosition();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = current;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                if (std::abs(offset[a]) < kSnapDistance) {  // close enough: settle exactly on the end
                    position[a] += offset[a];
                    velocity_[a] = 0.0f;
                } else {
                    // The spring continues from the glide's velocity, so a list that runs past its
                    // end slows down and returns without a jerk.
                    position[a] = SmoothDamp(current[a], current[a] + offset[a], velocity_[a], elasticity, dt);
                }
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at 0.135, a
                // speed of 1000 is 135 after one second, however many frames that took.
                velocity_[a] *= std::pow(decelerationRate, dt);
                // Repeated scaling would only creep towards zero, so slow motion is cut off here.
                if (std::abs(velocity_[a]) < kStopSpeed) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the position about to be set, so a clamped list is never placed past its end
            // by a glide.
            const glm::vec2 back = CalculateOffset(position - current);
            position += back;
            for (int a = 0; a < 2; ++a)
                if (back[a] != 0.0f) velocity_[a] = 0.0f;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        // previous_ still holds the position from the last update, so this is the speed over one
        // frame. At 60 frames per second it gets a weight of about 0.17, which evens out jitter; a
        // finger held still lets the speed fade before release.
        const glm::vec2 measured = (current - previous_) / dt;
        velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
    // Read again because the glide above may have moved the content; drags and SetNormalized are
    // caught here too, with one event per frame at most.
    const glm::vec2 now = c->GetAnchoredPosition();
    if (now != previous_) {
        previous_ = now;
        onValueChanged.Invoke({GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition()});
    }
}

// The share of the scroll range lying below (left of) the view. With a view of 0..100 and content
// of -150..150 the range is 200 and the result 150 / 200 = 0.75.
float ScrollRect::GetNormalized(int a) {
    const Box view = ViewBounds();
    const Box box = ContentBounds();
    const float range = (box.max[a] - box.min[a]) - (view.max[a] - view.min[a]);
    // With nothing to scroll, the answer is one of the two ends, which also avoids dividing by
    // zero.
    if (range <= 0.0f) return view.min[a] > box.min[a] ? 1.0f : 0.0f;
    return (view.min[a] - box.min[a]) / range;
}

// Inverts GetNormalized: it finds where the content's lower edge must lie and shifts the content
// by the difference. n is not clamped here, and content that fits the view is left alone.
void ScrollRect::SetNormalized(int a, float n) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Box view = ViewBounds();
    const Box box = ContentBounds();
    const float range = (box.max[a] - box.min[a]) - (view.max[a] - view.min[a]);
    if (range <= 0.0f) return;
    const float wantMin = view.min[a] - n * range;
    glm::vec2 p = c->GetAnchoredPosition();
    p[a] += wantMin - box.min[a];
    SetContentPosition(p);
    // Otherwise a glide in progress would carry the content away from the requested place.
    velocity_[a] = 0.0f;
}

float ScrollRect::GetVerticalNormalizedPosition() { return GetNormalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float n) { SetNormalized(1, n); }
float ScrollRect::GetHorizontalNormalizedPosition() { return GetNormalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float n) { SetNormalized(0, n); }

void ScrollRect::Awake() {
    UiBehaviour::Awake();
    // Keeps the starting position from counting as a move in the first LateUpdate.
    if (RectTransform* c = content.Get()) previous_ = c->GetAnchoredPosition();
}

// A list disabled in mid-drag must not come back still dragging or gliding.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::RebindReferences(const GameObject& original, GameObject& copy) {
    content.Rebind(original, copy);
    viewport.Rebind(original, copy);
}

}  // namespace engine
