/*
 * Checks line breaking, alignment and UTF-8 decoding with invented font metrics, so positions can
 * be worked out by hand. Text is decoded to code points, Build arranges them into glyphs and
 * lines, and Align then moves the lines within a box, so Build has to come first.
 */
#include "engine/render/TextLayout.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

using engine::DecodeUtf8;

namespace {

// Every character is 10 pixels wide at size 10 (spaces 5), lines are 12 high.
class Fixed : public engine::FontMetrics {
public:
    float Advance(char32_t c, int) override { return c == U' ' ? 5.0f : 10.0f; }
    float LineHeight(int) override { return 12.0f; }
    float Ascent(int) override { return 9.0f; }
};

// A line is a range in the shared glyph list. An empty line has a count of zero and comes back as
// an empty string, so blank lines stay visible in the comparison.
std::vector<std::u32string> Lines(const engine::TextLayout& layout) {
    std::vector<std::u32string> out;
    for (auto& l : layout.lines) {
        std::u32string s;
        for (std::size_t i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) s.push_back(layout.glyphs[i].codePoint);
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(TextLayout, BreaksBetweenWordsAroundCjkAndInsideOverlongWords) {
    Fixed metrics;
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> lines;
    };
    // A width of 0 turns wrapping off. At 50, adding " ef" to "ab cd" would take 45 + 5 + 20 = 70,
    // so "ef" moves to the next line.
    const Case cases[] = {
        {"ab cd ef", 0, {U"abcdef"}},                 // no wrapping: one line (spaces are not glyphs)
        {"ab cd ef", 50, {U"abcd", U"ef"}},          // "ab cd" is 45 wide
        {"ab\ncd", 0, {U"ab", U"cd"}},
        {"ab\n\ncd", 0, {U"ab", U"", U"cd"}},
        {"abcdefgh", 30, {U"abc", U"def", U"gh"}},   // one word wider than the box
        {"金币不足请观看", 30, {U"金币不", U"足请观", U"看"}},
        {"Gold金币", 45, {U"Gold", U"金币"}},
        {"￥100 得", 50, {U"￥100", U"得"}},
    };
    for (const Case& c : cases) {
        engine::TextLayout layout;
        layout.Build(metrics, DecodeUtf8(c.text), 10, c.width);
        EXPECT_EQ(Lines(layout), c.lines) << c.text;
    }
}

TEST(TextLayout, SizesAndAlignsLines) {
    Fixed metrics;
    engine::TextLayout layout;
    layout.Build(metrics, DecodeUtf8("abcd ef\nx"), 10, 100);
    // "abcd ef" is 6 x 10 + 5 = 65 wide, and two lines of 12 are 24 high.
    EXPECT_EQ(layout.size, glm::vec2(65.0f, 24.0f));
    layout.Align({100, 50}, engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    // Half of the free width: (100 - 65) / 2.
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, 17.5f);
    // The text block starts at (50 - 24) / 2 = 13, and the pen sits on the baseline, one ascent of
    // 9 lower.
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, 13.0f + 9.0f);
    EXPECT_FLOAT_EQ(layout.glyphs.back().pen.x, 45.0f);  // "x" centred on its own
    layout.Align({0, 0}, engine::HorizontalAlign::Right, engine::VerticalAlign::Top);

    engine::TextLayout empty;
    empty.Build(metrics, U"", 10);
    EXPECT_EQ(empty.size, glm::vec2(0.0f));
}

TEST(TextLayout, FallbackMeasurerGivesWideCjk) {
    engine::TextMeasureService service;
    const glm::vec2 latin = service.Measure("ab", 20);
    const glm::vec2 cjk = service.Measure("金币", 20);
    EXPECT_GT(cjk.x, latin.x);
    EXPECT_GT(latin.y, 20.0f);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xE9\x87\x91z"), U"a金z");
    EXPECT_EQ(DecodeUtf8("\xEF\xBF\xA5"), U"￥");
    EXPECT_EQ(DecodeUtf8("\xE9\x87"), U"\uFFFD\uFFFD");  // cut in the middle of a character
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(DecodeUtf8("\xFF"), U"\uFFFD");
    std::string s;
    // Looping over a string literal includes its terminating zero, which is why the expected
    // string ends in one.
    for (char32_t c : U"金￥a") engine::AppendUtf8(s, c);
    EXPECT_EQ(s, std::string("金￥a") + '\0');
}
