/*
 * Projects the target through the main camera, flips y and converts the pixel to canvas units;
 * without a target or camera the element stays where it is.
 */
#include "game/foundation/UITranslate.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace bulwark {

glm::vec2 UITranslate::CanvasPoint(glm::vec2 screen, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Tall screens fit the width, others the height: 1080 x 2340 has ratio 2.17, so r = 750 / 1080
    // = 0.694, and the right edge lands at 540 * 0.694 = 375.
    const float r = h / w > 1.75f ? 750.0f / w : 1334.0f / h;
    const glm::vec2 half{static_cast<float>(width / 2), static_cast<float>(height / 2)};  // whole pixels, rounded down
    return (screen - half) * r;
}

void UITranslate::Start() {
    engine::GameObject* targetObject = target.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!targetObject || !camera) return;
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    const glm::vec3 s = camera->WorldToScreenPoint(targetObject->GetTransform()->GetPosition());
    const glm::vec2 screen{s.x, static_cast<float>(app.screenHeight) - s.y};  // y up, as the canvas runs
    const glm::vec2 p = CanvasPoint(screen, app.screenWidth, app.screenHeight);
    GetTransform()->SetLocalPosition({p.x, p.y, 0.0f});
}

}  // namespace bulwark
