#pragma once
#include "engine/backend/sdl/TtfFont.h"
#include "engine/render/GlyphRasterizer.h"

#include <string>

namespace engine {

/// A font file through SDL2_ttf as a glyph rasterizer (works without a window), for pictures
/// with lettering made at start.
class TtfGlyphRasterizer final : public GlyphRasterizer {
public:
    /// Opens the font file; false (logged by the font) when it cannot, or when `path` is empty.
    bool Open(const std::string& path);
    [[nodiscard]] bool IsOpen() const noexcept { return font_.IsOpen(); }

    [[nodiscard]] bool HasGlyph(char32_t c) override { return font_.HasGlyph(c); }
    bool RasterizeGlyph(char32_t c, int pixelSize, int outline, GlyphCoverage& out) override;
    [[nodiscard]] float Advance(char32_t c, int pixelSize) override { return font_.Advance(c, pixelSize); }
    [[nodiscard]] float Kerning(char32_t left, char32_t right, int pixelSize) override {
        return font_.Kerning(left, right, pixelSize);
    }
    [[nodiscard]] float LineHeight(int pixelSize) override { return font_.LineHeight(pixelSize); }
    [[nodiscard]] float Ascent(int pixelSize) override { return font_.Ascent(pixelSize); }

private:
    TtfFont font_;
};

}  // namespace engine
