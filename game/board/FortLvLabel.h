#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace bulwark {

/// What a level label or an unlock button on the level panel shows and where: its text,
/// its width and its point on the panel (reference pixels from the panel's centre, y up).
class FortLvLabel : public engine::Component {
public:
    std::string text;
    float width = 40.0f;
    glm::vec2 anchoredPosition{0.0f};

    void Describe(nlohmann::json& out) const override;
};

}  // namespace bulwark
