#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Scene;
class Transform;

/// The layout of a UI element: a rectangle placed relative to its parent's rectangle by
/// anchors, a pivot, a size delta and an anchored position. It drives its object's
/// Transform local position (x, y from the layout, z from anchoredPosition3D); rotation and
/// scale stay the Transform's own.
///
/// Units are canvas units (reference pixels), x right, y up. The anchors are fractions of
/// the parent rect (0,0 bottom left, 1,1 top right); the rect's size is the anchors' span of
/// the parent plus `sizeDelta`; `anchoredPosition` is where the pivot sits relative to the
/// anchor point (the anchors' rect, interpolated by the pivot). A parent without a
/// RectTransform counts as a zero rect at its origin.
///
/// The Transform stays the truth for position: when something else moves it (a tween, a
/// world-space move, a re-parent keeping the world pose), the next read takes that move into
/// `anchoredPosition`. When the parent's rect changes (resize, screen change), the children
/// follow at once. Reads through this class are always current. Plain Transform reads are
/// current from the next frame phase on: the UI system lays every canvas out before input
/// and at the end of the frame, and places the canvases for their cameras after Update and
/// after LateUpdate (a camera moved mid-phase shows in Transform reads one phase later).
class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    /// The RectTransform of `go`, added (with the defaults) when it has none.
    static RectTransform& Ensure(GameObject& go);
    /// Creates an active object with a RectTransform under `parent` (a root when null).
    static RectTransform& Create(Scene& scene, std::string name, Transform* parent);
    static RectTransform& Create(std::string name, RectTransform& parent);

    [[nodiscard]] glm::vec2 GetAnchorMin() const noexcept { return anchorMin_; }
    [[nodiscard]] glm::vec2 GetAnchorMax() const noexcept { return anchorMax_; }
    [[nodiscard]] glm::vec2 GetPivot() const noexcept { return pivot_; }
    [[nodiscard]] glm::vec2 GetSizeDelta() const noexcept { return sizeDelta_; }
    [[nodiscard]] glm::vec2 GetAnchoredPosition();
    [[nodiscard]] glm::vec3 GetAnchoredPosition3D();
    /// The lower-left corner relative to the lower-left anchor.
    [[nodiscard]] glm::vec2 GetOffsetMin();
    /// The upper-right corner relative to the upper-right anchor.
    [[nodiscard]] glm::vec2 GetOffsetMax();
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    /// Moves the rect around its pivot point (anchoredPosition is kept).
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetAnchoredPosition3D(glm::vec3 v);
    /// Keeps the upper-right corner and the anchors; moves the lower-left corner.
    void SetOffsetMin(glm::vec2 v);
    /// Keeps the lower-left corner and the anchors; moves the upper-right corner.
    void SetOffsetMax(glm::vec2 v);
    /// Sets the rect's width (axis 0) or height (axis 1) to `size` with the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Fills the parent: anchors 0..1, offsets 0.
    void Stretch();

    /// The rect in its own local space: minimum corner at -pivot * size.
    [[nodiscard]] UiRect GetRect();
    /// Corners in world space: bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<glm::vec3, 4> GetWorldCorners();
    /// Corners in screen pixels (y down) through the root canvas, in the same order.
    [[nodiscard]] std::array<glm::vec2, 4> GetScreenCorners();
    /// The screen-space bounds of the corners (x, y of the top left).
    [[nodiscard]] UiRect GetScreenRect();
    /// The screen point of a point in the rect's local space.
    [[nodiscard]] glm::vec2 LocalToScreenPoint(glm::vec2 local);

    /// The nearest enclosing canvas (this object's own included); null outside any canvas.
    [[nodiscard]] Canvas* GetCanvas() const;
    /// The outermost enclosing canvas: the one that places the UI on the screen.
    [[nodiscard]] Canvas* GetRootCanvas() const;

    /// Bumped whenever the rect's size or pivot changes (children re-lay out on it).
    [[nodiscard]] std::uint32_t GetRectVersion() const noexcept { return rectVersion_; }

    /// Brings the layout up to date with the parent chain (the reads do this themselves).
    void Sync();
    /// The parent's RectTransform; null at a root or below a plain object.
    [[nodiscard]] RectTransform* GetParentRect() const;

    /// The UI components on this object that the draw walk and input look at, found again
    /// whenever the object's components change (so a walk needs no type tests).
    enum class PartKind : std::uint8_t { Graphic, CanvasGroup, Mask, RectMask2D, Canvas };
    struct Part {
        Behaviour* behaviour;
        PartKind kind;
    };
    [[nodiscard]] const std::vector<Part>& GetParts() const;

    void Describe(nlohmann::json& out) const override;

private:
    friend class Canvas;
    friend class UiSystem;

    // Lays this rect out against `parent` (already current, or null); children follow when
    // this rect changed.
    void SyncFrom(RectTransform* parent);
    [[nodiscard]] glm::vec2 AnchorPoint(const UiRect& parentRect) const;
    void Relayout();  // after a field change: apply and let the children follow
    void FollowParent();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec3 anchored_{0.0f};

    // Layout cache: what this rect was last laid out against.
    UiRect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    UiRect appliedParentRect_;
    const Transform* appliedParent_ = nullptr;
    glm::vec3 lastWritten_{std::numeric_limits<float>::quiet_NaN()};  // NaN: adopt the Transform's position
    std::uint32_t rectVersion_ = 1;
    Handle<Canvas> driver_;  // a root canvas placing this object itself
    // Found from the object's components; `partsKey_` fingerprints their ids, so an added
    // or removed component (or a copy's new ones) is noticed before a stale pointer is used.
    mutable std::vector<Part> parts_;
    mutable std::uint64_t partsKey_ = 0;

    mutable const Transform* cachedParentTransform_ = nullptr;
    mutable Handle<RectTransform> cachedParentRect_;
};

}  // namespace engine
