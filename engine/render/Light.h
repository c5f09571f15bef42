#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

/// The scene's directional light: it shines along its object's forward axis (+Z). The first
/// enabled one lights the scene; the ambient term is in RenderSystem::settings.
class Light : public Behaviour {
public:
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    float shadowStrength = 1.0f;  ///< kept for effects that animate it; no shadows are drawn

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
