#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// One glyph as 8-bit coverage, placed relative to the pen on the baseline.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    glm::vec2 offset{0.0f};  ///< from the pen (baseline) to the bitmap's top-left, pixels, y down
    std::vector<std::uint8_t> coverage;  ///< width * height, rows top first
};

/// A font that can draw its glyphs into pictures, for lettering baked into textures (titles,
/// badges). The window backend provides one from a font file; code that draws pictures takes
/// it as an optional argument and does without lettering when there is none.
class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;
    /// How far the pen moves after `c`.
    [[nodiscard]] virtual float Advance(char32_t c, int pixelSize) = 0;
    /// Extra pen movement between two characters (usually 0 or negative).
    [[nodiscard]] virtual float Kerning(char32_t left, char32_t right, int pixelSize) { return 0.0f; }
    /// Top of one line to the top of the next.
    [[nodiscard]] virtual float LineHeight(int pixelSize) = 0;
    /// Top of a line down to its baseline.
    [[nodiscard]] virtual float Ascent(int pixelSize) = 0;
    /// Whether the font has a glyph for `c` (else it would draw its replacement box).
    [[nodiscard]] virtual bool HasGlyph(char32_t c) = 0;
    /// `c` at `pixelSize`; with `outline` > 0, the glyph grown by that many pixels. False when
    /// nothing can be drawn; blanks give an empty bitmap and true.
    virtual bool RasterizeGlyph(char32_t c, int pixelSize, int outline, GlyphCoverage& out) = 0;
};

}  // namespace engine
