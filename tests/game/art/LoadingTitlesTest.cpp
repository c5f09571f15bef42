/*
 * Checks the loading title pictures that art::RegisterLoadingTitles puts into a texture library.
 * The banner drawn without a font is the yardstick: lettered titles must differ from it by enough
 * pixels, and titles registered without a usable font must equal it byte for byte. A log sink set
 * up before a registration tells whether it warned. Tests that need real lettering share a fixture
 * that opens an installed font or skips, and one of them writes a PNG sheet when an environment
 * variable asks for it.
 */
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"
#include "game/art/LoadingTitles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace art = bulwark::art;

namespace {

// Pixels that differ between two pictures of the same size inside a box.
int Differences(const engine::Bitmap& a, const engine::Bitmap& b, int x0, int y0, int x1, int y1) {
    // x1 and y1 are exclusive, and the box must lie inside both pictures, as nothing here checks
    // it. A channel may be off by 24 and still pass: 100 against 124 is equal, 100 against 125
    // counts.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > 24) {
                    // The break leaves the channel loop alone, so a pixel counts once even when
                    // several channels differ.
                    ++n;
                    break;
                }
    return n;
}

bool CornersClear(const engine::Bitmap& image) {
    const int w = image.width - 1, h = image.height - 1;
    return image.At(0, 0)[3] == 0 && image.At(w, 0)[3] == 0 && image.At(0, h)[3] == 0 && image.At(w, h)[3] == 0;
}

// Counts log lines while it lives: warnings, and all lines from info up.
struct WarningCount {
    // The sink holds this, so the object must stay at one address while it is registered. Both
    // counters are declared before sink and are therefore zero before the callback can run.
    WarningCount()
        : sink(engine::Log::AddSink([this](engine::LogLevel l, std::string_view) {
              count += l >= engine::LogLevel::Warning;
              told += l >= engine::LogLevel::Info;
          })) {}
    // Without this the log would go on calling a lambda whose object is gone.
    ~WarningCount() { engine::Log::RemoveSink(sink); }
    int count = 0;
    int told = 0;
    int sink;
};

// A font that has no characters at all.
class EmptyFont final : public engine::GlyphRasterizer {
public:
    bool HasGlyph(char32_t) override { return false; }
    bool RasterizeGlyph(char32_t, int, int, engine::GlyphCoverage&) override { return false; }
    float Advance(char32_t, int size) override { return static_cast<float>(size); }
    // The measures stay usable, 60 for size 50, so what sets this font apart is its lack of
    // glyphs.
    float LineHeight(int size) override { return size * 1.2f; }
    float Ascent(int size) override { return static_cast<float>(size); }
};

class LoadingTitlesWithFont : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests can use font without
        // checking it.
        if (!font.Open(engine::LocateFont())) GTEST_SKIP() << "no CJK font installed";
    }
    engine::TtfGlyphRasterizer font;
};

TEST_F(LoadingTitlesWithFont, EachLanguageHasItsLetteredTitleOverTheBanner) {
    engine::TextureLibrary library;
    WarningCount warnings;
    EXPECT_TRUE(art::RegisterLoadingTitles(library, &font));
    EXPECT_EQ(warnings.count, 0);
    // No text and no font leave the plain banner, so whatever differs from it below is lettering.
    const engine::Bitmap bare = art::DrawLoadingTitle("", nullptr);
    std::vector<engine::Bitmap> titles;
    for (const art::LoadingTitle& title : art::loadingTitles) {
        SCOPED_TRACE(std::string(title.sprite));
        ASSERT_TRUE(library.HasSprite(title.sprite));
        const engine::Sprite sprite = library.GetSprite(title.sprite);
        const engine::Texture* texture = library.Get(sprite.texture);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->name, title.sprite);
        EXPECT_EQ(texture->image.width, art::kTitleWidth);
        EXPECT_EQ(texture->image.height, art::kTitleHeight);
        EXPECT_EQ(sprite.pixelSize, glm::vec2(art::kTitleWidth, art::kTitleHeight));
        EXPECT_TRUE(CornersClear(texture->image));
        // The lettering covers a good part of the band and stays on the picture.
        const int lettering = Differences(texture->image, bare, 0, 0, art::kTitleWidth, art::kTitleHeight);
        EXPECT_GT(lettering, 12000);
        // The leftmost 60 columns must match the bare banner, which shows that the text starts
        // further in.
        EXPECT_EQ(Differences(texture->image, bare, 0, 0, 60, art::kTitleHeight), 0) << "lettering spills off the banner";
        // Copies are kept in table order, so the indices 0, 1 and 2 below follow
        // art::loadingTitles.
        titles.push_back(texture->image);
    }
    // Simplified and Traditional differ in two characters, English in all of them.
    EXPECT_GT(Differences(titles[0], titles[2], 0, 0, art::kTitleWidth, art::kTitleHeight), 1500);
    EXPECT_GT(Differences(titles[0], titles[1], 0, 0, art::kTitleWidth, art::kTitleHeight), 8000);
}

TEST(LoadingTitles, WithoutAUsableFontTheBannersStandAloneAndItIsLogged) {
    // A text is passed here, but with a null font the picture must still come out as the plain
    // banner.
    const engine::Bitmap bare = art::DrawLoadingTitle("BULWARK", nullptr);
    EmptyFont empty;
    for (engine::GlyphRasterizer* font : std::vector<engine::GlyphRasterizer*>{nullptr, &empty}) {
        SCOPED_TRACE(font ? "a font without the characters" : "no font");
        engine::TextureLibrary library;
        WarningCount warnings;
        EXPECT_FALSE(art::RegisterLoadingTitles(library, font));
        // No font was already warned of by the font lookup; a font without the characters is news.
        EXPECT_GE(warnings.told, 1);
        // With a null font one info line is enough; a warning is required just for the font that
        // lacks the characters.
        if (font) {
            EXPECT_GE(warnings.count, 1);
        }
        for (const art::LoadingTitle& title : art::loadingTitles) {
            ASSERT_TRUE(library.HasSprite(title.sprite));
            const engine::Bitmap& image = library.Get(library.GetSprite(title.sprite).texture)->image;
            EXPECT_EQ(image.rgba, bare.rgba);
        }
    }
    EXPECT_TRUE(CornersClear(bare));
    // Compared with a new bitmap, more than a quarter of the pixels must differ; otherwise two
    // equally empty pictures would pass the comparison above.
    EXPECT_GT(Differences(bare, engine::Bitmap(art::kTitleWidth, art::kTitleHeight), 0, 0, art::kTitleWidth, art::kTitleHeight),
              art::kTitleWidth * art::kTitleHeight / 4)
        << "the banner is drawn";
}

TEST(LoadingTitles, RegisteringAgainReplacesThePictures) {
    engine::TextureLibrary library;
    art::RegisterLoadingTitles(library, nullptr);
    // An equal count shows that no second entry was added, and an equal id that handles taken
    // before the second registration still lead to the title.
    const std::size_t count = library.Count();
    const engine::TextureId id = library.Find("titleEN");
    art::RegisterLoadingTitles(library, nullptr);
    EXPECT_EQ(library.Count(), count);
    EXPECT_EQ(library.Find("titleEN"), id);
}

// For looking at them: BULWARK_ART_DIR=/tmp/art ./bulwark_tests --gtest_filter='LoadingTitlesWithFont.Writes*'
TEST_F(LoadingTitlesWithFont, WritesThePicturesWhenAskedTo) {
    const char* dir = std::getenv("BULWARK_ART_DIR");
    if (!dir) GTEST_SKIP() << "set BULWARK_ART_DIR to write the titles as PNG files";
    std::filesystem::create_directories(dir);
    // The sheet has room for three titles stacked from top to bottom, so a longer table needs a
    // taller sheet.
    engine::Bitmap sheet(art::kTitleWidth, art::kTitleHeight * 3);
    for (std::size_t i = 0; i < art::loadingTitles.size(); ++i) {
        const engine::Bitmap title = art::DrawLoadingTitle(art::loadingTitles[i].text, &font);
        for (int y = 0; y < title.height; ++y)
            for (int x = 0; x < title.width; ++x) {
                const auto* s = title.At(x, y);
                auto* d = sheet.At(x, static_cast<int>(i) * art::kTitleHeight + y);
                const float a = s[3] / 255.0f;
                // Blends the title over a grey of 70 by its alpha. A channel of 200 with alpha 128
                // gives about 100.4 + 34.9, stored as 135.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(s[c] * a + 70.0f * (1.0f - a));
                d[3] = 255;
            }
    }
    EXPECT_TRUE(engine::WritePng(std::filesystem::path(dir) / "loadingTitles.png", sheet));
}

}  // namespace
