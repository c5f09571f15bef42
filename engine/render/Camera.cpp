/*
 * Keeps the list of enabled cameras and converts points between the world and the screen. Cameras
 * enter the list in OnEnable and leave it in OnDisable, and the static lookups walk it in that
 * order. The conversions rest on the pixel rectangle, worked out from the viewport and the current
 * screen size. World to screen goes through cached matrices, while screen to world is computed
 * directly from the lens and the pose.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {

namespace {

/// The enabled cameras in the order they were enabled.
struct CameraList : Subsystem {
    static constexpr int frameRank = subsystem_rank::cameras;
    std::vector<Handle<Camera>> cameras;
};

}  // namespace

// Needs a running engine, as OnDisable does; the static lookups below do without one.
void Camera::OnEnable() { Engine::Current()->Get<CameraList>().cameras.emplace_back(this); }

void Camera::OnDisable() {
    auto& list = Engine::Current()->Get<CameraList>().cameras;
    // Also sweeps out handles whose camera no longer exists.
    std::erase_if(list, [this](const Handle<Camera>& h) { return h.Get() == this || !h; });
}

Camera* Camera::Main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (auto& h : e->Get<CameraList>().cameras) {
        Camera* c = h.Get();
        // Checked again here, since an entry in the list may be dead or inactive at this moment.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
        // Remembered as the fallback, while the search goes on for a tagged camera.
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (auto& h : e->Get<CameraList>().cameras)
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

glm::vec2 Camera::GetScreenSize() const {
    Engine* e = Engine::Current();
    if (!e) return {540.0f, 960.0f};
    const auto& app = e->Get<Application>();
    return {static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

glm::vec4 Camera::GetPixelRect() const {
    const glm::vec2 s = GetScreenSize();
    const float w = viewport.width * s.x;
    const float h = viewport.height * s.y;
    const float x = viewport.x * s.x;
    // Flips from the viewport's bottom-left origin to the screen's top-left one. On a 960 pixel
    // high screen, y 0 and height 0.25 give a top of 0.75 * 960 = 720.
    const float top = (1.0f - viewport.y - viewport.height) * s.y;
    return {x, top, w, h};
}

float Camera::GetAspect() const {
    const glm::vec4 r = GetPixelRect();
    // A rectangle of no height gives 1, which avoids a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::GetViewMatrix() const {
    // World to camera space; the camera's local axes are right-handed-free: +X right,
    // +Y up, +Z forward (left-handed), so the inverse pose is the whole view matrix.
    const Transform* t = GetTransform();
    // Built from position and rotation only, so the transform's scale does not change the view.
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->GetPosition()) * glm::mat4_cast(t->GetRotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::GetProjectionMatrix() const {
    const float aspect = GetAspect();
    if (orthographic) {
        const float h = orthographicSize;
        // LH_NO means left-handed with clip depth from -1 to 1; the perspective branch must use
        // the same convention.
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

const Camera::Cache& Camera::GetCache() const {
    const glm::mat4& pose = GetTransform()->GetLocalToWorldMatrix();
    const glm::vec4 lens(fieldOfView, nearClip, farClip, 0.0f);
    const glm::vec4 rect = GetPixelRect();
    // These are all the inputs of both matrices; a new setting that affects either must be
    // compared and stored here too, or stale matrices would be returned. Aspect needs no entry of
    // its own, as it follows from the pixel rectangle.
    if (pose != cache_.pose || lens != cache_.lens || rect != cache_.pixelRect || orthographic != cache_.ortho ||
        orthographicSize != cache_.orthoSize) {
        cache_.pose = pose;
        cache_.lens = lens;
        cache_.pixelRect = rect;
        cache_.ortho = orthographic;
        cache_.orthoSize = orthographicSize;
        cache_.view = GetViewMatrix();
        cache_.viewProjection = GetProjectionMatrix() * cache_.view;
    }
    return cache_;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Cache& c = GetCache();
    const glm::vec4 view = c.view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = c.viewProjection * glm::vec4(world, 1.0f);
    // Keeps the division finite for a point level with a perspective camera, where w is 0.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec3 ndc = glm::vec3(clip) / w;
    // The z is the distance along the camera's forward axis, not a clip depth. Behind a
    // perspective camera w is negative and x and y come out mirrored, so callers must check the
    // sign of z.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    // Fresh, because the call above has just brought the cache up to date.
    const glm::vec4 r = cache_.pixelRect;
    return {r.x + v.x * r.z, r.y + (1.0f - v.y) * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 r = GetPixelRect();
    // An empty rectangle maps to the middle of the view.
    const float vx = r.z > 0.0f ? (screen.x - r.x) / r.z : 0.5f;
    const float vy = r.w > 0.0f ? 1.0f - (screen.y - r.y) / r.w : 0.5f;
    const float nx = vx * 2.0f - 1.0f, ny = vy * 2.0f - 1.0f;
    glm::vec3 local;
    if (orthographic) {
        const float h = orthographicSize;
        // On a full 540 by 960 screen with size 5, the top right corner has nx and ny of 1 and
        // lands 2.8125 right and 5 up, whatever the depth.
        local = {nx * h * GetAspect(), ny * h, screen.z};
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // The visible half height grows with distance: at 60 degrees and depth 10 it is tan(30°) *
        // 10, about 5.77. At depth 0 every point falls on the camera itself.
        local = {nx * tanHalf * GetAspect() * screen.z, ny * tanHalf * screen.z, screen.z};
    }
    const Transform* t = GetTransform();
    return t->GetPosition() + t->GetRotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // For a perspective camera nearClip must not be 0, or this point equals the origin and there
    // is no direction to normalise.
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    Ray ray;
    if (orthographic) {
        ray.origin = nearPoint;
        // Orthographic rays are parallel, so only their origin depends on the screen point.
        ray.direction = GetTransform()->GetForward();
    } else {
        ray.origin = GetTransform()->GetPosition();
        ray.direction = glm::normalize(nearPoint - ray.origin);
    }
    return ray;
}

}  // namespace engine
