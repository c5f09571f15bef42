/*
 * Writes a generated picture, reads it back and compares the pixels, then feeds the reader a
 * damaged and a missing file. The files go to a folder of their own, made anew for the run.
 */
#include "engine/backend/sdl/PngFile.h"

#include <gtest/gtest.h>

#include "tests/common/RunBinary.h"

#include <fstream>

TEST(PngFile, WritesWhatItReadsBackAndRefusesDamage) {
    const auto dir = testutil::FreshDir("png");
    engine::Bitmap img(37, 21);  // odd sizes: no row is a multiple of anything
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Red follows x, green follows y and blue mixes both, so swapped channels, flipped
            // rows or a shifted row would show in the comparison.
            auto* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 11);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 13);
            p[3] = 255;
        }
    const auto file = dir / "a.png";
    ASSERT_TRUE(engine::WritePng(file, img));
    engine::Bitmap back;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(file, back, error)) << error;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 21);
    EXPECT_EQ(back.rgba, img.rgba);

    // Flip one byte inside the picture data: the chunk checksum catches it.
    std::string bytes;
    {
        std::ifstream f(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    bytes[bytes.size() / 2] ^= 0x40;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // ReadPng opens the file.
    std::ofstream(dir / "bad.png", std::ios::binary) << bytes;
    EXPECT_FALSE(engine::ReadPng(dir / "bad.png", back, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_FALSE(engine::ReadPng(dir / "missing.png", back, error));
    // A picture without pixels is refused.
    EXPECT_FALSE(engine::WritePng(dir / "empty.png", engine::Bitmap{}));
}
