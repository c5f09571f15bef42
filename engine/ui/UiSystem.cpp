/*
 * Keeps the UI's layout current and flattens the hierarchies of the root canvases into one ordered
 * draw list. The registration calls fill two handle lists, and GetRootCanvases turns the canvas
 * list into sorted roots that layout and drawing both start from. BuildDrawList places those roots
 * and lets Walk descend through them, syncing rects, passing group and clip state down and
 * collecting graphics layer by layer. RaycastAll builds the same list and reads it backwards, so
 * hits follow what is drawn. Rects are synced parent first, because a child lays out against its
 * parent's rect.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {

// The corners may come in any order: on a screen with y down, "bottom left" has the larger y. A
// rotated quad yields the upright box around it.
UiRect Bounds(const std::array<glm::vec2, 4>& c) {
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::FromMinMax(lo, hi);
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// A point is inside a tilted quad when it lies on the same side of all four edges. For corners
// (0,1), (1,0), (2,1), (1,2), the point (1,1) gives four positive products and is inside; (0,0)
// gives mixed signs and is outside.
bool InsideQuad(const std::array<glm::vec2, 4>& c, glm::vec2 p) {
    const bool axisAligned = c[0].x == c[1].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y;
    if (axisAligned) return Bounds(c).Contains(p);  // half-open, so neighbours never share a point
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const float s = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
        // A product of zero, a point on the edge's line, counts for neither side, so the border of
        // a tilted quad is inside. If all four are zero, the sum test below rejects the point.
        if (s > 0.0f) ++positive;
        if (s < 0.0f) ++negative;
    }
    return positive == 0 || negative == 0 ? (positive + negative > 0) : false;
}

template <typename T>
void Purge(std::vector<Handle<T>>& list) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace

// ---- registration ----------------------------------------------------------------------

void UiSystem::AddCanvas(Canvas* canvas) {
    Purge(canvases_);
    // A second entry for the same canvas would have its tree walked and drawn twice. The position
    // in this list doesn't matter, since the roots are sorted on every request.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.Get() == canvas; });
}

void UiSystem::AddSelectable(Selectable* s) {
    Purge(selectables_);
    selectables_.emplace_back(s);
}

void UiSystem::RemoveSelectable(Selectable* s) {
    std::erase_if(selectables_, [s](const Handle<Selectable>& h) { return !h || h.Get() == s; });
}

const std::vector<Canvas*>& UiSystem::GetRootCanvases() {
    // The result refers to the shared scratch list, so another call while a caller still loops
    // over it would clear the list under that loop.
    std::vector<Canvas*>& roots = rootScratch_;
    roots.clear();
    for (auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // Creation serials are unique, so this order is total and a plain sort (which needs no
    // buffer) gives what a stable one would.
    std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetCreationSerial() < b->GetCreationSerial();
    });
    return roots;
}

// ---- layout ----------------------------------------------------------------------------

void UiSystem::SyncTree(GameObject& go, RectTransform* parentRect) {
    // Syncs an object before its children, which read its rect. An object without a RectTransform
    // passes null on, so the rects directly below it don't see the rect further up.
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (rt) rt->SyncFrom(parentRect);
    for (Transform* child : go.GetTransform()->GetChildren()) SyncTree(*child->GetGameObject(), rt);
}

void UiSystem::RefreshLayout() {
    const auto& roots = GetRootCanvases();  // nothing below asks for the list again
    for (Canvas* root : roots) {
        // The root's own rect comes from its placement and has to be set before the children sync
        // against it; SyncTree therefore starts one level down.
        root->UpdatePlacement();
        RectTransform* rt = &root->GetRectTransform();
        // Inactive elements too: the game reads and tweens positions of hidden pops.
        for (Transform* child : root->GetTransform()->GetChildren()) SyncTree(*child->GetGameObject(), rt);
    }
}

void UiSystem::RefreshPlacement() {
    for (Canvas* root : GetRootCanvases()) root->UpdatePlacement();
}

void UiSystem::OnInput() {
    Engine* e = Engine::Current();
    // Without a current engine or an event system the pointer is null and the refresh is skipped.
    const EventSystem* events = e ? e->Find<EventSystem>() : nullptr;
    if (events && events->NeedsLayout()) RefreshLayout();
}

void UiSystem::OnEndFrame() {
    RefreshLayout();
    Purge(selectables_);
    // Counting by index and reading the size again on each turn keeps the loop usable if an update
    // adds a selectable, which could move the list's storage and break an iterator.
    for (std::size_t i = 0; i < selectables_.size(); ++i)
        if (Selectable* s = selectables_[i].Get(); s && s->IsActiveAndEnabled()) s->UpdateVisualState();
}

// ---- draw list -------------------------------------------------------------------------

void UiSystem::Walk(GameObject& go, RectTransform* parentRect, WalkState state, Layer& layer, bool layerRoot,
                    std::vector<Layer>& layers) {
    // Ends the whole branch, unlike SyncTree, which also lays out inactive objects.
    if (!go.IsActiveInHierarchy()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    // A plain object inside the UI draws nothing itself; its children lay out against a
    // zero rect, as RectTransform::Sync has it.
    if (!rt) {
        for (Transform* child : go.GetTransform()->GetChildren())
            Walk(*child->GetGameObject(), nullptr, state, layer, false, layers);
        return;
    }
    using Kind = RectTransform::PartKind;
    const auto& parts = rt->GetParts();
    // The layer's own root is exempt: it would otherwise queue itself again each time it was
    // walked and its graphics would not be reached.
    if (!layerRoot)
        for (const auto& part : parts)
            if (part.kind == Kind::Canvas && part.behaviour->IsActiveAndEnabled() &&
                static_cast<Canvas*>(part.behaviour)->overrideSorting) {
                // The nested canvas is queued, not walked here. It takes along the parent rect,
                // fade and clip reached so far, so it is still clipped and faded by its ancestors
                // although it sorts on its own. A CanvasGroup on this same object is not yet in
                // the state; it is applied once, when the layer is walked.
                layers.push_back({static_cast<Canvas*>(part.behaviour), layer.root, layer.project, parentRect, state,
                                  layers.size(), {}});
                return;
            }
    // A root canvas was already placed by UpdatePlacement. A nested layer's root does need the
    // sync, against the parent rect recorded when it was queued.
    if (!(layerRoot && layer.canvas == layer.root)) rt->SyncFrom(parentRect);

    for (const auto& part : parts)
        if (part.kind == Kind::CanvasGroup && part.behaviour->IsActiveAndEnabled()) {
            const auto* g = static_cast<const CanvasGroup*>(part.behaviour);
            // Alphas multiply on the way down: a group at 0.5 inside another at 0.5 gives 0.25.
            // With ignoreParentGroups it starts afresh at 0.5, and the raycast flag restarts
            // likewise; the clip is not affected.
            state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
            state.blocksRaycasts = g->ignoreParentGroups ? g->blocksRaycasts : state.blocksRaycasts && g->blocksRaycasts;
        }

    const Transform* t = go.GetTransform();
    const glm::vec2 lo = rt->rect_.GetMin(), hi = rt->rect_.GetMax();
    const glm::vec3 world[4] = {t->TransformPoint({lo.x, lo.y, 0.0f}), t->TransformPoint({lo.x, hi.y, 0.0f}),
                                t->TransformPoint({hi.x, hi.y, 0.0f}), t->TransformPoint({hi.x, lo.y, 0.0f})};
    std::array<glm::vec2, 4> corners;
    // Needs the synced rect from above: its corners go from local space to world space, then to
    // pixels through the projector of the layer's root.
    for (int i = 0; i < 4; ++i) corners[i] = layer.project(world[i]);

    // Masks narrow the copy handed to the children, while this object's own graphics keep `state`,
    // so a mask does not clip its own graphic.
    WalkState below = state;
    bool hideOwn = false;
    for (const auto& part : parts) {
        if ((part.kind != Kind::Mask && part.kind != Kind::RectMask2D) || !part.behaviour->IsActiveAndEnabled()) continue;
        const UiRect r = Bounds(corners);
        // Nested masks intersect: a clip spanning x 0 to 100 and a mask spanning 60 to 160 leave
        // 60 to 100. A rotated mask clips to its upright bounding box.
        below.clip = below.clipped ? below.clip.Intersect(r) : r;
        below.clipped = true;
        if (part.kind == Kind::Mask && !static_cast<const Mask*>(part.behaviour)->showMaskGraphic) hideOwn = true;
    }

    // Wholly clipped away (rows scrolled out of a list): neither drawn nor hit.
    const bool culled = state.clipped && Bounds(corners).Intersect(state.clip).IsEmpty();
    for (const auto& part : parts) {
        // Culling drops this object's own graphics and no more; the children are still walked,
        // since they may reach outside their parent's rect into the clip.
        if (culled || part.kind != Kind::Graphic || !part.behaviour->IsActiveAndEnabled()) continue;
        auto* g = static_cast<Graphic*>(part.behaviour);
        UiDrawItem item;
        item.graphic = g;
        item.rootCanvas = layer.root;
        item.sortingOrder = layer.canvas->sortingOrder;
        item.corners = corners;
        item.localRect = rt->rect_;
        item.color = g->GetTintedColor();
        item.color.a *= state.alpha;
        item.groupAlpha = state.alpha;
        item.clipped = state.clipped;
        item.clip = state.clip;
        item.visible = !hideOwn;
        item.blocksRaycasts = state.blocksRaycasts;
        layer.items.push_back(item);
    }

    // Children come after the object's own items, which puts them on top of it.
    for (Transform* child : go.GetTransform()->GetChildren())
        Walk(*child->GetGameObject(), rt, below, layer, false, layers);
}

void UiSystem::BuildDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    // Layers found during the walk are appended; indices stay valid, references would not.
    std::vector<Layer> layers;
    const auto& roots = GetRootCanvases();  // nothing below asks for the list again
    for (Canvas* root : roots) {
        root->UpdatePlacement();
        WalkState s;
        if (root->GetCamera()) {
            s.clipped = true;  // a camera's canvas shows only inside the camera's viewport
            s.clip = root->GetPixelRect();
        }
        layers.push_back({root, root, Canvas::GetProjector(root), nullptr, s, layers.size(), {}});
    }
    // The size is read again on each turn because Walk appends layers. With two roots, a nested
    // canvas found in the first becomes index 2 and is walked after both.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Layer layer = std::move(layers[i]);
        Walk(*layer.canvas->GetGameObject(), layer.parentRect, layer.state, layer, true, layers);
        layers[i] = std::move(layer);
    }
    std::vector<std::size_t> order(layers.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Equal sorting orders keep their index order: roots first, then nested layers as they were
    // found. Roots at 0 and 10 with a nested layer at 5 are drawn as indices 0, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return layers[a].canvas->sortingOrder < layers[b].canvas->sortingOrder;
    });
    for (std::size_t i : order) out.insert(out.end(), layers[i].items.begin(), layers[i].items.end());
}

std::vector<UiDrawItem> UiSystem::BuildDrawList() {
    std::vector<UiDrawItem> out;
    BuildDrawList(out);
    return out;
}

std::vector<UiHit> UiSystem::RaycastAll(glm::vec2 p) {
    std::vector<UiDrawItem> items;
    BuildDrawList(items);
    std::vector<UiHit> hits;
    // Items with `visible` false are not skipped, so a mask that hides its graphic can still take
    // the pointer.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (!InsideQuad(it->corners, p)) continue;
        // The graphic's own filter runs last, for points already inside its quad and clip; the
        // camera is null when there is no root canvas to ask.
        if (!g->IsRaycastLocationValid(p, it->rootCanvas ? it->rootCanvas->GetCamera() : nullptr)) continue;
        hits.push_back({g->GetGameObject(), g, g->GetGameObject()->GetName()});
    }
    return hits;
}

}  // namespace engine
