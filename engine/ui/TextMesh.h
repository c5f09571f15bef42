#pragma once
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextBlock.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

/// Text standing in the 3-D world (numbers on bricks, floating labels). It lies in the
/// object's local XY plane, x right, y up, read by a camera looking along the object's +Z.
/// One font pixel is `characterSize` / 10 local units.
class TextMesh final : public Behaviour {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    std::string font;            ///< empty: the default font
    int fontSize = 32;           ///< font pixels
    float characterSize = 0.1f;  ///< tenths of a local unit per font pixel
    glm::vec4 color{1.0f};
    TextAnchor anchor = TextAnchor::MiddleCenter;  ///< which point of the block is the origin
    Alignment alignment = Alignment::Center;       ///< lines within the block
    float lineSpacing = 1.0f;

    [[nodiscard]] float GetUnitsPerPixel() const noexcept { return characterSize * 0.1f; }
    /// The lines placed in the object's local space (local units; see TextBlock).
    [[nodiscard]] TextBlock ComputeLayout() const;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
