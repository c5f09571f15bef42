#pragma once
#include "engine/render/UiDrawList.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Measurements of one font at a whole pixel size, as the layout needs them.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// How far the pen moves after `c`.
    [[nodiscard]] virtual float Advance(char32_t c, int pixelSize) = 0;
    /// Extra pen movement between `left` and `right` (usually negative or 0).
    [[nodiscard]] virtual float Kerning(char32_t left, char32_t right, int pixelSize) { return 0.0f; }
    /// Distance from one line's top to the next line's top at line spacing 1.
    [[nodiscard]] virtual float LineHeight(int pixelSize) = 0;
    /// Distance from a line's top down to its baseline.
    [[nodiscard]] virtual float Ascent(int pixelSize) = 0;
};

/// Rough metrics for when no font file is loaded: Latin about half an em wide, CJK one em.
class ApproximateFontMetrics final : public FontMetrics {
public:
    [[nodiscard]] float Advance(char32_t c, int pixelSize) override;
    [[nodiscard]] float LineHeight(int pixelSize) override { return pixelSize * 1.25f; }
    [[nodiscard]] float Ascent(int pixelSize) override { return pixelSize * 0.95f; }
};

/// A text broken into lines: every drawn glyph with its pen position.
struct TextLayout {
    struct Glyph {
        char32_t codePoint;
        glm::vec2 pen;  ///< left end of the glyph's baseline, pixels from the box's top-left
    };
    struct Line {
        std::size_t firstGlyph = 0;
        std::size_t glyphCount = 0;
        float width = 0.0f;  ///< without trailing spaces
        float top = 0.0f;
    };
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    glm::vec2 size{0.0f};  ///< widest line by the height of all lines

    /// Lays `text` out at `pixelSize`; lines break at "\n" and, when `wrapWidth` > 0, between
    /// words or around CJK characters so no line is wider than it (a single word wider than
    /// the box is split between characters). Spaces that end a wrapped line are dropped.
    void Build(FontMetrics& metrics, std::u32string_view text, int pixelSize, float wrapWidth = 0.0f,
               float lineSpacing = 1.0f);
    /// Moves every line inside a box of `box` pixels as aligned (the block may overflow it).
    void Align(glm::vec2 box, HorizontalAlign horizontal, VerticalAlign vertical);
};

}  // namespace engine
