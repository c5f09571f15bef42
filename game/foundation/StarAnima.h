#pragma once
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <optional>

namespace bulwark {

/// A label that fades in: each time its object becomes active, the first image and the first
/// text among its children fade from transparent to their own colour in 0.2 s of real time.
class StarAnima : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    // Their own colours, taken at the first showing (a label shown again mid-fade must not
    // take a half-transparent colour for its own).
    std::optional<glm::vec4> imageColor_;
    std::optional<glm::vec4> textColor_;
};

}  // namespace bulwark
