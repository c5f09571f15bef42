/*
 * Gives a driver three callbacks, press, drag and release, that call pointer handlers straight on
 * scene behaviours. They share one PointerState: a press fills in the held object and the pointer
 * position, a drag moves the position, and a release reads where it ended. A release therefore
 * needs an earlier press, and without one it returns false. Frames are run on the driver inside
 * the callbacks, so the game has reacted by the time they return.
 */
#include "game/foundation/ScenePointerRoute.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"  // before PhysicsWorld.h, which needs it complete
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/testing/GameDriver.h"

#include <memory>

namespace bulwark {

namespace {

struct PointerState {
    engine::Handle<engine::GameObject> pressed;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 position{0.0f};
};

// Aims at the collider's centre when there is one, since the transform's origin may lie outside
// the body that can be picked. Without a main camera the point is (0, 0).
glm::vec2 ScreenPointOf(engine::GameObject& go) {
    glm::vec3 world = go.GetTransform()->GetPosition();
    if (auto* collider = go.GetComponent<engine::Collider>()) world = go.GetTransform()->TransformPoint(collider->center);
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

// The active check comes right before each call, so a handler that switches off a later behaviour
// also keeps the event from it.
template <typename Fn>
void ToLiveBehaviours(engine::GameObject& go, Fn fn) {
    for (auto* b : go.GetComponents<engine::Behaviour>())
        if (b->IsActiveAndEnabled()) fn(*b);
}

engine::PointerEvent EventAt(const PointerState& s, glm::vec2 delta, bool dragging) {
    engine::PointerEvent e;
    e.position = s.position;
    e.pressPosition = s.pressPosition;
    e.delta = delta;
    e.dragging = dragging;
    e.pressed = s.pressed.Get();
    return e;
}

}  // namespace

void ScenePointerRoute::Install(engine::GameDriver& driver) {
    // The state lives as long as one of the lambdas holds it. The driver is captured by reference,
    // so it must outlive the route.
    auto state = std::make_shared<PointerState>();
    engine::GameDriver::PointerRoute route;
    route.press = [state, &driver](engine::GameObject& go) {
        state->position = state->pressPosition = ScreenPointOf(go);
        engine::GameObject* target = engine::Engine::Current()->Get<engine::PhysicsWorld>().PickFromScreen(state->position);
        if (!target) target = &go;
        state->pressed = target;
        const engine::PointerEvent e = EventAt(*state, glm::vec2(0.0f), false);
        ToLiveBehaviours(*target, [&](engine::Behaviour& b) { b.OnPointerDown(e); });
        driver.RunFrames(1);
        return true;
    };
    route.dragTo = [state, &driver](engine::GameObject& to, int frames) {
        const glm::vec2 from = state->position;
        const glm::vec2 end = ScreenPointOf(to);
        for (int i = 1; i <= frames; ++i) {
            const glm::vec2 before = state->position;
            // Interpolates from the fixed start instead of adding steps, so no rounding error
            // builds up: with 4 frames the pointer stands at 25, 50, 75 and 100 percent. The end
            // point is read once, so a moving target is not followed, and 0 frames leave the
            // pointer where it was.
            state->position = glm::mix(from, end, static_cast<float>(i) / static_cast<float>(frames));
            // Looked up anew on each frame; once the held object is gone the pointer still
            // travels, but no drag event is sent.
            if (engine::GameObject* held = state->pressed.Get()) {
                const engine::PointerEvent e = EventAt(*state, state->position - before, true);
                ToLiveBehaviours(*held, [&](engine::Behaviour& b) { b.OnDrag(e); });
            }
            driver.RunFrames(1);
        }
        return true;
    };
    route.release = [state, &driver]() {
        engine::GameObject* held = state->pressed.Get();
        state->pressed.Reset();
        if (!held) return false;
        // The shared state is already cleared, so a second release finds nothing held. This copy
        // gets the object back, because the up and click events must still name it.
        PointerState at = *state;
        at.pressed = held;
        const engine::PointerEvent e = EventAt(at, glm::vec2(0.0f), false);
        ToLiveBehaviours(*held, [&](engine::Behaviour& b) { b.OnPointerUp(e); });
        engine::GameObject* under = engine::Engine::Current()->Get<engine::PhysicsWorld>().PickFromScreen(state->position);
        // A click needs the pick at the end point to give the pressed object again, and that
        // object to be still active after its OnPointerUp handlers.
        if (under == held && held->IsActiveInHierarchy())
            ToLiveBehaviours(*held, [&](engine::Behaviour& b) { b.OnPointerClick(e); });
        driver.RunFrames(1);
        return true;
    };
    driver.SetPointerRoute(std::move(route));
}

}  // namespace bulwark
