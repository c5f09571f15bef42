#pragma once
#include "engine/core/Signal.h"
#include "engine/core/Subsystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DynamicFont;
class GlyphRasterizer;

/// The fonts the operating system provides, as dynamic fonts, and the notice that a font's
/// glyph texture was rebuilt (raised for every font; listeners compare the font).
///
/// This machine's one font file (the game's CJK font, given by the backend) stands for
/// every font name; without it fonts have no glyphs.
class FontService : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::fonts;

    /// The font that draws the glyphs (not owned; null: none).
    void SetRasterizer(GlyphRasterizer* rasterizer) noexcept { rasterizer_ = rasterizer; }
    [[nodiscard]] GlyphRasterizer* GetRasterizer() const noexcept { return rasterizer_; }

    /// A new dynamic font named `name` at `size` pixels.
    [[nodiscard]] std::shared_ptr<DynamicFont> CreateDynamicFontFromOSFont(std::string name, int size);

    /// Raised when a font's glyph texture was rebuilt (its glyphs moved), naming the font.
    Signal<const DynamicFont&> textureRebuilt;

private:
    GlyphRasterizer* rasterizer_ = nullptr;
};

}  // namespace engine
