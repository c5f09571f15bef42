/*
 * Checks the game's icons and fort pictures by cutting them out of their atlases and measuring
 * pixels: how much is opaque, how soft the edges are, whether the corners are clear and how strong
 * the colours get. The GameIcons tests read one texture library that is filled once for the suite,
 * so they must leave it unchanged. The GameIconDrawing tests call the drawing and registering
 * functions directly. An optional last test writes the atlases as PNG files.
 */
#include "engine/backend/sdl/PngFile.h"
#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"
#include "game/art/FortArt.h"
#include "game/art/Icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace art = bulwark::art;

namespace {

// The pixels of a sprite, cut out of its atlas.
engine::Bitmap SpritePixels(const engine::TextureLibrary& library, const engine::Sprite& sprite) {
    const engine::Texture* texture = library.Get(sprite.texture);
    // An unknown texture gives an empty bitmap. OpaqueShare divides by the area and CornersClear
    // reads corner pixels, so both need an image that is not empty.
    if (!texture) return {};
    const engine::Bitmap& atlas = texture->image;
    // The uv rectangle holds two opposite corners as fractions of the atlas. Rounding matters
    // because of float error: a product of 127.9999 that stands for pixel 128 would be truncated
    // to 127 and shift the cut by a pixel.
    const int x0 = static_cast<int>(std::lround(sprite.uv.x * atlas.width));
    const int y0 = static_cast<int>(std::lround(sprite.uv.y * atlas.height));
    const int w = static_cast<int>(std::lround((sprite.uv.z - sprite.uv.x) * atlas.width));
    const int h = static_cast<int>(std::lround((sprite.uv.w - sprite.uv.y) * atlas.height));
    engine::Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) out.At(x, y)[c] = atlas.At(x0 + x, y0 + y)[c];
    return out;
}

double OpaqueShare(const engine::Bitmap& image) {
    int opaque = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) opaque += image.At(x, y)[3] > 128;
    return static_cast<double>(opaque) / (image.width * image.height);
}

bool CornersClear(const engine::Bitmap& image) {
    const int w = image.width - 1, h = image.height - 1;
    return image.At(0, 0)[3] == 0 && image.At(w, 0)[3] == 0 && image.At(0, h)[3] == 0 && image.At(w, h)[3] == 0;
}

// The largest difference between the colour channels of an opaque pixel in the upper left
// quarter (clear of the padlock): 0 for greys, high for strong colours.
int MostColourful(const engine::Bitmap& image) {
    int most = 0;
    for (int y = 0; y < image.height / 2; ++y)
        for (int x = 0; x < image.width / 2; ++x) {
            const auto* px = image.At(x, y);
            if (px[3] < 200) continue;
            // A pixel of (200, 80, 60) scores 140 and one of (90, 90, 90) scores 0. Only the
            // strongest pixel counts, so a single coloured one is enough to raise the result.
            most = std::max(most, std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}));
        }
    return most;
}

// Pixels that are neither fully clear nor fully opaque: the smooth edges of a drawn shape.
int SoftEdgePixels(const engine::Bitmap& image) {
    int soft = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int a = image.At(x, y)[3];
            soft += a > 20 && a < 235;
        }
    return soft;
}

class GameIcons : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Filling the library once for the whole suite spares each test from registering the icons
        // again; the raw pointer is owned here and freed in TearDownTestSuite.
        library_ = new engine::TextureLibrary();
        art::RegisterGameIcons(*library_);
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    static engine::TextureLibrary* library_;
};
engine::TextureLibrary* GameIcons::library_ = nullptr;

TEST_F(GameIcons, EveryIconIsASpriteWithAVisibleSmoothShapeAndClearCorners) {
    const auto& names = art::GameIconNames();
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(library_->HasSprite(name));
        const engine::Sprite sprite = library_->GetSprite(name);
        EXPECT_EQ(library_->Get(sprite.texture)->name, art::kIconAtlasName);
        const engine::Bitmap pixels = SpritePixels(*library_, sprite);
        ASSERT_FALSE(pixels.IsEmpty());
        EXPECT_EQ(pixels.width, static_cast<int>(sprite.pixelSize.x));
        EXPECT_EQ(pixels.height, static_cast<int>(sprite.pixelSize.y));
        // "glow" is all soft edge; everything else is a solid shape with anti-aliased rims.
        if (name != "glow") {
            EXPECT_GT(OpaqueShare(pixels), 0.12) << "too little is drawn to read at a glance";
        }
        // The bound grows with the shorter side: a 128 by 128 icon needs more than 64 soft pixels.
        EXPECT_GT(SoftEdgePixels(pixels), std::min(pixels.width, pixels.height) / 2) << "edges are not anti-aliased";
        EXPECT_TRUE(CornersClear(pixels)) << "the picture should not fill its square";
    }
}

TEST_F(GameIcons, NamesAreUniqueAndEveryFortLevelHasBothPictures) {
    std::set<std::string> seen;
    for (const std::string& name : art::GameIconNames()) EXPECT_TRUE(seen.insert(name).second) << name;
    for (int level = 1; level <= art::kFortLevels; ++level) {
        SCOPED_TRACE(level);
        for (const std::string& name : {art::FortIconName(level), art::FortLockName(level)}) {
            // The set still holds the icon names from above, so a fort name is checked against
            // those and against the fort names already added.
            EXPECT_TRUE(seen.insert(name).second) << name << " clashes with an icon";
            ASSERT_TRUE(library_->HasSprite(name));
            const engine::Bitmap pixels = SpritePixels(*library_, library_->GetSprite(name));
            EXPECT_EQ(pixels.width, art::kIconSize);
            EXPECT_GT(OpaqueShare(pixels), 0.15);
            EXPECT_TRUE(CornersClear(pixels));
        }
    }
    EXPECT_EQ(art::FortIconName(0), "fortIcon1");
    EXPECT_EQ(art::FortIconName(99), "fortIcon50");
}

TEST_F(GameIcons, FortPicturesDifferByLevelAndLockedOnesAreDarkSilhouettes) {
    std::set<std::vector<std::uint8_t>> distinct;
    for (int level = 1; level <= art::kFortLevels; ++level) {
        const engine::Bitmap icon = SpritePixels(*library_, library_->GetSprite(art::FortIconName(level)));
        const engine::Bitmap locked = SpritePixels(*library_, library_->GetSprite(art::FortLockName(level)));
        // The raw pixels are the set's key, so two levels with identical pictures collapse into
        // one entry and the size check after the loop falls short by one.
        distinct.insert(icon.rgba);
        EXPECT_GT(MostColourful(icon), 80) << "level " << level << " shows its colour";
        EXPECT_LT(MostColourful(locked), 40) << "level " << level << " hides its colour while locked";
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(art::kFortLevels));
}

TEST(GameIconDrawing, UnknownNamesAreLoggedAndDrawNothing) {
    int warnings = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel l, std::string_view) { warnings += l >= engine::LogLevel::Warning; });
    const engine::Bitmap image = art::DrawGameIcon("noSuchIcon");
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(warnings, 1);
}

TEST(GameIconDrawing, RegisteringAgainReplacesTheAtlasesInsteadOfAddingMore) {
    engine::TextureLibrary library;
    art::RegisterGameIcons(library);
    const std::size_t count = library.Count();
    art::RegisterGameIcons(library);
    // The first registration sets the expected count; a second one that added textures rather than
    // replacing them would raise it.
    EXPECT_EQ(library.Count(), count);
    EXPECT_NE(library.Find(art::kIconAtlasName), 0u);
    EXPECT_NE(library.Find(art::kFortIconAtlasName), 0u);
}

// For looking at them: BULWARK_ART_DIR=/tmp/art ./bulwark_tests --gtest_filter='GameIcons.Writes*'
TEST_F(GameIcons, WritesContactSheetsWhenAskedTo) {
    const char* dir = std::getenv("BULWARK_ART_DIR");
    if (!dir) GTEST_SKIP() << "set BULWARK_ART_DIR to write the icon atlases as PNG files";
    std::filesystem::create_directories(dir);
    for (const char* atlasName : {art::kIconAtlasName, art::kFortIconAtlasName}) {
        // This is a copy, so the blending below leaves the shared library's atlas as the other
        // tests expect it.
        engine::Bitmap sheet = library_->Get(library_->Find(atlasName))->image;
        // Over a mid grey checker, so both dark outlines and white glyphs show.
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < sheet.width; ++x) {
                auto* px = sheet.At(x, y);
                const float a = px[3] / 255.0f;
                const float bg = ((x / 16 + y / 16) % 2) ? 150.0f : 120.0f;
                // White at alpha 128 over a 120 square gives 255 * 0.502 + 120 * 0.498, about
                // 187.8, which the cast cuts to 187. The pixel is made opaque only afterwards,
                // since its old alpha sets the mix.
                for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(px[c] * a + bg * (1.0f - a));
                px[3] = 255;
            }
        EXPECT_TRUE(engine::WritePng(std::filesystem::path(dir) / (std::string(atlasName) + ".png"), sheet));
    }
}

}  // namespace
