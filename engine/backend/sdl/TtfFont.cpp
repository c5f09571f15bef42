/*
 * Opens one font file at many sizes and outline widths and answers metric, line layout and bitmap
 * requests from it. Nearly every request goes through FontAt, which opens faces on demand and
 * keeps them in fonts_, while advances and glyph presence have caches of their own. Open must
 * succeed first: until then FontAt returns null and the metric methods fall back to estimates
 * based on the pixel size. Opening another file empties all three caches, since their contents
 * belong to the old one.
 */
#include "engine/backend/sdl/TtfFont.h"

#include "engine/core/Log.h"
#include "engine/ui/Utf8Text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxPixelSize = 512;
// Upper limit on faces held open at once; reaching it closes them all instead of picking one to
// evict.
constexpr std::size_t kMaxOpenSizes = 64;

int ClampSize(int px) { return std::clamp(px, 1, kMaxPixelSize); }

}  // namespace

TtfFont::TtfFont() {
    ttfReady_ = TTF_Init() == 0;  // counted: every Init is paired with a Quit
    if (!ttfReady_) LogLine(LogLevel::Warning) << "SDL_ttf cannot start: " << TTF_GetError();
}

TtfFont::~TtfFont() {
    // Faces have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

bool TtfFont::Open(const std::string& path) {
    if (!ttfReady_) return false;
    // The new file is tried before anything old is dropped, so a failed Open leaves the previous
    // font usable.
    TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, 0);
    if (!probe) {
        LogLine(LogLevel::Warning) << "cannot open font " << path << ": " << TTF_GetError();
        return false;
    }
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    advances_.clear();
    provided_.clear();
    path_ = path;
    fonts_[{16, 0}] = probe;
    return true;
}

// The returned face belongs to the cache. A later call for a size not yet open may close it, so
// don't keep the pointer across calls.
TTF_Font* TtfFont::FontAt(int pixelSize, int outline) {
    if (!IsOpen()) return nullptr;
    // Clamping before the lookup makes out-of-range requests share one face: 700 px with outline
    // 20 becomes {512, 16}.
    const auto key = std::make_pair(ClampSize(pixelSize), std::clamp(outline, 0, 16));
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenSizes) {
        // Sizes come from the UI's scale; a run of many distinct sizes just reopens them.
        for (auto& [k, font] : fonts_) TTF_CloseFont(font);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFontIndex(path_.c_str(), key.first, 0);
    if (!font) {
        LogLine(LogLevel::Warning) << "cannot open font " << path_ << " at " << key.first << " px: " << TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (key.second > 0) TTF_SetFontOutline(font, key.second);
    fonts_[key] = font;
    return font;
}

bool TtfFont::HasGlyph(char32_t c) {
    auto it = provided_.find(c);
    if (it != provided_.end()) return it->second;
    TTF_Font* f = FontAt(16, 0);
    const bool has = f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
    provided_[c] = has;
    return has;
}

// Substitutes for a missing character are tried in order: U+FFFD, the white square U+25A1, then a
// question mark. A tab is drawn as a space; its extra width is added in PenPositions.
char32_t TtfFont::Drawable(char32_t c) {
    if (c == U'\t') return U' ';
    if (HasGlyph(c)) return c;
    if (HasGlyph(0xFFFD)) return 0xFFFD;
    return HasGlyph(0x25A1) ? char32_t{0x25A1} : U'?';
}

float TtfFont::Advance(char32_t c, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    // Size in the upper 32 bits, character in the lower: 'A' (0x41) at 20 px gives
    // 0x0000001400000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | c;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* f = FontAt(pixelSize, 0);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Half the pixel size stands in when there is no face or no metrics.
    float result = pixelSize * 0.5f;
    if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(Drawable(c)), &minx, &maxx, &miny, &maxy, &advance) == 0)
        result = static_cast<float>(advance);
    advances_[key] = result;
    return result;
}

float TtfFont::Kerning(char32_t left, char32_t right, int pixelSize) {
    TTF_Font* f = FontAt(pixelSize, 0);
    // Control characters such as tabs are never kerned.
    if (!f || left < 0x20 || right < 0x20) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

float TtfFont::LineHeight(int pixelSize) {
    TTF_Font* f = FontAt(pixelSize, 0);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : pixelSize * 1.25f;
}

float TtfFont::Ascent(int pixelSize) {
    TTF_Font* f = FontAt(pixelSize, 0);
    return f ? static_cast<float>(TTF_FontAscent(f)) : pixelSize * 0.95f;
}

// Kerning is added before a character's position is stored, its advance after. With advances 10
// and 11 and kerning -1, two characters give 0, 9, 20. An empty line gives the single entry 0.
void TtfFont::PenPositions(std::u32string_view line, int pixelSize, std::vector<float>& out) {
    out.resize(line.size() + 1);
    float pen = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) pen += Kerning(line[i - 1], line[i], pixelSize);
        out[i] = pen;
        pen += line[i] == U'\t' ? Advance(U' ', pixelSize) * 4 : Advance(line[i], pixelSize);
    }
    out[line.size()] = pen;
}

float TtfFont::MeasureWidth(std::string_view text, int fontSize, std::string_view) {
    // pens_ is reused between calls to save allocations, which also means measuring changes the
    // object and must not run on two threads at once.
    PenPositions(Utf8Text::Decode(text), fontSize, pens_);
    return pens_.back();
}

// Renders in white, so the alpha channel alone is the coverage, then trims the surface to the
// pixels that have ink. Metrics come from the plain face and pixels from the outlined one.
bool TtfFont::Rasterize(char32_t c, int pixelSize, int outline, GlyphBitmap& out) {
    out = GlyphBitmap{};
    const char32_t d = Drawable(c);
    if (d == U' ' || d == 0x3000) return true;  // blanks have no ink
    TTF_Font* plain = FontAt(pixelSize, 0);
    TTF_Font* font = FontAt(pixelSize, outline);
    // Opening the outlined face may have closed every open face (the cache is full): ask for
    // the plain one again, which then fits beside it.
    if (outline > 0) plain = FontAt(pixelSize, 0);
    if (!plain || !font) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(plain, static_cast<Uint32>(d), &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(d), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return false;
    SDL_LockSurface(s);
    auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes and may exceed width * 4, so rows are stepped in bytes before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // Starts as an inverted box; if no pixel has ink, x1 stays -1, and the result is an empty
    // bitmap that still counts as success.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) out.coverage[y * out.width + x] = alphaAt(x0 + x, y0 + y);
        // The ink box sits where the glyph's outline box says (grown by the outline).
        out.offset = {static_cast<float>(minx - outline), static_cast<float>(-(maxy + outline))};
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace engine
