/*
 * Enabling a light registers it with the current engine's RenderSystem; disabling unregisters it
 * if both still exist.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    if (auto* e = Engine::Current()) e->Get<RenderSystem>().RegisterLight(*this);
}

void Light::OnDisable() {
    if (auto* e = Engine::Current())
        if (auto* rs = e->Find<RenderSystem>()) rs->UnregisterLight(*this);
}

}  // namespace engine
