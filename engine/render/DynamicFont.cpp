/*
 * Draws glyphs on demand into one shared texture and remembers where each one lies. A request
 * decodes the text, rasterizes characters not yet held, packs them in rows and uploads the picture
 * once at the end. When the texture is full, everything is dropped and only the requesting text is
 * placed again, so texture coordinates read earlier become invalid; the textureRebuilt signal
 * tells their holders. Request characters before asking for their info, as the lookup adds
 * nothing.
 */
#include "engine/render/DynamicFont.h"

#include "engine/core/Engine.h"
#include "engine/render/FontService.h"
#include "engine/render/GlyphRasterizer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Utf8Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kPadding = 1;  // pixels between glyphs, so filtering never reads a neighbour
}

DynamicFont::DynamicFont(FontService& service, std::string name, int size, GlyphRasterizer* rasterizer, int textureSize)
    : Font(std::move(name), size), service_(service), rasterizer_(rasterizer), pixels_(textureSize, textureSize) {
    // Colour is white everywhere and alpha, still 0, will carry the glyph shape, so filtered edges
    // do not pick up a dark fringe.
    for (std::size_t i = 0; i < pixels_.rgba.size(); i += 4) pixels_.rgba[i] = pixels_.rgba[i + 1] = pixels_.rgba[i + 2] = 255;
    if (Engine* e = Engine::Current()) {
        static std::uint64_t serial = 0;  // each font its own texture, even with equal names
        texture_ = e->Get<TextureLibrary>().Add("font:" + GetName() + "@" + std::to_string(GetSize()) + "#" + std::to_string(++serial), pixels_);
    }
    material_ = Material::Effect(glm::vec4(1.0f), texture_);
}

// Fills rows from left to right, each as high as its tallest glyph. At x 250 in a 256 wide
// texture, a 10 wide glyph needs 261 and opens the next row. Returns false when there is no room
// left.
bool DynamicFont::Place(int w, int h, int& x, int& y) {
    if (w + kPadding > pixels_.width || h + kPadding > pixels_.height) return false;
    if (shelfX_ + w + kPadding > pixels_.width) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > pixels_.height) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

bool DynamicFont::AddGlyph(char32_t c) {
    // True means "no need for more room", not "glyph stored". Such characters get no entry, so
    // GetCharacterInfo returns false for them.
    if (!rasterizer_ || c == U'\n' || c == U'\r' || !rasterizer_->HasGlyph(c)) return true;  // nothing to draw
    GlyphCoverage glyph;
    if (!rasterizer_->RasterizeGlyph(c, GetSize(), 0, glyph)) return true;
    int x = 0, y = 0;
    // A glyph without pixels, such as a space, takes no room but still gets an entry for its
    // advance.
    if (glyph.width > 0 && glyph.height > 0 && !Place(glyph.width, glyph.height, x, y)) return false;
    for (int row = 0; row < glyph.height; ++row)
        for (int col = 0; col < glyph.width; ++col)
            pixels_.At(x + col, y + row)[3] = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + col];
    CharacterInfo info;
    // Coverage offsets are y down from the pen; the glyph box is y up.
    info.minX = glyph.offset.x;
    info.maxX = glyph.offset.x + static_cast<float>(glyph.width);
    // An offset of -12 with height 10 gives a box from 2 to 12 above the baseline.
    info.maxY = -glyph.offset.y;
    info.minY = info.maxY - static_cast<float>(glyph.height);
    info.advance = rasterizer_->Advance(c, GetSize());
    // Coordinates are fractions of the texture size, with v growing downwards like the rows of the
    // picture.
    const float s = 1.0f / static_cast<float>(pixels_.width), t = 1.0f / static_cast<float>(pixels_.height);
    const float u0 = x * s, u1 = (x + glyph.width) * s, v0 = y * t, v1 = (y + glyph.height) * t;
    info.uvTopLeft = {u0, v0};
    info.uvTopRight = {u1, v0};
    info.uvBottomRight = {u1, v1};
    info.uvBottomLeft = {u0, v1};
    glyphs_[c] = info;
    dirty_ = true;
    return true;
}

void DynamicFont::StartOver() {
    glyphs_.clear();
    // Only alpha is cleared; the colour stays white.
    for (std::size_t i = 3; i < pixels_.rgba.size(); i += 4) pixels_.rgba[i] = 0;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++rebuilds_;
}

void DynamicFont::RequestCharactersInTexture(std::string_view utf8) {
    const std::u32string text = Utf8Text::Decode(utf8);
    bool rebuilt = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (glyphs_.contains(text[i])) continue;
        if (AddGlyph(text[i])) continue;
        // A second failure ends the loop; without this, a text too large for the texture would
        // start over forever.
        if (rebuilt) break;  // this text alone does not fit: keep what did
        // Full: start over with only this text's characters.
        StartOver();
        rebuilt = true;
        // The loop's increment wraps this to 0, so the whole text is placed again, including
        // characters found before the texture was cleared.
        i = static_cast<std::size_t>(-1);
    }
    if (dirty_ && texture_)
        if (Engine* e = Engine::Current()) e->Get<TextureLibrary>().Update(texture_, pixels_);
    dirty_ = false;
    // Sent after the upload, so listeners that fetch their characters again find the new layout in
    // place.
    if (rebuilt) service_.textureRebuilt.Emit(*this);
}

bool DynamicFont::GetCharacterInfo(char32_t c, CharacterInfo& out) const {
    const auto it = glyphs_.find(c);
    if (it == glyphs_.end()) return false;
    out = it->second;
    return true;
}

}  // namespace engine
