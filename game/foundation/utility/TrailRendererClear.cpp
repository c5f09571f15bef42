/*
 * Notes the game time when the object goes off and, if it returns within the trail's length,
 * shortens the trail until `Update` restores it.
 */
#include "game/foundation/utility/TrailRendererClear.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace bulwark {

void TrailRendererClear::Awake() {
    rend = GetGameObject()->GetComponent<engine::TrailRenderer>();
    if (!rend) {
        SetEnabled(false);
        return;
    }
    time = rend->time;
    isUpdate = false;
}

void TrailRendererClear::OnDisable() {
    isUpdate = false;
    hideTime = engine::Time::GameTime();
}

void TrailRendererClear::OnEnable() {
    if (!rend) return;
    const double now = engine::Time::GameTime();
    if (now - hideTime < time) {
        rend->time = 0.01f;
        isUpdate = true;
        // Shifted so that the test in `Update` turns true 0.02 s from now: with a length of 0.5 at
        // time 10 it becomes 9.52.
        hideTime = now - time + 0.02;
    }
}

void TrailRendererClear::Update() {
    if (!isUpdate || !rend) return;
    if (engine::Time::GameTime() - hideTime > time) {
        rend->time = time;
        isUpdate = false;
    }
}

}  // namespace bulwark
