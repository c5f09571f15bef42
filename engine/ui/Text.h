#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextBlock.h"

#include <string>

namespace engine {

/// A UI label: UTF-8 text in the rect, one font size and colour, aligned nine ways, wrapped
/// at the rect's width or not, optionally shrunk to fit (best fit), with an optional outline
/// and drop shadow. No rich text.
///
/// Layout uses the UI system's text measurer (the real fonts in a window, a monospace
/// estimate headless), so what `ComputeLayout` returns is what is drawn.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    std::string font;  ///< font id; empty: the default font (CJK-capable)
    int fontSize = 14;  ///< canvas units (font pixels at scale factor 1)
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    /// Truncate drops the lines that do not fit the rect's height entirely.
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    bool resizeTextForBestFit = false;  ///< the largest size in [min, max] that fits the rect
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 outlineDistance{1.0f, -1.0f};  ///< canvas units, x right, y up
    bool shadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowDistance{1.0f, -1.0f};

    /// The lines as drawn, placed in the rect's local space (see TextBlock).
    [[nodiscard]] TextBlock ComputeLayout() const { return ComputeLayoutFor(text); }
    /// The layout `other` would have in this label (same rect, font and settings).
    [[nodiscard]] TextBlock ComputeLayoutFor(std::string_view other) const;
    /// The width of the widest line without wrapping, at `fontSize`.
    [[nodiscard]] float GetPreferredWidth() const;
    /// The height of the text wrapped at the rect's width (when wrapping), at `fontSize`.
    [[nodiscard]] float GetPreferredHeight() const;

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
