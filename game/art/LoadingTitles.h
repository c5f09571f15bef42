#pragma once
#include "engine/render/Bitmap.h"

#include <array>
#include <string_view>

namespace engine {
class GlyphRasterizer;
class TextureLibrary;
}  // namespace engine

// The game's title for the loading screen, one picture per language: big outlined lettering
// on a ribbon banner. Drawn at start; without a font the banner is drawn bare.

namespace bulwark::art {

/// One title: its sprite name and its lettering (UTF-8).
struct LoadingTitle {
    std::string_view sprite;
    std::string_view text;
};

/// In the order of the language setting: Simplified Chinese, English, Traditional Chinese.
inline constexpr std::array<LoadingTitle, 3> loadingTitles{{
    {"titleCH", "炮台守卫战"},
    {"titleEN", "BULWARK"},
    {"titleTC", "砲台守衛戰"},
}};

/// Pixel size of a title picture.
inline constexpr int kTitleWidth = 720;
inline constexpr int kTitleHeight = 320;

/// The title picture with `text` lettered on the banner by `font`; with a null font (or one
/// that lacks the characters) the banner alone.
[[nodiscard]] engine::Bitmap DrawLoadingTitle(std::string_view text, engine::GlyphRasterizer* font);

/// Draws the three titles and registers each as a texture and a sprite of its name (again
/// replaces them). Returns whether they carry lettering: without a font they do not (an info
/// line; the font lookup has already warned), and a font that lacks the characters is warned of.
bool RegisterLoadingTitles(engine::TextureLibrary& library, engine::GlyphRasterizer* font);

}  // namespace bulwark::art
