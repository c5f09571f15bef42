/*
 * Projects the anchor's centre and a point half of worldSize above it through the main camera onto
 * the canvas, then takes the position from the first and the scale from the distance between them.
 */
#include "game/scenes/GalleryUiPin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace bulwark::scenes {

void GalleryUiPin::LateUpdate() {
    engine::GameObject* target = anchor.Get();
    engine::Camera* camera = engine::Camera::Main();
    auto* rt = GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!target || !camera || !canvas || canvasSize <= 0.0f) return;
    const glm::vec3 centre = target->GetTransform()->GetPosition();
    const glm::vec3 top = centre + glm::vec3(0.0f, worldSize * 0.5f, 0.0f);
    const glm::vec3 c = camera->WorldToScreenPoint(centre);
    const glm::vec3 t = camera->WorldToScreenPoint(top);
    const glm::vec2 at = canvas->ScreenToCanvasPoint({c.x, c.y});
    const glm::vec2 up = canvas->ScreenToCanvasPoint({t.x, t.y});
    // Centre to top is half the height, hence the 2: with 50 canvas units between them and a
    // canvasSize of 200 the scale is 0.5.
    const float scale = 2.0f * (up.y - at.y) / canvasSize;
    rt->SetAnchoredPosition(at);
    GetTransform()->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace bulwark::scenes
