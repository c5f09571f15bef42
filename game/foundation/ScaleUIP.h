#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace bulwark {

/// The press pulse of `ScaleUI` applied to the parent of its object (a caption that pulses
/// its button); it leaves the upgrade hint alone.
class ScaleUIP : public engine::Behaviour {
public:
    glm::vec3 scale{1.0f};  ///< the parent's rest scale, taken when the component becomes active

    void OnEnable() override;
    void OnClick();
};

}  // namespace bulwark
