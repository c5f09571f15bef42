#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubtreeRef.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace engine {

/// A scrolling list: dragging moves `content` inside `viewport` (this object's rect when
/// null) along the enabled axes. Released, the content glides on (inertia) and, past the
/// ends, springs back (Elastic) or stops at them (Clamped). Content smaller than the view
/// rests at its pivot's side (a top-pivoted list rests at the top). Motion runs in real
/// time, so a list scrolls while the game is paused. Rows with buttons still click: a drag
/// past the threshold hands the gesture to the list (see EventSystem).
class ScrollRect : public UiBehaviour {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    SubtreeRef<RectTransform> content;
    SubtreeRef<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          ///< seconds to spring back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< share of the speed kept after one second
    UiEvent<glm::vec2> onValueChanged;  ///< the normalised position, when the content moved

    [[nodiscard]] glm::vec2 GetVelocity() const noexcept { return velocity_; }
    void SetVelocity(glm::vec2 v) noexcept { velocity_ = v; }
    void StopMovement() noexcept { velocity_ = glm::vec2(0.0f); }
    [[nodiscard]] bool IsDragging() const noexcept { return dragging_; }
    /// 0 at the bottom (left) end, 1 at the top (right) end of the scroll range.
    [[nodiscard]] float GetVerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float n);
    [[nodiscard]] float GetHorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float n);
    /// How far the content must move (viewport units) to be back inside the bounds.
    [[nodiscard]] glm::vec2 GetOutOfBoundsOffset() { return CalculateOffset(glm::vec2(0.0f)); }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void RebindReferences(const GameObject& original, GameObject& copy) override;

private:
    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    [[nodiscard]] RectTransform* View() const;
    [[nodiscard]] Box ViewBounds() const;
    [[nodiscard]] Box ContentBounds() const;
    [[nodiscard]] glm::vec2 CalculateOffset(glm::vec2 delta) const;
    [[nodiscard]] bool LocalPoint(glm::vec2 screen, glm::vec2& local) const;
    [[nodiscard]] float GetNormalized(int axis);
    void SetNormalized(int axis, float n);
    void SetContentPosition(glm::vec2 p);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previous_{0.0f};
    glm::vec2 velocity_{0.0f};
};

}  // namespace engine
