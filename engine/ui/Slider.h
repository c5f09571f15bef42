#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A value between a minimum and a maximum (progress and health bars, settings). The fill
/// rect is stretched by the value along the slider's direction (its anchors span 0..value);
/// the handle rect is anchored at the value. Pressing and dragging set the value from the
/// pointer's place along the fill's parent (else the handle's parent, else the slider).
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    SubtreeRef<RectTransform> fillRect;
    SubtreeRef<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    [[nodiscard]] float GetMinValue() const noexcept { return min_; }
    [[nodiscard]] float GetMaxValue() const noexcept { return max_; }
    [[nodiscard]] bool GetWholeNumbers() const noexcept { return wholeNumbers_; }
    [[nodiscard]] Direction GetDirection() const noexcept { return direction_; }
    /// Changing the range or whole numbers clamps the value again (listeners hear a change).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    void SetDirection(Direction d);

    [[nodiscard]] float GetValue() const noexcept { return value_; }
    /// Clamps to the range (and rounds with whole numbers); listeners hear a changed value.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// 0 at the minimum, 1 at the maximum (0 when the range is empty).
    [[nodiscard]] float GetNormalizedValue() const noexcept;
    void SetNormalizedValue(float n);

    /// Lays the fill and the handle out for the value.
    void UpdateVisuals();

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void RebindReferences(const GameObject& original, GameObject& copy) override;

private:
    void Set(float v, bool notify);
    [[nodiscard]] float Clamp(float v) const noexcept;
    void SetFromPointer(glm::vec2 screen);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
