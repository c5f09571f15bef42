#pragma once
#include "engine/backend/sdl/TtfFont.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

/// A cache of rendered glyphs packed into one square 8-bit texture, filled on demand
/// (any size, outline or script: CJK texts bring their characters in as they are drawn).
/// When it is full it starts over empty; `onRebuilt` then tells whoever keeps glyph
/// positions that they are stale.
class GlyphAtlas {
public:
    struct Glyph {
        glm::vec2 offset{0.0f};  ///< pen (baseline) to the bitmap's top-left
        glm::vec2 size{0.0f};    ///< pixels; 0 for blanks
        glm::vec4 uv{0.0f};      ///< u0, v0, u1, v1
    };

    explicit GlyphAtlas(TtfFont& font, int size = 2048);

    /// The glyph, rendering it in if needed; null when the atlas is full (Rebuild, then retry)
    /// or the font cannot render it.
    const Glyph* Get(char32_t c, int pixelSize, int outline);
    /// Empties the atlas and raises onRebuilt.
    void Rebuild();

    [[nodiscard]] int Size() const noexcept { return size_; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const noexcept { return pixels_; }
    /// Rows changed since the last MarkUploaded: [dirtyTop, dirtyBottom); empty when top >= bottom.
    [[nodiscard]] int DirtyTop() const noexcept { return dirtyTop_; }
    [[nodiscard]] int DirtyBottom() const noexcept { return dirtyBottom_; }
    void MarkUploaded() noexcept { dirtyTop_ = size_, dirtyBottom_ = 0; }
    /// True once a Get failed for lack of room since the last Rebuild.
    [[nodiscard]] bool IsFull() const noexcept { return full_; }
    [[nodiscard]] std::size_t GlyphCount() const noexcept { return glyphs_.size(); }
    [[nodiscard]] std::uint64_t RebuildCount() const noexcept { return rebuilds_; }

    std::function<void()> onRebuilt;

private:
    struct Shelf {
        int y, height, x;
    };
    bool Place(int w, int h, int& x, int& y);

    TtfFont& font_;
    int size_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    int dirtyTop_ = 0;
    int dirtyBottom_ = 0;
    bool full_ = false;
    std::uint64_t rebuilds_ = 0;
    GlyphBitmap scratch_;
};

}  // namespace engine
