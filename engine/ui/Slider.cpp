/*
 * Maps a value in a range to the anchors of a fill and a handle, and a pointer position back to a
 * value. Changes go through Set, which clamps, lays out and then notifies. The pointer path ends
 * there too, by way of SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

float Slider::Clamp(float v) const noexcept {
    // std::clamp needs its bounds in order, while min_ may be greater than max_.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    // NaN would compare unequal to itself and pass through the clamp, so non-finite input becomes
    // the minimum.
    if (!std::isfinite(v)) v = min_;
    v = Clamp(v);
    if (v == value_) {
        // The layout is refreshed even for an equal value, because a changed range moves its
        // place: 5 is halfway in 0..10 but a quarter of 0..20.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    // Raising the minimum to 5 with a value of 3 moves the value to 5 and tells the listeners.
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const noexcept {
    // An empty range would divide by zero. A reversed one works: 7 between 10 and 0 gives 0.3.
    if (min_ == max_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    const int axis = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const float n = GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // The cross axis keeps the full 0..1 span. At 0.25 the fill spans 0..0.25, or 0.75..1 when
        // reversed.
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reverse)
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors give the handle a single place along the axis, at the moving edge of the
        // fill.
        lo[axis] = hi[axis] = reverse ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

// The anchors are fractions of the parent rect, so the pointer is measured in that same rect and
// the fill's edge lands under it.
void Slider::SetFromPointer(glm::vec2 screen) {
    RectTransform* area = nullptr;
    if (RectTransform* f = fillRect.Get()) area = f->GetParentRect();
    if (!area)
        if (RectTransform* h = handleRect.Get()) area = h->GetParentRect();
    if (!area) area = GetGameObject()->GetComponent<RectTransform>();
    if (!area) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, local)) return;
    const int axis = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    const UiRect r = area->GetRect();
    const float size = r.GetSize()[axis];
    if (size <= 0.0f) return;
    // A local 30 in a rect starting at -50 and 200 wide gives 0.4, or 0.6 when reversed.
    float t = (local[axis] - r.GetMin()[axis]) / size;
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    // The pointer may leave the slider while held; SetNormalizedValue then keeps the value at the
    // nearer end.
    if (IsInteractable() && IsPointerDown()) SetFromPointer(e.position);
}

void Slider::Describe(nlohmann::json& out) const {
    Selectable::Describe(out);
    out["slider"] = {{"value", value_}, {"min", min_}, {"max", max_}};
}

void Slider::RebindReferences(const GameObject& original, GameObject& copy) {
    // The base call re-points the target graphic, which the copy needs as much as its fill and
    // handle.
    Selectable::RebindReferences(original, copy);
    fillRect.Rebind(original, copy);
    handleRect.Rebind(original, copy);
}

}  // namespace engine
