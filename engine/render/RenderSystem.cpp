/*
 * Keeps the lists of enabled renderers and lights, and turns them into per-camera draw lists and
 * visibility events. Once a frame UpdateVisibility tests the renderers against the main camera,
 * even when nothing is drawn. Render goes further only with a drawing backend: BuildFrame fills
 * the overlay, then culls, collects and sorts for each camera, and the backend draws the result.
 * Both paths decide through the same Sees test, so a renderer's layer and bounding sphere matter
 * to events as well as to drawing.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

// A layer outside 0 to 31 has no bit in the mask and passes for every camera; the range test also
// keeps the shift valid. Layer 3 passes when bit 3 (value 8) is set.
bool InMask(const Camera& cam, const GameObject& go) {
    const int layer = go.GetLayer();
    return layer < 0 || layer > 31 || (cam.cullingMask >> layer) & 1u;
}

/// A camera shown inside a UI element draws into that element's rectangle, with the
/// rectangle's aspect, at the element's place in the overlay.
void EmbedInOverlay(const UiDrawList& overlay, const Camera& cam, CameraView& view) {
    // The first entry for this camera with a positive width and height wins. A 400 x 200 rectangle
    // gives aspect 2, so an orthographicSize of 5 spans -10 to 10 across and -5 to 5 up.
    for (const UiCameraView& ui : overlay.CameraViews()) {
        if (ui.camera.Get() != &cam || ui.rect.z <= 0.0f || ui.rect.w <= 0.0f) continue;
        view.embedded = true;
        view.pixelRect = ui.rect;
        const float aspect = ui.rect.z / ui.rect.w;
        if (cam.orthographic) {
            const float h = cam.orthographicSize;
            view.projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, cam.nearClip, cam.farClip);
        } else {
            view.projection = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView), aspect, cam.nearClip, cam.farClip);
        }
        return;
    }
}

// The mask is tested first, which spares the sphere and frustum work for hidden layers. A negative
// radius means nothing to draw and fails here.
bool Sees(const Camera& cam, const Frustum& f, const Renderer& r) {
    if (!InMask(cam, *r.GetGameObject())) return false;
    const glm::vec4 s = r.GetBoundingSphere();
    return s.w >= 0.0f && f.IntersectsSphere(glm::vec3(s), s.w);
}

}  // namespace

bool RenderSystem::IsDrawing() const noexcept { return backend_ && backend_->Draws(); }

void RenderSystem::Register(Renderer& r) {
    // listIndex_ is both the position in renderers_ and the registered flag, so a repeated call
    // changes nothing.
    if (r.listIndex_ >= 0) return;
    r.listIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
    if (r.listIndex_ < 0) return;
    // Removal takes constant time by moving the last entry into the gap: taking index 1 out of A,
    // B, C, D leaves A, D, C. List order is therefore not stable. When r is itself the last entry,
    // its index must be reset after the swap, as below.
    Renderer* last = renderers_.back();
    renderers_[static_cast<std::size_t>(r.listIndex_)] = last;
    last->listIndex_ = r.listIndex_;
    renderers_.pop_back();
    r.listIndex_ = -1;
    // A renderer switched off leaves the view; an object being destroyed hears nothing more.
    if (r.visible_) {
        r.visible_ = false;
        if (!r.GetGameObject()->IsDestroyed()) RaiseVisibility(r, false);
    }
}

void RenderSystem::RegisterLight(Light& l) {
    // A light is listed once, and registration order counts: BuildFrame uses the first active one.
    if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}

void RenderSystem::UnregisterLight(Light& l) { std::erase(lights_, &l); }

int RenderSystem::AddOverlaySource(int order, OverlaySource source) {
    const int id = nextSourceId_++;
    overlaySources_.push_back({id, order, std::move(source)});
    // The stable sort keeps sources of equal order in the order they were added. Ids come from a
    // counter shared with the scene sources.
    std::stable_sort(overlaySources_.begin(), overlaySources_.end(),
                     [](const Source& a, const Source& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlaySource(int id) {
    std::erase_if(overlaySources_, [id](const Source& s) { return s.id == id; });
}

int RenderSystem::AddSceneSource(SceneSource source) {
    const int id = nextSourceId_++;
    sceneSources_.emplace_back(id, std::move(source));
    return id;
}

void RenderSystem::RemoveSceneSource(int id) {
    std::erase_if(sceneSources_, [id](const auto& s) { return s.first == id; });
}

void RenderSystem::RaiseVisibility(Renderer& r, bool visible) {
    // Handles are gathered before any hook runs, because a hook may destroy behaviours or change
    // the component list; those gone by their turn are skipped.
    std::vector<Handle<Behaviour>> targets;
    for (Behaviour* b : r.GetGameObject()->GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled()) targets.emplace_back(b);
    for (auto& h : targets)
        if (Behaviour* b = h.Get()) {
            if (visible) b->OnBecameVisible();
            else b->OnBecameInvisible();
        }
}

void RenderSystem::UpdateVisibility() {
    Camera* cam = Camera::Main();
    Frustum frustum{};
    if (cam) frustum = Frustum::FromMatrix(cam->GetProjectionMatrix() * cam->GetViewMatrix());
    // Decide first, raise after: the hooks may enable, disable or destroy renderers.
    std::vector<Handle<Renderer>> changed;
    for (Renderer* r : renderers_) {
        // Without a main camera nothing counts as visible, so renderers seen before get the
        // invisible event.
        const bool now = cam && Sees(*cam, frustum, *r);
        if (now != r->visible_) {
            r->visible_ = now;
            changed.emplace_back(r);
        }
    }
    // An index below 0 means an earlier hook unregistered this renderer; Unregister has then
    // already raised the invisible event if it was marked visible.
    for (auto& h : changed)
        if (Renderer* r = h.Get(); r && r->listIndex_ >= 0) RaiseVisibility(*r, r->visible_);
}

void RenderSystem::BuildFrame(RenderFrame& frame, int width, int height) {
    frame.Clear();
    frame.width = width;
    frame.height = height;

    frame.light.ambient = settings.ambient;
    frame.light.direction = glm::normalize(settings.fallbackLightDirection);
    frame.light.color = settings.fallbackLightColor;
    // Only one light reaches the frame: the first active one replaces the fallback direction and
    // color, while ambient always comes from the settings.
    for (Light* l : lights_)
        if (l->IsActiveAndEnabled()) {
            frame.light.direction = glm::normalize(l->GetTransform()->GetForward());
            frame.light.color = l->color * l->intensity;
            break;
        }

    // The overlay first: it says which cameras are shown inside UI elements.
    for (auto& s : overlaySources_) s.fn(frame.overlay);
    // RenderFrame::Clear leaves gui alone, so without this the previous frame's drawing would
    // remain when no source is set.
    frame.gui.Clear();
    if (guiSource_) guiSource_(frame.gui);

    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    frame.views.reserve(cameras.size());
    for (Camera* cam : cameras) {
        CameraView& view = frame.views.emplace_back();
        const Transform* t = cam->GetTransform();
        view.camera = cam->GetId();
        view.cullingMask = cam->cullingMask;
        view.view = cam->GetViewMatrix();
        view.projection = cam->GetProjectionMatrix();
        view.pixelRect = cam->GetPixelRect();
        // Has to come after the camera's own projection and rectangle are set, since it overwrites
        // them, and before the frustum is built, so culling matches the element's aspect.
        EmbedInOverlay(frame.overlay, *cam, view);
        view.eye = t->GetPosition();
        view.right = t->GetRight();
        view.up = t->GetUp();
        view.forward = t->GetForward();
        view.clearColor = cam->backgroundColor;
        view.clearColorBuffer = !cam->clearDepthOnly;
        view.depth = cam->depth;
        // Cameras are sorted by depth, so this count is also a prefix of views: depths 0, 50 and
        // 101 with a limit of 100 give 2.
        if (cam->depth <= settings.overlayCameraDepth) ++frame.viewsBeforeOverlay;  // (embedded ones are skipped)

        const Frustum frustum = Frustum::FromMatrix(view.projection * view.view);
        RenderCollector collector(frame, view);
        for (Renderer* r : renderers_)
            if (Sees(*cam, frustum, *r)) r->Collect(collector);
        // Scene sources are not culled here, but their items join the sorts below.
        for (auto& [id, source] : sceneSources_) source(collector);

        std::stable_sort(view.opaque.begin(), view.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material.renderQueue != b.material.renderQueue) return a.material.renderQueue < b.material.renderQueue;
            return a.depth < b.depth;  // front to back: hidden pixels are rejected before shading
        });
        // Sorting order outranks distance: within one queue, an item of order 1 at depth 9 draws
        // after one of order 0 at depth 2. Ties keep submission order.
        std::stable_sort(view.transparent.begin(), view.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material.renderQueue != b.material.renderQueue) return a.material.renderQueue < b.material.renderQueue;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.depth > b.depth;  // back to front
        });
    }
}


void RenderSystem::Render() {
    // Returning here leaves frame_ as it was last built.
    if (!IsDrawing()) return;
    Engine* e = Engine::Current();
    const auto& app = e->Get<Application>();
    BuildFrame(frame_, app.screenWidth, app.screenHeight);
    backend_->BeginFrame(app.screenWidth, app.screenHeight);
    backend_->DrawScene(frame_);
    backend_->EndFrame();
}

}  // namespace engine
