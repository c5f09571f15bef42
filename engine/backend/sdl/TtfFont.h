#pragma once
#include "engine/ui/UiTextMeasurer.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

/// One glyph as 8-bit coverage, placed relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    glm::vec2 offset{0.0f};  ///< from the pen (baseline) to the bitmap's top-left, y down
    std::vector<std::uint8_t> coverage;  ///< width * height
};

/// A font file through SDL2_ttf, at any whole pixel size (and outline width): the UI's text
/// measurer, pen advances for drawing, and glyph bitmaps for the atlas. A line's measured
/// width is exactly where drawing leaves the pen (advances plus kerning, the same sums).
/// Characters the font lacks draw as its replacement box. Works without a window.
class TtfFont final : public UiTextMeasurer {
public:
    TtfFont();
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    /// Opens the file (TTF, OTF, or the first face of a TTC); false with a log line when it cannot.
    bool Open(const std::string& path);
    [[nodiscard]] bool IsOpen() const noexcept { return !path_.empty(); }
    [[nodiscard]] const std::string& GetPath() const noexcept { return path_; }
    [[nodiscard]] bool HasGlyph(char32_t c);

    /// How far the pen moves after `c`.
    [[nodiscard]] float Advance(char32_t c, int pixelSize);
    /// Extra pen movement between two characters (usually 0 or negative).
    [[nodiscard]] float Kerning(char32_t left, char32_t right, int pixelSize);
    /// Top of one line to the top of the next.
    [[nodiscard]] float LineHeight(int pixelSize);
    /// Top of a line down to its baseline.
    [[nodiscard]] float Ascent(int pixelSize);
    /// Pen positions of a line's characters from 0 (one more than there are characters: the
    /// last is the line's width).
    void PenPositions(std::u32string_view line, int pixelSize, std::vector<float>& out);

    /// One font for every font id (the game's texts all use the CJK font).
    [[nodiscard]] float MeasureWidth(std::string_view text, int fontSize, std::string_view font) override;
    [[nodiscard]] float GetLineHeight(int fontSize, std::string_view font) override { return LineHeight(fontSize); }

    /// Renders `c` at `pixelSize`; with `outline` > 0, the glyph grown by that many pixels
    /// (drawn under the plain one). False when nothing can be rendered (the bitmap is empty
    /// for blanks such as spaces, which is still true).
    bool Rasterize(char32_t c, int pixelSize, int outline, GlyphBitmap& out);

private:
    _TTF_Font* FontAt(int pixelSize, int outline);
    char32_t Drawable(char32_t c);

    std::string path_;
    std::map<std::pair<int, int>, _TTF_Font*> fonts_;  ///< by pixel size and outline
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<char32_t, bool> provided_;
    std::vector<float> pens_;
    bool ttfReady_ = false;
};

}  // namespace engine
