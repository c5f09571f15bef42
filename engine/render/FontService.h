#pragma once
#include "engine/core/Signal.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Font.h"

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
///
/// The window's glyph atlas of the UI's texts raises the notice too, naming `GetUiFont()`.
class FontService : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::fonts;

    /// The font that draws the glyphs (not owned; null: none).
    void SetRasterizer(GlyphRasterizer* rasterizer) noexcept { rasterizer_ = rasterizer; }
    [[nodiscard]] GlyphRasterizer* GetRasterizer() const noexcept { return rasterizer_; }

    /// A new dynamic font named `name` at `size` pixels.
    [[nodiscard]] std::shared_ptr<DynamicFont> CreateDynamicFontFromOSFont(std::string name, int size);

    /// Raised when a font's glyph texture was rebuilt (its glyphs moved), naming the font:
    /// a dynamic font, or the UI's font when the window's glyph atlas starts over.
    Signal<const Font&> textureRebuilt;
    /// The font the UI's texts are drawn with (its glyphs live in the window's atlas).
    [[nodiscard]] const Font& GetUiFont() const noexcept { return uiFont_; }

private:
    Font uiFont_{"ui", 0};
    GlyphRasterizer* rasterizer_ = nullptr;
};

}  // namespace engine
