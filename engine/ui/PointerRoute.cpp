/*
 * Turns driver presses, drags and releases into EventSystem pointer calls at screen points. The
 * installed callbacks keep no position of their own: a drag starts from, and a release happens at,
 * the event system's latest pointer position. After sending an event they run at least one driver
 * frame before returning true.
 */
#include "engine/ui/PointerRoute.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/GameDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool TryGetPressPoint(GameObject& go, glm::vec2& screen) {
    if (!go.IsActiveInHierarchy()) return false;
    if (auto* rt = go.GetComponent<RectTransform>(); rt && rt->GetRootCanvas()) {
        const auto c = rt->GetScreenCorners();
        screen = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
        return true;
    }
    const Camera* cam = Camera::Main();
    if (!cam) return false;
    const glm::vec3 s = cam->WorldToScreenPoint(go.GetTransform()->GetPosition());
    if (s.z <= 0.0f) return false;
    screen = {s.x, s.y};
    return true;
}

void InstallPointerRoute(GameDriver& driver, Engine& engine) {
    // The callbacks capture these raw pointers, so engine and driver must both outlive the
    // installed route.
    Engine* e = &engine;
    GameDriver* d = &driver;
    GameDriver::PointerRoute route;
    route.press = [e, d](GameObject& go) {
        glm::vec2 p;
        if (!TryGetPressPoint(go, p)) return false;
        e->Get<EventSystem>().PointerDown(p);
        d->RunFrames(1);
        return true;
    };
    route.dragTo = [e, d](GameObject& go, int frames) {
        glm::vec2 to;
        if (!TryGetPressPoint(go, to)) return false;
        EventSystem& events = e->Get<EventSystem>();
        const glm::vec2 from = events.GetLatestPointerPosition();
        const int n = std::max(1, frames);
        // Counting from 1 to n makes the last move land on the target: x from 0 to 100 in 4 frames
        // gives 25, 50, 75, 100. The target is not looked up again between frames.
        for (int i = 1; i <= n; ++i) {
            events.PointerMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(n)));
            d->RunFrames(1);
        }
        return true;
    };
    route.release = [e, d]() {
        EventSystem& events = e->Get<EventSystem>();
        if (!events.WillPointerBeHeld()) return false;
        events.PointerUp(events.GetLatestPointerPosition());
        d->RunFrames(1);
        return true;
    };
    driver.SetPointerRoute(std::move(route));
}

void InstallPointerRoute(GameDriver& driver) { InstallPointerRoute(driver, *Engine::Current()); }

}  // namespace engine
