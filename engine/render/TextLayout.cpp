/*
 * Breaks text into lines and gives each visible character a pen position. Build cuts the text into
 * paragraphs at line breaks, cuts those into words, single wide characters and runs of spaces, and
 * places these units one after another, starting a new line when one does not fit. Align then
 * shifts the finished lines inside a box, using the line widths and total size that Build left, so
 * it has to run after Build.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Utf8.h"

#include <algorithm>

namespace engine {

// At 20 pixels a space advances 6, a wide character 20 and any other 11.
float ApproximateFontMetrics::Advance(char32_t c, int pixelSize) {
    if (c == U' ') return pixelSize * 0.3f;
    if (IsWideCharacter(c)) return static_cast<float>(pixelSize);
    return pixelSize * 0.55f;
}

namespace {

enum class UnitKind { Word, Wide, Spaces };

struct Unit {
    UnitKind kind;
    std::size_t begin, end;  ///< indices into the paragraph
};

// The units cover the paragraph without gaps or overlaps: "ab  c" gives a word [0, 2), spaces [2,
// 4) and a word [4, 5). A wide character is its own unit, so a line can break on either side of
// it.
std::vector<Unit> SplitUnits(std::u32string_view p) {
    std::vector<Unit> units;
    std::size_t i = 0;
    while (i < p.size()) {
        const char32_t c = p[i];
        if (c == U' ' || c == U'\t') {
            std::size_t j = i;
            while (j < p.size() && (p[j] == U' ' || p[j] == U'\t')) ++j;
            units.push_back({UnitKind::Spaces, i, j});
            i = j;
        } else if (IsWideCharacter(c)) {
            units.push_back({UnitKind::Wide, i, i + 1});
            ++i;
        } else {
            std::size_t j = i;
            while (j < p.size() && p[j] != U' ' && p[j] != U'\t' && !IsWideCharacter(p[j])) ++j;
            units.push_back({UnitKind::Word, i, j});
            i = j;
        }
    }
    return units;
}

}  // namespace

void TextLayout::Build(FontMetrics& metrics, std::u32string_view text, int pixelSize, float wrapWidth,
                       float lineSpacing) {
    glyphs.clear();
    lines.clear();
    size = {0.0f, 0.0f};
    // Empty text leaves no lines and a zero size, unlike a lone line break, which gives two empty
    // lines.
    if (text.empty() || pixelSize <= 0) return;
    const float lineStep = metrics.LineHeight(pixelSize) * lineSpacing;
    const float ascent = metrics.Ascent(pixelSize);
    const bool wrap = wrapWidth > 0.0f;

    auto advanceOf = [&](char32_t c) { return c == U'\t' ? metrics.Advance(U' ', pixelSize) * 4 : metrics.Advance(c, pixelSize); };
    // Must add up advances and kerning just as place does, or the wrap test would disagree with
    // where the glyphs land.
    auto widthOf = [&](std::u32string_view p, std::size_t b, std::size_t e) {
        float w = 0.0f;
        for (std::size_t k = b; k < e; ++k) {
            if (k > b) w += metrics.Kerning(p[k - 1], p[k], pixelSize);
            w += advanceOf(p[k]);
        }
        return w;
    };

    Line line;
    float x = 0.0f;       // pen after the last placed glyph
    float inkEnd = 0.0f;  // pen after the last non-space glyph
    // Closes the current line and opens the next. The new top is taken after the push, when the
    // line count equals the new line's index.
    auto newLine = [&] {
        line.glyphCount = glyphs.size() - line.firstGlyph;
        line.width = inkEnd;
        lines.push_back(line);
        line = Line{};
        line.firstGlyph = glyphs.size();
        line.top = lines.size() * lineStep;
        x = inkEnd = 0.0f;
    };
    // Spaces and tabs move the pen but store no glyph. Only inked units move inkEnd, so trailing
    // spaces do not count in the line's width.
    auto place = [&](std::u32string_view p, std::size_t b, std::size_t e, bool ink) {
        for (std::size_t k = b; k < e; ++k) {
            if (k > b) x += metrics.Kerning(p[k - 1], p[k], pixelSize);
            if (p[k] != U'\t' && p[k] != U' ') glyphs.push_back({p[k], {x, line.top + ascent}});
            x += advanceOf(p[k]);
        }
        if (ink) inkEnd = x;
    };

    std::size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        std::size_t stop = text.find(U'\n', start);
        if (stop == std::u32string_view::npos) stop = text.size();
        // Closes the previous paragraph's line; the last one is closed after the loop. Text ending
        // in a line break runs the loop once more with an empty paragraph and so gains an empty
        // last line.
        if (!first) newLine();
        first = false;
        std::u32string_view para = text.substr(start, stop - start);
        bool lineHasInk = false;
        bool wrappedLine = false;
        for (const Unit& u : SplitUnits(para)) {
            if (u.kind == UnitKind::Spaces) {
                if (wrappedLine && !lineHasInk) continue;  // a wrapped line starts at its first word
                place(para, u.begin, u.end, false);
                continue;
            }
            const float w = widthOf(para, u.begin, u.end);
            // Without ink on the line there is no break, so a unit too wide for the box cannot
            // leave blank lines before it.
            if (wrap && lineHasInk && x + w > wrapWidth) {
                newLine();
                wrappedLine = true;
                lineHasInk = false;
            }
            if (wrap && w > wrapWidth && u.kind == UnitKind::Word) {
                // A word wider than the box: split it between characters.
                for (std::size_t k = u.begin; k < u.end; ++k) {
                    const float cw = advanceOf(para[k]);
                    // With a width of 10 and characters 4 wide, the third would reach 12 and moves
                    // down, so five characters split 2, 2, 1. An indent alone also allows a break,
                    // but at x = 0 a character is placed even if it is too wide.
                    if ((lineHasInk || x > 0.0f) && x + cw > wrapWidth) {
                        newLine();
                        wrappedLine = true;
                    }
                    place(para, k, k + 1, true);
                    lineHasInk = true;
                }
                continue;
            }
            place(para, u.begin, u.end, true);
            lineHasInk = true;
        }
        start = stop + 1;
        if (stop == text.size()) break;
    }
    newLine();
    for (const Line& l : lines) size.x = std::max(size.x, l.width);
    size.y = lines.size() * lineStep;
    // Three lines of height 20 at spacing 0.5 step by 10: 30, plus 10, gives 40, the bottom of the
    // line whose top is at 20.
    if (lineSpacing < 1.0f && !lines.empty())  // the last line keeps its own full height
        size.y += metrics.LineHeight(pixelSize) - lineStep;
}

// Offsets are added to the present positions, so a second call would shift the text again. They
// turn negative when the text is larger than the box.
void TextLayout::Align(glm::vec2 box, HorizontalAlign horizontal, VerticalAlign vertical) {
    float dy = 0.0f;
    if (vertical == VerticalAlign::Middle) dy = (box.y - size.y) * 0.5f;
    else if (vertical == VerticalAlign::Bottom) dy = box.y - size.y;
    for (Line& l : lines) {
        float dx = 0.0f;
        if (horizontal == HorizontalAlign::Center) dx = (box.x - l.width) * 0.5f;
        else if (horizontal == HorizontalAlign::Right) dx = box.x - l.width;
        l.top += dy;
        for (std::size_t k = l.firstGlyph; k < l.firstGlyph + l.glyphCount; ++k) glyphs[k].pen += glm::vec2(dx, dy);
    }
}

}  // namespace engine
