/*
 * Turns key presses and pointer drags into a camera height. Each update first lets a key set a
 * glide target, then runs one motion: a held pointer goes before a glide, and a glide before the
 * coasting left by a flick. Every movement ends in SetY, which does the clamping. The
 * pixel-to-world factor comes from the camera's lens, so the sheet keeps pace with the pointer.
 */
#include "game/scenes/GalleryScroller.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace bulwark::scenes {

float GalleryScroller::ViewHeight() const {
    const auto* camera = GetGameObject()->GetComponent<engine::Camera>();
    if (!camera) return 1.0f;
    if (camera->orthographic) return camera->orthographicSize * 2.0f;
    // The distance is to the plane z = 0: from 10 units away, a 60 degree lens sees 2 * 10 *
    // tan(30), about 11.5 units.
    const float distance = std::abs(GetTransform()->GetPosition().z);
    return 2.0f * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
}

float GalleryScroller::UnitsPerPixel() const {
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    return ViewHeight() / static_cast<float>(std::max(app.screenHeight, 1));
}

float GalleryScroller::GetY() const { return GetTransform()->GetPosition().y; }

void GalleryScroller::SetY(float y) {
    glm::vec3 p = GetTransform()->GetPosition();
    // std::clamp needs low <= high, so when bottomY lies above topY the range shrinks to topY
    // alone.
    p.y = std::clamp(y, std::min(bottomY, topY), topY);
    GetTransform()->SetPosition(p);
}

void GalleryScroller::JumpTo(float y) {
    velocity_ = 0.0f;
    gliding_ = false;
    SetY(y);
}

void GalleryScroller::GlideTo(float y) {
    velocity_ = 0.0f;
    gliding_ = true;
    glideTarget_ = std::clamp(y, std::min(bottomY, topY), topY);
}

void GalleryScroller::Update() {
    auto* engine = engine::Engine::Current();
    const float dt = std::max(engine::Time::UnscaledDeltaTime(), 1e-4f);
    auto& events = engine->Get<engine::EventSystem>();
    const float page = ViewHeight() * 0.85f;
    // Counting from a pending target lets quick presses add up: two Downs travel two pages, not
    // one and a bit.
    const float from = gliding_ ? glideTarget_ : GetY();
    if (events.WasKeyPressedThisFrame(engine::Key::Down) || events.WasKeyPressedThisFrame(engine::Key::Space) ||
        events.WasKeyPressedThisFrame(engine::Key::PageDown))
        GlideTo(from - page);
    if (events.WasKeyPressedThisFrame(engine::Key::Up) || events.WasKeyPressedThisFrame(engine::Key::PageUp)) GlideTo(from + page);
    if (events.WasKeyPressedThisFrame(engine::Key::Home)) GlideTo(topY);
    if (events.WasKeyPressedThisFrame(engine::Key::End)) GlideTo(bottomY);

    if (events.IsPointerHeld()) {
        const float pointerY = events.GetPointerPosition().y;
        if (!dragging_) {
            dragging_ = true;
            gliding_ = false;
            velocity_ = 0.0f;
        } else {
            // The sheet follows the finger: dragging down (screen y grows) shows what is above.
            const float move = (pointerY - lastPointerY_) * UnitsPerPixel();
            SetY(GetY() + move);
            // Blending evens out jittery frames: an old speed of 10 and a new one of 20 give 14.
            velocity_ = 0.6f * velocity_ + 0.4f * (move / dt);
        }
        lastPointerY_ = pointerY;
        return;
    }
    dragging_ = false;
    if (gliding_) {
        const float y = GetY();
        // The cap keeps a frame longer than 0.125 s from overshooting the target.
        const float step = (glideTarget_ - y) * std::min(1.0f, dt * 8.0f);
        SetY(y + step);
        if (std::abs(glideTarget_ - GetY()) < 0.01f) gliding_ = false;
        return;
    }
    if (velocity_ != 0.0f) {
        const float before = GetY();
        SetY(before + velocity_ * dt);
        velocity_ *= std::pow(decelerationRate, dt);
        // An unchanged height means the end of the range was reached, so the remaining speed is
        // dropped.
        if (std::abs(velocity_) < 0.05f || GetY() == before) velocity_ = 0.0f;
    }
}

}  // namespace bulwark::scenes
