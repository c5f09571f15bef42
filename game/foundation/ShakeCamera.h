#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace bulwark {

/// Shakes its camera's viewport for half a second each time it is switched on, then switches
/// itself off. The shake is an offset on the viewport the camera had when the shake began
/// (the side bars of a wide screen and the banner's height stay), and switching off puts
/// that viewport back.
class ShakeCamera : public engine::Behaviour {
public:
    float shakeLevel = 3.0f;      ///< amplitude factor
    float setShakeTime = 0.5f;    ///< seconds a shake lasts
    float shakeFps = 45.0f;       ///< viewport changes a second
    float shakeDelta = 0.005f;    ///< offset unit, a fraction of the screen
    bool isshakeCamera = false;   ///< a shake is running
    float fps = 45.0f;
    float shakeTime = 0.0f;       ///< seconds left
    float frameTime = 0.0f;       ///< seconds since the last change
    engine::Handle<engine::Camera> selfCamera;

    /// Starts (or restarts) a shake on the camera of this object: switches the component on.
    static void Shake(engine::GameObject* cameraObject);
    /// The same on the main camera (nothing when it has no shake).
    static void ShakeMain();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// The viewport the shake offsets and gives back (the screen fitting changes it while a
    /// shake runs).
    void SetBaseViewport(const engine::Camera::Rect& base) noexcept { base_ = base; }
    [[nodiscard]] const engine::Camera::Rect& GetBaseViewport() const noexcept { return base_; }

private:
    engine::Camera::Rect base_;
    bool hasBase_ = false;
};

}  // namespace bulwark
