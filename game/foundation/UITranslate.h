#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>

namespace bulwark {

/// Places its interface element over a scene object, once before the first frame: the
/// target's screen point in a 750 x 1334 canvas centred on the screen.
class UITranslate : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> target;

    void Start() override;

    /// The canvas point of screen point `screen` (pixels, y up) on a `width` x `height` screen.
    [[nodiscard]] static glm::vec2 CanvasPoint(glm::vec2 screen, int width, int height);
};

}  // namespace bulwark
