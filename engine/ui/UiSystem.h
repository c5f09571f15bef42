#pragma once
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MonospaceTextMeasurer.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;

/// One graphic as the renderer draws it and as input hits it, in draw order.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* rootCanvas = nullptr;          ///< places it on the screen
    int sortingOrder = 0;                  ///< of the layer it is drawn in
    std::array<glm::vec2, 4> corners{};    ///< screen pixels: bottom left, top left, top right, bottom right
    UiRect localRect;                      ///< the graphic's rect in its own space (canvas units, y up)
    glm::vec4 color{1.0f};                 ///< colour x tint, alpha x every enclosing CanvasGroup
    float groupAlpha = 1.0f;               ///< the enclosing CanvasGroups' alphas multiplied
    bool clipped = false;                  ///< draw and hit only inside `clip`
    UiRect clip;                           ///< screen pixels, x, y of the top left
    bool visible = true;                   ///< false: only for input (a mask that hides its graphic)
    bool blocksRaycasts = true;            ///< false: a CanvasGroup lets input through here

    /// A point of the graphic's local space (y up) in screen pixels (y down).
    [[nodiscard]] glm::vec2 LocalToScreen(glm::vec2 local) const {
        const float u = localRect.width != 0.0f ? (local.x - localRect.x) / localRect.width : 0.0f;
        const float v = localRect.height != 0.0f ? (local.y - localRect.y) / localRect.height : 0.0f;
        return corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
    }
    /// Screen pixels per canvas unit along the graphic's width (font and radius scale).
    [[nodiscard]] float GetPixelsPerUnit() const {
        if (localRect.width != 0.0f) return glm::length(corners[3] - corners[0]) / localRect.width;
        return localRect.height != 0.0f ? glm::length(corners[1] - corners[0]) / localRect.height : 0.0f;
    }
};

/// What a UI ray cast hit.
struct UiHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    std::string name;
};

/// The UI toolkit's per-engine state: the enabled canvases, layout refresh, the draw list
/// shared by the renderer and input, UI ray casts, and the text measurer.
///
/// Draw order: canvas layers by increasing sorting order (ties: creation order), each layer
/// in hierarchy order, a parent before its children, children in sibling order. A nested
/// canvas with `overrideSorting` forms a layer of its own. Input hits the reverse order, so
/// what is drawn on top takes the pointer first.
class UiSystem : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::ui;
    /// Brings every canvas and rect transform up to date (screen size, cameras, parents).
    /// Runs before input and at the end of the frame; callable at any time.
    void RefreshLayout();
    /// Places the root canvases again for their cameras (children follow through their
    /// Transforms); cheaper than a full refresh.
    void RefreshPlacement();
    /// Every graphic to draw or hit, in draw order (see the class comment); graphics wholly
    /// outside their clip are left out.
    void BuildDrawList(std::vector<UiDrawItem>& out);
    [[nodiscard]] std::vector<UiDrawItem> BuildDrawList();
    /// Every graphic that takes input at `screen` (pixels, y down), top-most first: enabled
    /// and active, raycastTarget set, not below a group that stops raycasts, inside every
    /// enclosing mask, and accepted by its own point filter.
    [[nodiscard]] std::vector<UiHit> RaycastAll(glm::vec2 screen);

    /// Installs the measurer UI text lays out with; null returns to the monospace estimate.
    void SetTextMeasurer(std::shared_ptr<UiTextMeasurer> measurer) { measurer_ = std::move(measurer); }
    [[nodiscard]] UiTextMeasurer& GetTextMeasurer() noexcept { return measurer_ ? *measurer_ : fallback_; }

    // Called by canvases and selectables as they are enabled and disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddSelectable(Selectable* s);
    void RemoveSelectable(Selectable* s);

    [[nodiscard]] std::uint64_t NextCanvasSerial() noexcept { return ++canvasSerial_; }
    /// The root canvases, in draw order of their layers.
    /// The active root canvases in drawing order. The list is rebuilt on every call into
    /// storage the system keeps (no allocation once it has grown): copy it to keep it.
    [[nodiscard]] const std::vector<Canvas*>& GetRootCanvases();

    /// Before routing, the layout is brought up to date, but only when there is input to
    /// route: otherwise the end of the frame's layout still stands.
    void OnInput() override;
    // Cameras move in Update, in tweens and in LateUpdate without telling anyone; placing
    // the canvases again after the tween step (this ranks after TweenManager) and before
    // the physics step (before PhysicsWorld, so trigger handlers see them placed) keeps
    // plain Transform reads of UI world positions current.
    void OnTweens() override { RefreshPlacement(); }
    void OnPhysics() override { RefreshPlacement(); }
    void OnEndFrame() override;

private:
    struct WalkState {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        UiRect clip;
    };
    struct Layer {
        Canvas* canvas;
        Canvas* root;
        Canvas::Projector project;
        RectTransform* parentRect;
        WalkState state;
        std::size_t discovery;
        std::vector<UiDrawItem> items;
    };
    // `layer` is a working copy, never an element of `layers` (which may grow meanwhile).
    void Walk(GameObject& go, RectTransform* parentRect, WalkState state, Layer& layer, bool layerRoot,
              std::vector<Layer>& layers);
    static void SyncTree(GameObject& go, RectTransform* parentRect);

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<Selectable>> selectables_;
    std::shared_ptr<UiTextMeasurer> measurer_;
    MonospaceTextMeasurer fallback_;
    std::uint64_t canvasSerial_ = 0;
    std::vector<Canvas*> rootScratch_;
};

}  // namespace engine
