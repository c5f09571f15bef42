#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/backend/sdl/TtfFont.h"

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
    const glm::vec2 one = font.Measure("金", 32);
    EXPECT_NEAR(one.x, 32.0f, 3.0f);  // ideographs are one em wide
    EXPECT_GT(one.y, 32.0f);
    const glm::vec2 two = font.Measure("金币\n金币", 32);
    EXPECT_NEAR(two.x, 2 * one.x, 1.0f);
    EXPECT_NEAR(two.y, 2 * one.y, 1.0f);
    const glm::vec2 wrapped = font.Measure("金币金币", 32, 70);
    EXPECT_NEAR(wrapped.y, two.y, 1.0f);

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
