#pragma once
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlyphRasterizer;
class FontService;

/// What a character looks like in a font's texture: its box around the pen on the
/// baseline (font pixels, y up), how far it moves the pen, and its texture corners.
struct CharacterInfo {
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    float advance = 0.0f;
    glm::vec2 uvTopLeft{0.0f}, uvTopRight{0.0f}, uvBottomRight{0.0f}, uvBottomLeft{0.0f};
};

/// A font at one size whose glyphs are packed on request into a texture of its own (white,
/// coverage in alpha, in the TextureLibrary). When the texture has no room left it starts
/// over with only the characters asked for, which moves every glyph: the font service then
/// raises its texture-rebuilt notice naming this font.
class DynamicFont : public Font {
public:
    DynamicFont(FontService& service, std::string name, int size, GlyphRasterizer* rasterizer, int textureSize = 256);

    /// Puts every character of `utf8` into the texture (those already there cost a lookup).
    void RequestCharactersInTexture(std::string_view utf8);
    /// The character's glyph; false when it is not in the texture or the font has none
    /// (a line break among them).
    [[nodiscard]] bool GetCharacterInfo(char32_t c, CharacterInfo& out) const;

    [[nodiscard]] TextureId GetTexture() const noexcept { return texture_; }
    /// Unlit, blended, white, sampling the font's texture.
    [[nodiscard]] const Material& GetMaterial() const noexcept { return material_; }
    [[nodiscard]] std::uint64_t GetRebuildCount() const noexcept { return rebuilds_; }

private:
    bool Place(int w, int h, int& x, int& y);
    bool AddGlyph(char32_t c);  // false when the texture is full
    void StartOver();

    FontService& service_;
    GlyphRasterizer* rasterizer_;
    Bitmap pixels_;
    TextureId texture_ = 0;
    Material material_;
    std::unordered_map<char32_t, CharacterInfo> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = false;
    std::uint64_t rebuilds_ = 0;
};

}  // namespace engine
