/*
 * Fits a root canvas to its camera's viewport or to the screen, and converts points between world,
 * screen and canvas space. UpdatePlacement turns the pixel rect and scale factor into a pose, a
 * scale and a size, writes them to the Transform and RectTransform, and stores what it read and
 * left in placement_ so that later calls can return early. ScreenToCanvasPoint reuses that record
 * where it can and otherwise casts a ray onto the canvas plane. A nested canvas is not placed
 * here; it takes its scale factor and camera mapping from the root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

namespace {

// Without a running engine a fixed portrait size stands in, so callers still get a non-zero
// screen.
glm::vec2 ScreenSize() {
    Engine* e = Engine::Current();
    if (!e) return {540.0f, 960.0f};
    const auto& app = e->Get<Application>();
    return {static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

}  // namespace

RectTransform& Canvas::GetRectTransform() {
    // Cached: conversions ask for it many times a frame.
    if (RectTransform* rt = rect_.Get(); rt && rt->GetGameObject() == GetGameObject()) return *rt;
    RectTransform& rt = RectTransform::Ensure(*GetGameObject());
    rect_ = &rt;
    return rt;
}

// Disabled canvases above do not count, so a nested canvas becomes a root once those above it are
// disabled.
bool Canvas::IsRootCanvas() const {
    const Transform* t = GetTransform();
    for (const Transform* p = t ? t->GetParent() : nullptr; p; p = p->GetParent())
        if (auto* c = p->GetGameObject()->GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    return true;
}

// The walk goes on to the top instead of stopping at the first hit: with enabled canvases A above
// B above C, C gets A.
Canvas* Canvas::GetRootCanvas() {
    Canvas* root = this;
    for (const Transform* p = GetTransform()->GetParent(); p; p = p->GetParent())
        if (auto* c = p->GetGameObject()->GetComponent<Canvas>(); c && c->IsEnabled()) root = c;
    return root;
}

// A worldCamera that is disabled or inactive is passed over for the main camera. The result can
// still be null, and callers then use the overlay mapping.
Camera* Canvas::GetCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    if (Camera* c = worldCamera.Get(); c && c->IsActiveAndEnabled()) return c;
    return Camera::Main();
}

// Uses this canvas's own mode and camera, so code that needs the root's area must call it on the
// root, as GetScaleFactor does.
UiRect Canvas::GetPixelRect() const {
    if (const Camera* cam = GetCamera()) {
        const glm::vec4 r = cam->GetPixelRect();
        return {r.x, r.y, r.z, r.w};
    }
    const glm::vec2 s = ScreenSize();
    return {0.0f, 0.0f, s.x, s.y};
}

// For a 1500x1334 view and a 750x1334 reference the ratios are 2 and 1: Expand gives 1, Shrink
// gives 2, and a match of 0.5 gives about 1.41.
float Canvas::ComputeScaleFactor(glm::vec2 view) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // An empty view or reference would lead to a zero factor, a division by zero or the logarithm
    // of zero below.
    if (view.x <= 0.0f || view.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const glm::vec2 ratio = view / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending on a log scale makes a match of 0.5 treat doubling the width and halving the
    // height as no change at all.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios of 2 and 0.5 have logs 1 and -1; halfway between is 0, so the factor is 1.
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), m));
}

float Canvas::GetScaleFactor() {
    Canvas* root = GetRootCanvas();
    return root->ComputeScaleFactor(root->GetPixelRect().GetSize());
}

// A 1500x2668 pixel view at factor 2 is 750x1334 units. A nested canvas reports its laid-out rect
// instead.
glm::vec2 Canvas::GetSize() {
    Canvas* root = GetRootCanvas();
    if (root != this) return GetRectTransform().GetRect().GetSize();
    return GetPixelRect().GetSize() / GetScaleFactor();
}

// The search starts at this canvas and climbs: a nested one without overrideSorting passes the
// question up to the nearest enabled canvas that overrides or is a root.
int Canvas::GetLayerSortingOrder() {
    for (const Transform* t = GetTransform(); t; t = t->GetParent()) {
        auto* c = t->GetGameObject()->GetComponent<Canvas>();
        if (c && c->IsEnabled() && (c->overrideSorting || c->IsRootCanvas())) return c->sortingOrder;
    }
    return sortingOrder;
}

void Canvas::UpdatePlacement() {
    if (!IsRootCanvas()) return;
    RectTransform& rt = GetRectTransform();
    Transform* t = GetTransform();
    // Within one frame, with neither the canvas nor its camera touched since, the placement
    // stands: this is the common case, asked dozens of times a frame by conversions.
    const Camera* quickCamera = GetCamera();
    const std::uint64_t frame = Time::FrameCount();
    const std::uint32_t cameraVersion = quickCamera ? quickCamera->GetTransform()->GetVersion() : 0u;
    // Settings such as planeDistance are not compared here, so a change made after this frame's
    // placement is picked up in the next frame by the full key below.
    if (placed_ && frame == placedFrame_ && t->GetVersion() == placedVersion_ && quickCamera == placement_.camera &&
        cameraVersion == placedCameraVersion_ && rt.driver_.Get() == this)
        return;
    const UiRect view = GetPixelRect();
    const float factor = ComputeScaleFactor(view.GetSize());

    // Conversions call this many times a frame: when nothing it reads has changed since the
    // last placement (camera, screen, settings, and the canvas's own transform and rect as
    // it left them), there is nothing to write.
    const Camera* camera = GetCamera();
    PlacementKey key;
    key.camera = camera;
    key.cameraPose = camera ? camera->GetTransform()->GetLocalToWorldMatrix() : glm::mat4(1.0f);
    key.view = {view.x, view.y, view.width, view.height};
    // The last component is -1 for a perspective camera, so switching the projection changes the
    // key. ScreenToCanvasPoint reads the factor back from the first component.
    key.lens = {factor, planeDistance, camera ? camera->fieldOfView : 0.0f,
                camera ? (camera->orthographic ? camera->orthographicSize : -1.0f) : 0.0f};
    key.parentPose = t->GetParent() ? t->GetParent()->GetLocalToWorldMatrix() : glm::mat4(1.0f);
    // The canvas's own pose is part of the key, so moving it from elsewhere breaks the match and
    // the placement is written again.
    key.localPosition = t->GetLocalPosition();
    key.localRotation = t->GetLocalRotation();
    key.localScale = t->GetLocalScale();
    key.size = rt.sizeDelta_;
    // Runs after any writes, so the stored version already includes them and the quick check can
    // match on the next call.
    const auto remember = [&] {
        placedFrame_ = frame;
        placedVersion_ = t->GetVersion();
        placedCameraVersion_ = cameraVersion;
    };
    // The driver test matters after OnDisable, which releases the rect: the key may still match,
    // but the rect must be claimed again.
    if (placed_ && key == placement_ && rt.driver_.Get() == this) return remember();

    glm::vec3 position;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float scale = factor;
    if (const Camera* cam = camera) {
        const Transform* ct = cam->GetTransform();
        const float d = planeDistance;
        // Height of the camera's view at the canvas plane. With a 60 degree field of view and a
        // distance of 10 it is about 11.55 world units; over 1334 pixels at factor 1, a canvas
        // unit is about 0.0087 world units.
        const float viewHeightWorld = cam->orthographic
                                          ? 2.0f * cam->orthographicSize
                                          : 2.0f * d * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
        // The viewport's centre lies on the camera's axis, so the canvas centre does too.
        scale = view.height > 0.0f ? viewHeightWorld / view.height * factor : 1.0f;
        // Normalised as the Transform keeps it, so an unchanged camera writes nothing.
        rotation = glm::normalize(ct->GetRotation());
        position = ct->GetPosition() + ct->GetForward() * d;
    } else {
        const float screenHeight = ScreenSize().y;
        const glm::vec2 c = view.GetCenter();
        // The pixel rect counts y downwards and the overlay world counts it upwards, hence the
        // flip.
        position = {c.x, screenHeight - c.y, 0.0f};
    }

    if (const Transform* parent = t->GetParent()) {
        // A root canvas below a plain object keeps its world pose all the same.
        if (t->GetPosition() != position) t->SetPosition(position);
        if (t->GetRotation() != rotation) t->SetRotation(rotation);
        // Dividing by the parent's scale cancels it: a wanted scale of 0.5 below a parent scaled
        // by 2 becomes 0.25 locally. An axis with zero scale cannot be cancelled and takes the
        // value undivided.
        const glm::vec3 ps = parent->GetLossyScale();
        const glm::vec3 local{ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale,
                              ps.z != 0 ? scale / ps.z : scale};
        if (t->GetLocalScale() != local) t->SetLocalScale(local);
    } else {
        if (t->GetLocalPosition() != position) t->SetLocalPosition(position);
        if (t->GetLocalRotation() != rotation) t->SetLocalRotation(rotation);
        if (t->GetLocalScale() != glm::vec3(scale)) t->SetLocalScale(glm::vec3(scale));
    }

    // Claims the rect for this canvas; the early returns above, ScreenToCanvasPoint and OnDisable
    // all test this handle.
    rt.driver_ = this;
    rt.pivot_ = glm::vec2(0.5f);
    rt.anchorMin_ = rt.anchorMax_ = glm::vec2(0.5f);
    rt.sizeDelta_ = factor > 0.0f ? view.GetSize() / factor : view.GetSize();
    rt.SyncFrom(nullptr);
    // Read again after the writes, since the key must hold the state this call leaves behind. With
    // the values from before, the next unchanged call would not match.
    key.localPosition = t->GetLocalPosition();
    key.localRotation = t->GetLocalRotation();
    key.localScale = t->GetLocalScale();
    key.size = rt.sizeDelta_;
    placement_ = key;
    placed_ = true;
    remember();
}

// The matrices are a snapshot, so a projector must be fetched again after the camera moves. A null
// canvas, or one without a camera, gives the overlay mapping.
Canvas::Projector Canvas::GetProjector(const Canvas* canvas) {
    Projector p;
    p.screenHeight = ScreenSize().y;
    if (const Camera* cam = canvas ? canvas->GetCamera() : nullptr) {
        p.perspective = true;
        p.viewProjection = cam->GetProjectionMatrix() * cam->GetViewMatrix();
        const glm::vec4 r = cam->GetPixelRect();
        p.pixelRect = {r.x, r.y, r.z, r.w};
    }
    return p;
}

glm::vec2 Canvas::Projector::operator()(const glm::vec3& world) const {
    if (!perspective) return {world.x, screenHeight - world.y};
    // As Camera::WorldToScreenPoint does it, with the matrices computed once.
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // Keeps the division finite for points level with the camera; a negative w passes through
    // unchanged.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Clip x runs from -1 to 1 across the view: 0.5 with w = 1 becomes 0.75, which is pixel 750 in
    // a viewport 1000 wide starting at 0.
    const float vx = clip.x / w * 0.5f + 0.5f, vy = clip.y / w * 0.5f + 0.5f;
    return {pixelRect.x + vx * pixelRect.width, pixelRect.y + (1.0f - vy) * pixelRect.height};
}

glm::vec2 Canvas::WorldToScreen(const Canvas* canvas, const glm::vec3& world) {
    if (canvas)
        if (const Camera* cam = canvas->GetCamera()) {
            const glm::vec3 s = cam->WorldToScreenPoint(world);
            return {s.x, s.y};
        }
    return {world.x, ScreenSize().y - world.y};
}

Ray Canvas::ScreenPointToRay(const Canvas* canvas, glm::vec2 screen) {
    if (canvas)
        if (const Camera* cam = canvas->GetCamera()) return cam->ScreenPointToRay(screen);
    Ray ray;
    // Starting far back on the Z axis puts overlay content at ordinary depths ahead of the ray's
    // origin.
    ray.origin = {screen.x, ScreenSize().y - screen.y, -1e6f};
    ray.direction = {0.0f, 0.0f, 1.0f};
    return ray;
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen) {
    RectTransform& rt = GetRectTransform();
    rt.Sync();
    // The short cut needs a camera placement that still drives the rect, and no parent transform;
    // other canvases take the ray path below.
    if (placed_ && placement_.camera && rt.driver_.Get() == this && !GetTransform()->GetParent() &&
        placement_.lens.x > 0.0f) {
        // A placed root canvas faces its camera and fills the viewport, one canvas unit to
        // `factor` pixels: the map from the screen is linear (y flips: the canvas's is up).
        const glm::vec4& v = placement_.view;
        // For a 1500x2668 view at the origin and factor 2, screen point (950, 1334) is 200 pixels
        // right of the centre and maps to (100, 0).
        const float factor = placement_.lens.x;
        return {(screen.x - (v.x + 0.5f * v.z)) / factor, ((v.y + 0.5f * v.w) - screen.y) / factor};
    }
    const Transform* t = GetTransform();
    const Ray ray = ScreenPointToRay(GetRootCanvas(), screen);
    const glm::vec3 normal = t->GetForward();
    const float denom = glm::dot(ray.direction, normal);
    // A ray parallel to the canvas plane never meets it; the centre is returned instead of
    // dividing by almost zero.
    if (std::abs(denom) < 1e-8f) return glm::vec2(0.0f);
    const float dist = glm::dot(t->GetPosition() - ray.origin, normal) / denom;
    const glm::vec3 local = t->InverseTransformPoint(ray.GetPoint(dist));
    return {local.x, local.y};
}

// The point is taken to world space by this canvas's transform, then to the screen through the
// root's camera, so it works for nested canvases too.
glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvasPoint) {
    GetRectTransform().Sync();
    return WorldToScreen(GetRootCanvas(), GetTransform()->TransformPoint({canvasPoint.x, canvasPoint.y, 0.0f}));
}

void Canvas::Awake() {
    RectTransform::Ensure(*GetGameObject());
    serial_ = Engine::Current()->Get<UiSystem>().NextCanvasSerial();
}

// Only a root is placed; UpdatePlacement would return at once for a nested canvas.
void Canvas::OnEnable() {
    Engine::Current()->Get<UiSystem>().AddCanvas(this);
    if (IsRootCanvas()) UpdatePlacement();
}

void Canvas::OnDisable() {
    // The engine may already be gone at this point, so it is checked here, unlike in OnEnable.
    if (Engine* e = Engine::Current()) e->Get<UiSystem>().RemoveCanvas(this);
    // Releases the rect only if this canvas still drives it, leaving another driver's claim alone.
    if (auto* rt = GetGameObject()->GetComponent<RectTransform>(); rt && rt->driver_ == this) rt->driver_.Reset();
}

void Canvas::Describe(nlohmann::json& out) const {
    // GetSize and GetScaleFactor are not const, because GetSize may look up and cache the rect of
    // a nested canvas.
    auto* self = const_cast<Canvas*>(this);
    const glm::vec2 size = self->GetSize();
    out["canvas"] = {{"scaleFactor", self->GetScaleFactor()},
                     {"size", {size.x, size.y}},
                     {"sortingOrder", sortingOrder},
                     {"mode", renderMode == RenderMode::ScreenSpaceCamera ? "camera" : "overlay"}};
}

}  // namespace engine
