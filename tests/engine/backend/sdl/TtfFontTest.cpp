#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/backend/sdl/TtfFont.h"
#include "engine/ui/TextBlock.h"

#include <gtest/gtest.h>

namespace {

class TtfFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string file = engine::LocateFont();
        if (file.empty() || !font.Open(file)) GTEST_SKIP() << "no CJK font installed";
    }
    engine::TtfFont font;
};

}  // namespace

TEST_F(TtfFontTest, CoversChineseAndTheFullWidthYenAndMeasuresLikeTheLayout) {
    for (char32_t c : {U'金', U'幣', U'币', U'￥', U'A'}) EXPECT_TRUE(font.HasGlyph(c)) << static_cast<int>(c);
    const float one = font.MeasureWidth("金", 32, "");
    EXPECT_NEAR(one, 32.0f, 3.0f);  // ideographs are one em wide
    EXPECT_NEAR(font.MeasureWidth("金币", 32, ""), 2 * one, 1.0f);
    EXPECT_GT(font.GetLineHeight(32, ""), 32.0f);
    EXPECT_GT(font.MeasureWidth("Gold 100", 32, ""), font.MeasureWidth("Gold", 32, ""));
    // The UI's line breaking with the real font: four ideographs in 70 pixels make two lines.
    engine::TextBlock block;
    block.Break("金币金币", 32, "", 70.0f, 1.0f, font);
    EXPECT_EQ(block.lines.size(), 2u);
    // Drawing leaves the pen where measuring said the line ends.
    std::vector<float> pens;
    font.PenPositions(U"AVATAR 金", 32, pens);
    EXPECT_FLOAT_EQ(pens.back(), font.MeasureWidth("AVATAR 金", 32, ""));

    engine::GlyphBitmap g;
    ASSERT_TRUE(font.Rasterize(U'金', 32, 0, g));
    EXPECT_GT(g.width, 20);
    EXPECT_LT(g.offset.y, -15.0f);  // ink rises above the baseline
    engine::GlyphBitmap outlined;
    ASSERT_TRUE(font.Rasterize(U'金', 32, 2, outlined));
    EXPECT_GE(outlined.width, g.width + 3);
    ASSERT_TRUE(font.Rasterize(U' ', 32, 0, g));
    EXPECT_EQ(g.width, 0);
    // A character no font has still draws (as the replacement box).
    ASSERT_TRUE(font.Rasterize(0x10FFFD, 32, 0, g));
    EXPECT_GT(g.width, 0);
}

TEST_F(TtfFontTest, AtlasStartsOverWhenFull) {
    engine::GlyphAtlas atlas(font, 64);
    int rebuilt = 0;
    atlas.onRebuilt = [&] { ++rebuilt; };
    ASSERT_NE(atlas.Get(U'金', 24, 0), nullptr);
    EXPECT_EQ(atlas.Get(U'金', 24, 0), atlas.Get(U'金', 24, 0));  // cached
    EXPECT_GT(atlas.DirtyBottom(), atlas.DirtyTop());
    const char32_t many[] = U"一二三四五六七八九十百千万亿";
    bool ranOut = false;
    for (char32_t c : many)
        if (c && !atlas.Get(c, 24, 0)) ranOut = true;
    EXPECT_TRUE(ranOut);
    EXPECT_TRUE(atlas.IsFull());
    atlas.Rebuild();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    EXPECT_NE(atlas.Get(U'十', 24, 0), nullptr);
}
