#pragma once
#include "engine/render/TextLayout.h"
#include "engine/render/TextMeasure.h"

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

/// A font file through SDL2_ttf, at any whole pixel size (and outline width): metrics for
/// layout, measuring for the UI, and glyph bitmaps for the atlas. Characters the font lacks
/// draw as its replacement box. Works without a window, so headless runs can measure too.
class TtfFont final : public FontMetrics, public TextMeasurer {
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

    float Advance(char32_t c, int pixelSize) override;
    float Kerning(char32_t left, char32_t right, int pixelSize) override;
    float LineHeight(int pixelSize) override;
    float Ascent(int pixelSize) override;

    glm::vec2 Measure(std::string_view text, float fontSize, float wrapWidth = 0.0f) override;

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
    TextLayout scratch_;
    bool ttfReady_ = false;
};

}  // namespace engine
