/*
 * Paints the ribbon banner with vector shapes, then letters a text over it from glyph coverage
 * masks. RegisterLoadingTitles paints the banner once and gives each language its own copy, while
 * DrawLoadingTitle paints a fresh one per call; both go through DrawTitle. Lettering first checks
 * and rasterizes the whole text and only then stamps pixels, so a text that fails leaves the bare
 * banner. The finished pictures go to the texture library, each as a texture and a sprite under
 * the title's name.
 */
#include "game/art/LoadingTitles.h"

#include "engine/core/Log.h"
#include "engine/render/GlyphRasterizer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Utf8Text.h"
#include "game/art/ArtColor.h"
#include "game/art/Painter.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace bulwark::art {

namespace {

using S = Shape2D;
using glm::vec2;
using glm::vec4;

constexpr float kLine = 6.0f;
// Where the lettering goes on the banner (pixels).
constexpr float kTextLeft = 126.0f, kTextRight = 594.0f, kTextTop = 120.0f, kTextBottom = 220.0f;
constexpr int kMaxLetterSize = 96;
// Growth asked of RasterizeGlyph, against 0 for the plain fill. It must stay above kRim, or the
// rim, stamped later, would cover the outline.
constexpr int kOutline = 7;
constexpr int kRim = 3;

void DrawBanner(engine::Bitmap& image) {
    Painter p(image, {static_cast<float>(kTitleWidth), static_cast<float>(kTitleHeight)});
    // Ribbon tails behind the band, notched at their ends.
    const S tailL = S::Polygon({{22, 150}, {140, 150}, {140, 262}, {22, 262}, {58, 206}});
    // Mirrored from the left about x = 360: 22 becomes 720 - 22 = 698. Keep both sides in step
    // when moving a point.
    const S tailR = S::Polygon({{698, 150}, {580, 150}, {580, 262}, {698, 262}, {662, 206}});
    const S band = S::RoundRect({80, 96}, {640, 244}, 26);
    const S starC = S::Star({360, 62}, 40, 17, 5);
    const S starL = S::Star({282, 80}, 27, 11.5f, 5, -12);
    const S starR = S::Star({438, 80}, 27, 11.5f, 5, 12);
    // One outline round the union, laid down before the fills, keeps dark lines from running where
    // the tails, band and stars overlap.
    p.Outline(UnionOf({tailL, tailR, band, starC, starL, starR}), kLine, p.outlineColor);
    const Paint tail = Paint::Vertical(Rgb(200, 45, 50), Rgb(130, 20, 35), 150, 262);
    p.Fill(tailL, tail);
    p.Fill(tailR, tail);
    // Folds where the tails meet the band.
    p.Fill(S::Polygon({{140, 244}, {140, 262}, {110, 244}}), Rgb(95, 12, 25));
    p.Fill(S::Polygon({{580, 244}, {580, 262}, {610, 244}}), Rgb(95, 12, 25));
    p.Fill(band, Paint::Vertical(Rgb(240, 80, 64), Rgb(168, 26, 42), 96, 244));
    // Subtracting a rectangle inset by 5 on each side leaves only a gold frame 5 units wide.
    p.Fill(S::RoundRect({92, 108}, {628, 232}, 18).Subtract(S::RoundRect({97, 113}, {623, 227}, 14)),
           Paint::Vertical(Rgb(255, 225, 110), Rgb(230, 150, 30), 108, 232));
    p.Fill(S::RoundRect({104, 116}, {616, 160}, 14), Rgb(255, 255, 255, 0.16f));
    // One gradient spans all three stars, so their shade depends on height on the banner and not
    // on the single star.
    const Paint gold = Paint::Vertical(Rgb(255, 238, 120), Rgb(240, 160, 30), 20, 106);
    for (const S& star : {starL, starR, starC}) p.Fill(star, gold);
    p.Fill(S::Star({356, 56}, 14, 6, 5), Rgb(255, 252, 215, 0.8f));
}

struct PlacedGlyph {
    char32_t c;
    // Distance from the start of the line in pixels, before the line is centred.
    float pen;
};

// Coverage stamped in colour, the colour running from `top` to `bottom` over [y0, y1].
void Stamp(engine::Bitmap& image, const engine::GlyphCoverage& g, vec2 at, const vec4& top, const vec4& bottom, float y0,
           float y1) {
    // Rounded to whole pixels because coverage maps one to one onto the image, with no resampling.
    const int left = static_cast<int>(std::lround(at.x + g.offset.x));
    const int upper = static_cast<int>(std::lround(at.y + g.offset.y));
    for (int y = 0; y < g.height; ++y) {
        const int iy = upper + y;
        if (iy < 0 || iy >= image.height) continue;
        // Outlines and shadows reach past [y0, y1], hence the clamp. With y0 = 140 and y1 = 200,
        // row 170 gives t = 0.5; the lower bound of 1 avoids dividing by zero.
        const float t = std::clamp((static_cast<float>(iy) - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
        const vec4 color = glm::mix(top, bottom, t);
        for (int x = 0; x < g.width; ++x) {
            const int ix = left + x;
            if (ix < 0 || ix >= image.width) continue;
            const std::uint8_t c = g.coverage[static_cast<std::size_t>(y) * g.width + x];
            if (c) BlendPixel(image.At(ix, iy), color, c / 255.0f);
        }
    }
}

// Letters the text across the banner; false when the font cannot draw it.
bool DrawLettering(engine::Bitmap& image, std::string_view text, engine::GlyphRasterizer& font) {
    const std::u32string chars = engine::Utf8Text::Decode(text);
    if (chars.empty()) return false;
    // Checked for the whole text up front, so a title is never half lettered. A space needs no
    // glyph of its own.
    for (char32_t c : chars)
        if (c != U' ' && !font.HasGlyph(c)) return false;

    // Latin capitals are spaced a little wider than the font's own spacing.
    auto layout = [&](int size, std::vector<PlacedGlyph>& out) {
        out.clear();
        float pen = 0.0f;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (i > 0) pen += font.Kerning(chars[i - 1], chars[i], size);
            out.push_back({chars[i], pen});
            // Characters below U+2E80, where the CJK blocks begin, get 6% of the size extra: 5.76
            // pixels at size 96.
            pen += font.Advance(chars[i], size) + (chars[i] < 0x2E80 ? size * 0.06f : 0.0f);
        }
        return pen;
    };
    std::vector<PlacedGlyph> placed;
    const float widthAtMax = layout(kMaxLetterSize, placed);
    // Shrinks the text to the 468 pixels available. A width of 600 at size 96 gives 96 * 468 / 600
    // = 74.88, cut to 74; a text that already fits stays at 96, and 12 is the least.
    const int size = std::max(
        12, std::min(kMaxLetterSize, static_cast<int>(kMaxLetterSize * (kTextRight - kTextLeft) / std::max(widthAtMax, 1.0f))));
    // Laid out again because kerning and advance are asked of the font per size.
    const float width = layout(size, placed);

    std::vector<engine::GlyphCoverage> fills(placed.size()), outlines(placed.size()), rims(placed.size());
    float inkTop = std::numeric_limits<float>::max(), inkBottom = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!font.RasterizeGlyph(placed[i].c, size, 0, fills[i]) || !font.RasterizeGlyph(placed[i].c, size, kOutline, outlines[i]) ||
            !font.RasterizeGlyph(placed[i].c, size, kRim, rims[i]))
            return false;
        // Glyphs without ink, such as a space, must not stretch the vertical extent.
        if (fills[i].height > 0) {
            inkTop = std::min(inkTop, fills[i].offset.y);
            inkBottom = std::max(inkBottom, fills[i].offset.y + static_cast<float>(fills[i].height));
        }
    }
    // Still at the starting limits, so nothing had ink, as with a text of spaces.
    if (inkTop > inkBottom) return false;
    // Centre the ink, not the font's line box: CJK and capitals sit differently on it.
    const float baseline = std::round((kTextTop + kTextBottom) * 0.5f - (inkTop + inkBottom) * 0.5f);
    const float left = std::round((kTextLeft + kTextRight) * 0.5f - width * 0.5f);
    // Glyph offsets count from the baseline. Ink from -70 to 0 puts the baseline at 170 + 35 =
    // 205, so the colours run from 135 to 205, centred on 170.
    const float top = baseline + inkTop, bottom = baseline + inkBottom;

    const vec4 shadow = Rgb(30, 12, 40, 0.55f), outline = Rgb(41, 31, 56);
    const vec4 rimTop = Rgb(255, 190, 60), rimBottom = Rgb(225, 110, 20);
    const vec4 fillTop = Rgb(255, 255, 238), fillBottom = Rgb(255, 212, 70);
    // Each layer is stamped for the whole text before the next begins; otherwise a letter's wide
    // outline would cover its neighbour's fill. The shadow is the outline shape moved down 6
    // pixels.
    for (std::size_t i = 0; i < placed.size(); ++i)
        Stamp(image, outlines[i], {left + placed[i].pen, baseline + 6.0f}, shadow, shadow, top, bottom);
    for (std::size_t i = 0; i < placed.size(); ++i)
        Stamp(image, outlines[i], {left + placed[i].pen, baseline}, outline, outline, top, bottom);
    for (std::size_t i = 0; i < placed.size(); ++i)
        Stamp(image, rims[i], {left + placed[i].pen, baseline}, rimTop, rimBottom, top, bottom);
    for (std::size_t i = 0; i < placed.size(); ++i)
        Stamp(image, fills[i], {left + placed[i].pen, baseline}, fillTop, fillBottom, top, bottom);
    return true;
}

engine::Bitmap Banner() {
    engine::Bitmap image(kTitleWidth, kTitleHeight);
    DrawBanner(image);
    return image;
}

// The title picture on a copy of `banner`; `lettered` tells whether the text made it on.
engine::Bitmap DrawTitle(const engine::Bitmap& banner, std::string_view text, engine::GlyphRasterizer* font, bool& lettered) {
    lettered = false;
    if (!font) return banner;
    // Works on a copy, as the caller reuses the banner for the next language.
    engine::Bitmap withText = banner;
    lettered = DrawLettering(withText, text, *font);
    return lettered ? withText : banner;
}

}  // namespace

engine::Bitmap DrawLoadingTitle(std::string_view text, engine::GlyphRasterizer* font) {
    bool lettered = false;
    return DrawTitle(Banner(), text, font, lettered);
}

bool RegisterLoadingTitles(engine::TextureLibrary& library, engine::GlyphRasterizer* font) {
    if (!font) engine::LogLine(engine::LogLevel::Info) << "no font for the loading titles; drawing their banners without lettering";
    // Starts false without a font, so the loop needs to report only fonts that lack characters.
    bool allLettered = font != nullptr;
    const engine::Bitmap banner = Banner();  // the same under every language
    for (const LoadingTitle& title : loadingTitles) {
        bool lettered = false;
        engine::Bitmap image = DrawTitle(banner, title.text, font, lettered);
        if (font && !lettered) {
            engine::LogLine(engine::LogLevel::Warning) << "loading title \"" << title.sprite << "\": the font cannot draw \""
                                                       << title.text << "\"; showing the banner alone";
            allLettered = false;
        }
        const std::string name(title.sprite);
        // Id 0 means the name is not registered yet. A repeated call updates the existing texture
        // under its old id instead of adding a second one.
        engine::TextureId id = library.Find(name);
        if (id != 0)
            library.Update(id, std::move(image));
        else
            id = library.Add(name, std::move(image));
        engine::Sprite sprite;
        sprite.texture = id;
        sprite.pixelSize = {static_cast<float>(kTitleWidth), static_cast<float>(kTitleHeight)};
        sprite.name = name;
        library.AddSprite(std::move(sprite));
    }
    return allLettered;
}

}  // namespace bulwark::art
