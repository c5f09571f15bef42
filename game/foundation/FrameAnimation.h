#pragma once
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace bulwark {

/// Steps a line renderer's texture through a strip of four frames, 0.25 apart in V, one
/// frame every 0.07 s of game time.
class FrameAnimation : public engine::Behaviour {
public:
    static constexpr float frameInterval = 0.07f;
    static constexpr glm::vec2 offset{0.0f, 0.25f};
    static constexpr const char* kProperty = "_MainTex";

    /// Takes the line renderer's own material and shows the first step.
    void Awake() override;
    void Update() override;
};

}  // namespace bulwark
