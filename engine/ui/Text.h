#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextBlock.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A UI label: UTF-8 text in the rect, one font size and colour, aligned nine ways, wrapped
/// at the rect's width or not, optionally shrunk to fit (best fit), with an optional outline
/// and drop shadow. With `richText`, parts of the text may be coloured with
/// `<color=#RRGGBB>…</color>` (or `#RRGGBBAA`); the tags take no room and are not drawn.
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
    bool richText = true;  ///< colour tags are read (else drawn as they are)

    /// A coloured part of the plain text: bytes [begin, end) drawn in `color`.
    struct ColorSpan {
        std::size_t begin = 0;
        std::size_t end = 0;
        glm::vec4 color{1.0f};
    };
    /// `marked` without its colour tags; the coloured parts go to `spans` when given. A tag
    /// that is not well formed stays in the text as it is; an unclosed colour runs to the end.
    [[nodiscard]] static std::string StripColorTags(std::string_view marked, std::vector<ColorSpan>* spans = nullptr);
    /// The text as it is laid out and drawn (without colour tags when `richText`).
    [[nodiscard]] std::string GetPlainText() const { return richText ? StripColorTags(text) : text; }
    /// The width of one line of `part` in this label's font at `size`.
    [[nodiscard]] static float MeasureRun(std::string_view part, int size, std::string_view font);

    /// The lines as drawn, placed in the rect's local space (see TextBlock).
    [[nodiscard]] TextBlock ComputeLayout() const { return ComputeLayoutFor(GetPlainText()); }
    /// The layout `other` would have in this label (same rect, font and settings).
    [[nodiscard]] TextBlock ComputeLayoutFor(std::string_view other) const;
    /// The width of the widest line without wrapping, at `fontSize`.
    [[nodiscard]] float GetPreferredWidth() const;
    /// The height of the text wrapped at the rect's width (when wrapping), at `fontSize`.
    [[nodiscard]] float GetPreferredHeight() const;

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
