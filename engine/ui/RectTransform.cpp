/*
 * Computes a UI rect from its parent's rect and the layout fields, and writes the resulting
 * position to the Transform. Position and geometry reads first call Sync, which brings the parent
 * chain up to date from the top. SyncFrom then takes any outside move of the Transform into
 * anchored_, lays the rect out and passes a changed rect down to the children. Setters sync first,
 * change their fields and finish with Relayout. The corner and screen methods build on the rect
 * this leaves behind.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

nlohmann::json Vec(glm::vec2 v) { return {v.x, v.y}; }

}  // namespace

// The part list and the parent cache also start empty, so the copy looks up its own, and its rect
// version starts again at 1.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_), anchored_(other.anchored_), rect_(other.rect_),
      appliedParentRect_(other.appliedParentRect_), appliedParent_(other.appliedParent_),
      lastWritten_(other.lastWritten_) {}
// The copy keeps the layout but not the canvas that drove the original: its own canvas
// (if it has one) takes over when it is enabled.

RectTransform& RectTransform::Ensure(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

const std::vector<RectTransform::Part>& RectTransform::GetParts() const {
    const GameObject* go = GetGameObject();
    if (!go) return parts_;
    const auto& all = go->GetAllComponents();
    std::uint64_t key = all.size() + 1;
    for (const auto& c : all) {
        const ObjectId id = c->GetId();
        // Mixing each id into the running key makes it depend on the components' order as well as
        // their ids, so a reordering also rebuilds the list.
        key = key * 1000003u ^ ((std::uint64_t{id.index} << 32) | id.generation);
    }
    if (key == partsKey_) return parts_;
    partsKey_ = key;
    parts_.clear();
    for (Behaviour* b : go->GetComponents<Behaviour>()) {
        // The first matching type decides the kind, so a behaviour gets at most one entry;
        // behaviours of other types are left out.
        if (dynamic_cast<Graphic*>(b)) parts_.push_back({b, PartKind::Graphic});
        else if (dynamic_cast<CanvasGroup*>(b)) parts_.push_back({b, PartKind::CanvasGroup});
        else if (dynamic_cast<Mask*>(b)) parts_.push_back({b, PartKind::Mask});
        else if (dynamic_cast<RectMask2D*>(b)) parts_.push_back({b, PartKind::RectMask2D});
        else if (dynamic_cast<Canvas*>(b)) parts_.push_back({b, PartKind::Canvas});
    }
    return parts_;
}

RectTransform& RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
    return Ensure(*scene.CreateGameObject(std::move(name), parent));
}

RectTransform& RectTransform::Create(std::string name, RectTransform& parent) {
    GameObject* p = parent.GetGameObject();
    return Create(*p->GetScene(), std::move(name), p->GetTransform());
}

// ---- layout ----------------------------------------------------------------------------

RectTransform* RectTransform::GetParentRect() const {
    const Transform* t = GetTransform();
    const Transform* p = t ? t->GetParent() : nullptr;
    if (!p) return nullptr;
    // Layout walks up the parents every time a rect is read: remember the last answer.
    if (p == cachedParentTransform_)
        if (RectTransform* cached = cachedParentRect_.Get(); cached && cached->GetTransform() == p) return cached;
    // A null result is stored but does not count as a hit above, so a RectTransform added to the
    // parent later is still found.
    RectTransform* found = p->GetGameObject()->GetComponent<RectTransform>();
    cachedParentTransform_ = p;
    cachedParentRect_ = found;
    return found;
}

glm::vec2 RectTransform::AnchorPoint(const UiRect& parentRect) const {
    // Anchors 0.2 and 0.6 with pivot 0.5 mix to 0.4; in a parent spanning -50 to 50 the anchor
    // point is -50 + 0.4 * 100 = -10.
    const glm::vec2 anchor = glm::mix(anchorMin_, anchorMax_, pivot_);
    return parentRect.GetMin() + anchor * parentRect.GetSize();
}

void RectTransform::Sync() {
    // An active driving canvas takes over the placement, which also ends the climb through the
    // parents for the rects below it.
    if (Canvas* c = driver_.Get(); c && c->IsActiveAndEnabled()) {
        c->UpdatePlacement();
        return;
    }
    RectTransform* parent = GetParentRect();
    // The parent goes first because SyncFrom reads parent->rect_ as it stands.
    if (parent) parent->Sync();
    SyncFrom(parent);
}

void RectTransform::SyncFrom(RectTransform* parent) {
    Transform* t = GetTransform();
    if (!t) return;
    const glm::vec3 local = t->GetLocalPosition();
    UiRect rect;
    if (Canvas* c = driver_.Get(); c && c->IsActiveAndEnabled()) {
        // A root canvas places its own object; only its rect is laid out here.
        rect = {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
        // Noting the canvas's position as already seen keeps a later pass without the canvas from
        // taking it for an outside move and overwriting anchored_.
        lastWritten_ = local;
    } else {
        const UiRect parentRect = parent ? parent->rect_ : UiRect{};
        const Transform* parentTransform = t->GetParent();
        // The initial NaN equals nothing, so a new rect's first pass here adopts the Transform's
        // position. This test must come before appliedParent_ and appliedParentRect_ are updated,
        // as it needs their old values.
        if (!(local == lastWritten_)) {
            // Someone else moved the Transform: measure the move against the rect it was made
            // in (the new parent's after a re-parent, else the one last laid out against).
            const UiRect& basis = parentTransform == appliedParent_ ? appliedParentRect_ : parentRect;
            const glm::vec2 a = AnchorPoint(basis);
            // With the old anchor point at x 50, a move to x 80 gives an anchored x of 30. If the
            // parent has since grown and the anchor point is now 60, the object ends up at 90.
            anchored_ = {local.x - a.x, local.y - a.y, local.z};
        }
        appliedParent_ = parentTransform;
        appliedParentRect_ = parentRect;
        // A parent 200 wide with anchors 0.25 and 0.75 and a size delta of -20 gives 200 * 0.5 -
        // 20 = 80; with pivot 0.5 the rect then starts at x -40.
        const glm::vec2 size = parentRect.GetSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
        rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        const glm::vec2 a = AnchorPoint(parentRect);
        const glm::vec3 want{a.x + anchored_.x, a.y + anchored_.y, anchored_.z};
        if (want != local) t->SetLocalPosition(want);
        // Stored even when the Transform already had this position, so the next pass sees no
        // outside move.
        lastWritten_ = want;
    }
    if (rect != rect_) {
        // rect_ must be stored before the children follow, since they lay out against it.
        rect_ = rect;
        ++rectVersion_;
        FollowParent();
    }
}

void RectTransform::FollowParent() {
    // Goes one level down; SyncFrom continues below a child only if that child's own rect changed.
    // Objects without a RectTransform are passed over along with what lies under them.
    for (Transform* child : GetTransform()->GetChildren())
        if (auto* rt = child->GetGameObject()->GetComponent<RectTransform>()) rt->SyncFrom(this);
}

// Expects a sync before the caller changed its field. Otherwise a pending outside move would be
// measured with the new anchors or pivot, or would replace a newly set position.
void RectTransform::Relayout() {
    RectTransform* parent = GetParentRect();
    SyncFrom(parent);
    // Children lay out against the parent's rect and their own anchored position, so a move
    // alone does not concern them; a changed rect already made them follow.
}

// ---- fields ----------------------------------------------------------------------------

glm::vec2 RectTransform::GetAnchoredPosition() {
    Sync();
    return {anchored_.x, anchored_.y};
}

glm::vec3 RectTransform::GetAnchoredPosition3D() {
    Sync();
    return anchored_;
}

// An anchored x of 10 with size delta 100 and pivot 0.5 gives offsets -40 and 60.
// GetAnchoredPosition does the sync for both.
glm::vec2 RectTransform::GetOffsetMin() { return GetAnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::GetOffsetMax() { return GetAnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Sync();
    anchorMin_ = v;
    Relayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    Sync();
    anchorMax_ = v;
    Relayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
    Sync();
    // When the anchors are apart the pivot also shifts the anchor point, so the Transform can move
    // although anchored_ stays the same.
    pivot_ = v;
    Relayout();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    Sync();
    sizeDelta_ = v;
    Relayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Sync();
    anchored_.x = v.x;
    anchored_.y = v.y;
    Relayout();
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
    Sync();
    anchored_ = v;
    Relayout();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // With offsets -50 and 50 and pivot 0.5, setting -30 gives delta 20, size delta 80 and
    // anchored 10: the minimum is 10 - 40 = -30 and the maximum stays 50. GetOffsetMin has already
    // synced.
    const glm::vec2 delta = v - GetOffsetMin();
    sizeDelta_ -= delta;
    anchored_ += glm::vec3(delta * (glm::vec2(1.0f) - pivot_), 0.0f);
    Relayout();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 delta = v - GetOffsetMax();
    sizeDelta_ += delta;
    // The pivot's share of the growth moves the anchored position, which holds the lower-left
    // corner still; with pivot 0 nothing needs to move.
    anchored_ += glm::vec3(delta * pivot_, 0.0f);
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    Sync();
    RectTransform* parent = GetParentRect();
    const float parentSize = parent ? parent->rect_.GetSize()[axis] : 0.0f;
    // For size 150 in a parent 200 wide, anchors 0 and 1 give a delta of -50; with both anchors at
    // one point the delta is the size itself.
    sizeDelta_[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    Relayout();
}

void RectTransform::Stretch() {
    Sync();
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    sizeDelta_ = glm::vec2(0.0f);
    // The pivot and the anchored z are kept.
    anchored_.x = anchored_.y = 0.0f;
    Relayout();
}

// ---- geometry --------------------------------------------------------------------------

UiRect RectTransform::GetRect() {
    Sync();
    return rect_;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    // GetRect syncs, so it has to run before the Transform is used to map the corners.
    const UiRect r = GetRect();
    const Transform* t = GetTransform();
    const glm::vec2 lo = r.GetMin(), hi = r.GetMax();
    return {t->TransformPoint({lo.x, lo.y, 0.0f}), t->TransformPoint({lo.x, hi.y, 0.0f}),
            t->TransformPoint({hi.x, hi.y, 0.0f}), t->TransformPoint({hi.x, lo.y, 0.0f})};
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() {
    const auto world = GetWorldCorners();
    Canvas* canvas = GetRootCanvas();
    std::array<glm::vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = Canvas::WorldToScreen(canvas, world[i]);
    return out;
}

UiRect RectTransform::GetScreenRect() {
    const auto c = GetScreenCorners();
    // All four corners are compared because rotation can put any of them at an extreme.
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::FromMinMax(lo, hi);
}

glm::vec2 RectTransform::LocalToScreenPoint(glm::vec2 local) {
    Sync();
    return Canvas::WorldToScreen(GetRootCanvas(), GetTransform()->TransformPoint({local.x, local.y, 0.0f}));
}

Canvas* RectTransform::GetCanvas() const {
    for (const Transform* t = GetTransform(); t; t = t->GetParent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->IsEnabled()) return c;
    return nullptr;
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first hit, so the last enabled canvas found is the outermost.
    // Disabled ones are skipped.
    for (const Transform* t = GetTransform(); t; t = t->GetParent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->IsEnabled()) found = c;
    return found;
}

void RectTransform::Describe(nlohmann::json& out) const {
    // Reads of the layout refresh it; describing is a read.
    auto* self = const_cast<RectTransform*>(this);
    // This read syncs the layout, so the fields read directly below are current.
    const UiRect s = self->GetScreenRect();
    out["rectTransform"] = {{"anchoredPosition", Vec(self->GetAnchoredPosition())},
                            {"sizeDelta", Vec(sizeDelta_)},
                            {"anchorMin", Vec(anchorMin_)},
                            {"anchorMax", Vec(anchorMax_)},
                            {"pivot", Vec(pivot_)},
                            {"rect", {rect_.x, rect_.y, rect_.width, rect_.height}},
                            {"screenRect", {s.x, s.y, s.width, s.height}}};
}

}  // namespace engine
