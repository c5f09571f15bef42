/*
 * Shakes a camera by moving its viewport around a stored base. Being enabled is what runs a shake:
 * OnEnable resets the timers and stores the base, Update counts down and offsets, and when time is
 * up it disables the component, whereupon OnDisable restores the base.
 */
#include "game/foundation/ShakeCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace bulwark {

void ShakeCamera::Shake(engine::GameObject* cameraObject) {
    if (!cameraObject) return;
    auto* shake = cameraObject->GetComponent<ShakeCamera>();
    if (!shake) return;
    if (shake->IsEnabled()) shake->SetEnabled(false);  // a new shake starts over from the rest viewport
    shake->SetEnabled(true);
}

void ShakeCamera::ShakeMain() {
    if (engine::Camera* camera = engine::Camera::Main()) Shake(camera->GetGameObject());
}

void ShakeCamera::OnEnable() {
    isshakeCamera = true;
    selfCamera = GetGameObject()->GetComponent<engine::Camera>();
    // Starting above 1/45 s, about 0.022, lets the first Update move the viewport without waiting.
    frameTime = 0.03f;
    shakeDelta = 0.005f;
    fps = shakeFps;
    shakeTime = setShakeTime;
    if (engine::Camera* camera = selfCamera.Get()) {
        base_ = camera->viewport;
        hasBase_ = true;
    }
}

void ShakeCamera::Update() {
    if (!isshakeCamera || shakeTime <= 0.0f) return;
    const float dt = engine::Time::DeltaTime();
    shakeTime -= dt;
    if (shakeTime <= 0.0f) {
        SetEnabled(false);
        return;
    }
    frameTime += dt;
    // Limits the changes to shakeFps: at 60 frames a second and 45 changes, one frame of 0.0167 s
    // is too short, so every second frame moves the viewport.
    if (1.0f / fps >= frameTime) return;
    frameTime = 0.0f;
    engine::Camera* camera = selfCamera.Get();
    if (!camera) return;
    auto& random = engine::Engine::Current()->GetRandom();
    engine::Camera::Rect shaken = base_;
    // Offsets start from base_, not from the last result, so the view cannot drift. With level 3
    // and delta 0.005 they run from -0.005 to 0.01.
    shaken.x = base_.x + shakeDelta * (shakeLevel * random.Range(0.0f, 1.0f) - 1.0f);
    shaken.y = base_.y + shakeDelta * (shakeLevel * random.Range(0.0f, 1.0f) - 1.0f);
    camera->viewport = shaken;
}

void ShakeCamera::OnDisable() {
    if (engine::Camera* camera = selfCamera.Get(); camera && hasBase_) camera->viewport = base_;
    isshakeCamera = false;
    hasBase_ = false;
}

}  // namespace bulwark
