#pragma once
#include "engine/ui/UiTextMeasurer.h"

namespace engine {

/// The headless estimate: a wide (CJK) character is one em, anything else 0.55 em; lines
/// are 1.25 em apart. Deterministic, so layout tests do not depend on installed fonts.
class MonospaceTextMeasurer final : public UiTextMeasurer {
public:
    static constexpr float kNarrowEm = 0.55f;
    static constexpr float kLineHeightEm = 1.25f;

    [[nodiscard]] float MeasureWidth(std::string_view text, int fontSize, std::string_view font) override;
    [[nodiscard]] float GetLineHeight(int fontSize, std::string_view font) override {
        return static_cast<float>(fontSize) * kLineHeightEm;
    }
};

}  // namespace engine
