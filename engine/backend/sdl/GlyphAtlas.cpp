/*
 * Glyph bitmaps are rasterized on first request, packed left to right into horizontal shelves of
 * one square coverage image, and remembered by character, size and outline. Each copy widens a
 * range of dirty rows that tells the texture's owner what to upload. Once a glyph finds no room,
 * new ones are refused until Rebuild empties everything.
 */
#include "engine/backend/sdl/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding neighbours in
}

GlyphAtlas::GlyphAtlas(TtfFont& font, int size)
    : font_(font), size_(size), pixels_(static_cast<std::size_t>(size) * size, 0), dirtyTop_(0), dirtyBottom_(size) {}

// Clearing the map also invalidates every Glyph pointer Get has returned. The callback runs last,
// so it sees an atlas that is already empty and usable.
void GlyphAtlas::Rebuild() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
    full_ = false;
    ++rebuilds_;
    if (onRebuilt) onRebuilt();
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    const int pw = w + kPadding, ph = h + kPadding;
    // The lowest shelf that is tall enough without wasting more than a third of it.
    for (Shelf& s : shelves_)
        if (s.height >= ph && ph * 3 >= s.height * 2 && s.x + pw <= size_) {
            x = s.x;
            y = s.y;
            s.x += pw;
            return true;
        }
    if (nextShelfY_ + ph > size_ || pw > size_) return false;
    shelves_.push_back({nextShelfY_, ph, pw});
    x = 0;
    y = nextShelfY_;
    nextShelfY_ += ph;
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(char32_t c, int pixelSize, int outline) {
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 40) |
                              (static_cast<std::uint64_t>(outline & 0xFF) << 32) | c;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // Cached glyphs are still served when full; only new ones are refused.
    if (full_) return nullptr;
    if (!font_.Rasterize(c, pixelSize, outline, scratch_)) return nullptr;
    Glyph g;
    // Blanks take no room but are cached with size 0.
    if (scratch_.width > 0) {
        int x = 0, y = 0;
        if (!Place(scratch_.width, scratch_.height, x, y)) {
            full_ = true;
            return nullptr;
        }
        for (int row = 0; row < scratch_.height; ++row)
            std::copy_n(&scratch_.coverage[static_cast<std::size_t>(row) * scratch_.width], scratch_.width,
                        &pixels_[static_cast<std::size_t>(y + row) * size_ + x]);
        dirtyTop_ = std::min(dirtyTop_, y);
        dirtyBottom_ = std::max(dirtyBottom_, y + scratch_.height);
        const float inv = 1.0f / static_cast<float>(size_);
        g.offset = scratch_.offset;
        g.size = {static_cast<float>(scratch_.width), static_cast<float>(scratch_.height)};
        g.uv = {x * inv, y * inv, (x + scratch_.width) * inv, (y + scratch_.height) * inv};
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
