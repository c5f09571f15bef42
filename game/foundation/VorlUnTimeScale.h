#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace bulwark {

/// A looping swell of a decoration: to 1.2 and back, 0.5 s each way in real time, for as long
/// as the object is active. Deactivation stops it and puts the rest scale back, so showing
/// the object again starts one swell, never a second on top of the first.
class VorlUnTimeScale : public engine::Behaviour {
public:
    static constexpr float kSwellScale = 1.2f;
    static constexpr float kHalfSeconds = 0.5f;

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 rest_{1.0f};
    bool swelling_ = false;
};

}  // namespace bulwark
