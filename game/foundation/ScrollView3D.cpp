/*
 * Scrolls a camera along z while the pointer is held. OnEnable starts Watch, which looks for press
 * and release from frame to frame and starts or stops Move; Move feeds the pointer height to
 * MoveStep once a frame. The press point in mouseStart and the two bounds steer each step, so
 * SetBounds should come before scrolling in a scene whose start differs from the default.
 */
#include "game/foundation/ScrollView3D.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

#include <glm/glm.hpp>

namespace bulwark {

namespace {

// The pointer in pixels with y up (the screen's pixels run down).
glm::vec3 PointerUp() {
    auto* e = engine::Engine::Current();
    const glm::vec2 p = e->Get<engine::EventSystem>().GetPointerPosition();
    return {p.x, static_cast<float>(e->Get<engine::Application>().screenHeight) - p.y, 0.0f};
}

}  // namespace

ScrollView3D* ScrollView3D::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ScrollView3D>() : nullptr;
}

void ScrollView3D::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void ScrollView3D::OnEnable() { StartRoutine(Watch()); }

void ScrollView3D::ResetCamera() {
    if (engine::GameObject* go = cameraTrans.Get()) go->GetTransform()->SetPosition(cameraStartPos);
}

// Only z differs between the bounds: a start z of 5 gives an end z of 44.
void ScrollView3D::SetBounds(const glm::vec3& start) {
    cameraStartPos = start;
    cameraEndPos = start + glm::vec3(0.0f, 0.0f, kDepthRange);
}

void ScrollView3D::MoveStep(float pointerY) {
    engine::GameObject* go = cameraTrans.Get();
    if (!go) return;
    engine::Transform* t = go->GetTransform();
    const float d = pointerY - mouseStart.y;
    glm::vec3 p = t->GetPosition();
    const float dt = engine::Time::DeltaTime();
    // At a bound, pulling further outward closes a fraction dt of the gap, about 1.7 percent a
    // frame at 60 frames a second. Pulling the other way falls to the last branch and moves
    // freely.
    if (d > 0.0f && p.z >= cameraEndPos.z) {
        p = glm::mix(p, cameraEndPos, dt);
    } else if (d < 0.0f && p.z <= cameraStartPos.z) {
        p = glm::mix(p, cameraStartPos, dt);
    } else {
        const float h = static_cast<float>(engine::Engine::Current()->Get<engine::Application>().screenHeight);
        // Dividing by the screen height makes speed independent of resolution: 192 pixels on a
        // 1920 high screen move the camera 1 unit a call.
        p.z += d / h * 10.0f;
    }
    t->SetPosition(p);
}

engine::Routine ScrollView3D::Watch() {
    auto& events = engine::Engine::Current()->Get<engine::EventSystem>();
    bool held = false;
    for (;;) {
        // Comparing with the last frame's state catches the change only; otherwise a new Move
        // would start on every held frame.
        const bool now = events.IsPointerHeld();
        if (now && !held) {
            mouseStart = PointerUp();
            move_ = StartRoutine(Move());
        } else if (!now && held) {
            StopRoutine(move_);
        }
        held = now;
        co_await engine::NextFrame{};
    }
}

engine::Routine ScrollView3D::Move() {
    for (;;) {
        MoveStep(PointerUp().y);
        co_await engine::NextFrame{};
    }
}

}  // namespace bulwark
