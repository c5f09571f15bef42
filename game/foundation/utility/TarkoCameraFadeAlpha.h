#pragma once
#include "game/foundation/utility/TarkoCameraFadeAction.h"

#include <glm/vec4.hpp>

namespace bulwark {

/// The fade that blends a plain picture over the screen by opacity (white unless told).
class TarkoCameraFadeAlpha : public TarkoCameraFadeAction {
public:
    float alpha = 0.0f;
    /// What is drawn: a 1 x 1 picture of this colour.
    glm::vec4 texture{1.0f};
    float to = 1.0f;
    float from = 0.0f;
    glm::vec4 guiColor{1.0f};

    /// A new 1 x 1 picture of `color`.
    void SetTexture(glm::vec4 color) { texture = color; }

    void OnFade() override;
    void OnUpdate(float progressVal) override;
    void OnGUI(engine::ImmediateGui& gui, engine::GuiRect guiRect) override;
};

}  // namespace bulwark
