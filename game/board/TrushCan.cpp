/*
 * Tints the can and its lid as the pointer enters and leaves, and keeps the flag that a release
 * reads. Awake has to run first: it registers the instance, hands the sell pop on and finds the
 * two images the pointer handlers colour.
 */
#include "game/board/TrushCan.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/foundation/PopManager.h"

#include <nlohmann/json.hpp>

namespace bulwark {

TrushCan* TrushCan::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<TrushCan>() : nullptr;
}

void TrushCan::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    if (auto* pops = PopManager::Instance(); pops && sellPop) pops->TrashcanPop = sellPop;
    image = GetGameObject()->GetComponent<engine::Image>();
    engine::Transform* self = GetTransform();
    // A can without children leaves image1 as it was; the handlers test it before use.
    if (self->GetChildCount() > 0)
        if (engine::Transform* first = self->GetChild(0)) image1 = first->GetGameObject()->GetComponent<engine::Image>();
}

void TrushCan::OnPointerEnter(const engine::PointerEvent&) {
    pointEnter = true;
    if (auto* can = image.Get()) can->color = kCanColor;
    if (auto* lid = image1.Get()) lid->color = kLidPressed;
}

void TrushCan::OnPointerExit(const engine::PointerEvent&) {
    pointEnter = false;
    if (auto* lid = image1.Get()) lid->color = kLidNormal;
    if (auto* can = image.Get()) can->color = kCanColor;
}

// Hiding only scales the object to zero: it stays active, and pointEnter is not reset here.
void TrushCan::Show(bool shown) { GetTransform()->SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f)); }

void TrushCan::Describe(nlohmann::json& out) const {
    out["pointEnter"] = pointEnter;
    out["scale"] = GetTransform()->GetLocalScale().x;
}

}  // namespace bulwark
