#pragma once
#include <string_view>

namespace engine {

/// Measures single lines of text for UI layout (wrapping, best fit, preferred sizes). The
/// window backend plugs in one backed by its real fonts (`UiSystem::SetTextMeasurer`);
/// headless runs use `MonospaceTextMeasurer`.
class UiTextMeasurer {
public:
    virtual ~UiTextMeasurer() = default;
    /// Width in pixels of one line of UTF-8 `text` (no line breaks in it) at `fontSize`
    /// pixels, in `font` ("" is the default font).
    [[nodiscard]] virtual float MeasureWidth(std::string_view text, int fontSize, std::string_view font) = 0;
    /// Distance from the top of one line to the top of the next at line spacing 1.
    [[nodiscard]] virtual float GetLineHeight(int fontSize, std::string_view font) = 0;
};

}  // namespace engine
