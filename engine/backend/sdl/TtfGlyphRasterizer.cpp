/*
 * Lets TtfFont serve as a glyph rasterizer: an empty path is refused before the font sees it, and
 * each glyph is rendered into a temporary bitmap whose fields are then handed over.
 */
#include "engine/backend/sdl/TtfGlyphRasterizer.h"

#include <utility>

namespace engine {

bool TtfGlyphRasterizer::Open(const std::string& path) { return !path.empty() && font_.Open(path); }

bool TtfGlyphRasterizer::RasterizeGlyph(char32_t c, int pixelSize, int outline, GlyphCoverage& out) {
    GlyphBitmap bitmap;
    const bool drawn = font_.Rasterize(c, pixelSize, outline, bitmap);
    out.width = bitmap.width;
    out.height = bitmap.height;
    out.offset = bitmap.offset;
    out.coverage = std::move(bitmap.coverage);
    return drawn;
}

}  // namespace engine
